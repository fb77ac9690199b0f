#include "shell/flight_runner.h"

#include "common/notifier.h"
#include "model/rocket_model.h"
#include "shell/program_state.h"
#include "sim/flight_integrator.h"
#include "sim/korvalin_engine.h"

namespace altiq {

namespace {

constexpr const char* kLaunchCaption = "TovaXP";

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
    recompute_rocket(state.rocket_records(), notifier);
    if (!check_launch(state, notifier)) return FlightOutcome::refused;

    prepare_own_method_launch(state.flight);
    const OwnMethodRecords own = state.own_method();
    int running = flight_step(own, 1);
    state.stage_index = state.flight.current_stage;
    while (running != 0) {
        // A rocket still on the pad once every motor has burnt out would sit there for ever.
        if (own_flight_stuck_on_pad(state.flight, state.rocket))
            return FlightOutcome::stayed_on_pad;
        running = flight_step(own, 0);
        state.stage_index = state.flight.current_stage;
    }
    return FlightOutcome::completed;
}

FlightOutcome fly_second_method(ProgramState& state, Notifier& notifier) {
    recompute_rocket(state.rocket_records(), notifier);
    if (!check_launch(state, notifier)) return FlightOutcome::refused;

    state.korvalin_state.flight_finished = 0;
    const KorvalinFlight run = state.korvalin_flight();
    int running = korvalin_step(run, true);
    state.stage_index = state.flight.current_stage;
    // Every step advances the clock by a curve point or a coast step, so a flight ends long
    // before this bound; it only guards against a rocket that cannot reach apogee.
    constexpr long kMaxSteps = 50'000'000;
    for (long steps = 0; running != 0; ++steps) {
        if (steps == kMaxSteps) return FlightOutcome::stayed_on_pad;
        running = korvalin_step(run, false);
        state.stage_index = state.flight.current_stage;
    }
    return FlightOutcome::completed;
}

FlightOutcome fly_selected_method(ProgramState& state, Notifier& notifier) {
    return state.settings.calc_method == 0 ? fly_own_method(state, notifier)
                                           : fly_second_method(state, notifier);
}

}  // namespace altiq
