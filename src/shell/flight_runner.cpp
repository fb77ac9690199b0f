#include "shell/flight_runner.h"

#include <algorithm>

#include "model/rocket_model.h"
#include "shell/notifier.h"
#include "shell/program_state.h"
#include "sim/flight_integrator.h"

namespace altiq {

namespace {

constexpr const char* kLaunchCaption = "TovaXP";

// Last moment any motor of the stages in use can still produce thrust.
double last_burnout_time(const Rocket& rocket) {
    double last = 0;
    for (int i = 0; i < rocket.stage_count; ++i) last = std::max(last, rocket.stages[i].burnout_time);
    return last;
}

}  // namespace

bool check_launch(const ProgramState& state, Notifier& notifier) {
    const Rocket& r = state.rocket;
    bool ok = true;
    const auto require = [&](bool condition, const char* text) {
        if (!condition) {
            notifier.warn(kLaunchCaption, text);
            ok = false;
        }
    };
    require(r.stages[0].empty_weight > 0, "Weight for Stage 1 needed!");
    require(r.stage_count <= 1 || r.stages[1].empty_weight > 0, "Weight for Stage 2 needed!");
    require(r.stage_count <= 2 || r.stages[2].empty_weight > 0, "Weight for Stage 3 needed!");
    require(r.stages[0].cd > 0, "Stage 1 Drag Coefficient needed!");
    require(r.stage_count <= 1 || r.stages[1].cd > 0, "Stage 2 Drag Coefficient needed!");
    require(r.stage_count <= 2 || r.stages[2].cd > 0, "Stage 3 Drag Coefficient needed!");
    require(r.total_weight > 0, "Rocket weight is Zero!");
    return ok;
}

FlightOutcome fly_own_method(ProgramState& state, Notifier& notifier) {
    recompute_rocket(state, notifier);
    if (!check_launch(state, notifier)) return FlightOutcome::refused;

    // Thrust ends by the last stage's burn-out; a rocket still on the pad after that would sit
    // there for ever, so the flight is ended one sample interval later.
    const double give_up_time = last_burnout_time(state.rocket) + 0.1;

    prepare_own_method_launch(state);
    int running = flight_step(state, 1);
    state.stage_index = state.flight.current_stage;
    while (running != 0) {
        if (state.flight.lifted_off == 0 && state.flight.flight_time > give_up_time) {
            return FlightOutcome::stayed_on_pad;
        }
        running = flight_step(state, 0);
        state.stage_index = state.flight.current_stage;
    }
    return FlightOutcome::completed;
}

}  // namespace altiq
