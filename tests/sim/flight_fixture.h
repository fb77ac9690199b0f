// Builders shared by the flight tests: the documented reference rocket (Estes Alpha III on the
// built-in A8, 0.9144 m rod, constant air) and bounded loops that fly it to the end.
#pragma once

#include <string>
#include <vector>

#include "common/notifier.h"
#include "model/rocket_model.h"
#include "motors/motor_table.h"
#include "shell/program_state.h"
#include "sim/flight_integrator.h"
#include "support/started_program.h"
#include "support/test_motor.h"

namespace altiq::flight_fixture {

inline void make_reference_rocket(ProgramState& state, int model = 3, int rule = 0) {
    testing::start_offline(state);
    state.document.environment.model = model;
    state.document.environment.rod_length = 0.9144;
    state.document.environment.base_altitude = 0;
    state.document.settings.integration = rule;
}

// The reference rocket's parts as measured on the kit: a 70 mm ogive nose, a 200 mm tube and three
// fins of root 50, tip 30, span 50 and sweep 20 mm at the aft end; stable by about 2 calibres.
inline void give_components(Rocket& rocket) {
    StageComponents& c = rocket.stages[0].components;
    c.nose = {true, NoseShape::ogive, 0.07};
    c.body_length = 0.2;
    c.fins = {true, 3, 0.05, 0.03, 0.05, 0.02, 0.05, 0.0032};
}

// Appends a motor with the given curve (times s, thrusts N) to the table; returns its index.
inline int add_motor(MotorTable& table, const std::vector<float>& times,
                     const std::vector<float>& thrusts, double propellant_kg, double loaded_kg,
                     std::vector<int> delays = {-1}) {
    return testing::append_test_motor(table, {.times = times,
                                              .thrusts = thrusts,
                                              .propellant_kg = propellant_kg,
                                              .loaded_kg = loaded_kg,
                                              .diameter_mm = 18,
                                              .delays = std::move(delays),
                                              .manufacturer = "TT",
                                              .designation_prefix = "T"});
}

// Launch as the run control does it: the consistency pass, the starting state, the start call.
inline int launch(ProgramState& state) {
    SilentNotifier quiet;
    recompute_rocket(state.rocket_records(), quiet);
    prepare_own_method_launch(state.flight.state);
    return flight_step(state.own_method(), 1);
}

// Steps until the step at `time` s has been taken (or the flight ends); returns `running`.
inline int step_to(ProgramState& state, double time) {
    int running = state.flight.state.running;
    for (int guard = 0;
         running == 1 && state.flight.state.flight_time < time - 1e-9 && guard < 1000000; ++guard) {
        running = flight_step(state.own_method(), 0);
    }
    return running;
}

// Steps a launched flight until it ends or `max_steps` calls were made; returns `running`, so
// 1 means that the flight did not end.
inline int finish_flight(ProgramState& state, int max_steps = 200000) {
    int running = state.flight.state.running;
    for (int calls = 0; running == 1 && calls < max_steps; ++calls) {
        running = flight_step(state.own_method(), 0);
    }
    return running;
}

// Launches, then steps until the flight ends or `max_steps` calls. Returns the number of step
// calls made, the start call included.
inline int fly(ProgramState& state, int max_steps = 200000) {
    int calls = 1;
    if (launch(state) == 0) return calls;
    while (calls < max_steps) {
        ++calls;
        if (flight_step(state.own_method(), 0) == 0) break;
    }
    return calls;
}

}  // namespace altiq::flight_fixture
