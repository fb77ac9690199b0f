// Builders shared by the flight tests: the documented reference rocket (Estes Alpha III on the
// built-in A8, 0.9144 m rod, constant air) and a bounded loop that flies it to the end.
#pragma once

#include <string>
#include <vector>

#include "model/rocket_model.h"
#include "motors/motor_table.h"
#include "shell/notifier.h"
#include "shell/program_state.h"
#include "sim/flight_integrator.h"

namespace altiq::flight_fixture {

inline void make_reference_rocket(ProgramState& state, int model = 3, int rule = 0) {
    install_builtin_motor(state.motors);
    reset_stages(state.rocket, state.korvalin);
    apply_default_rocket(state);
    state.environment.model = model;
    state.environment.rod_length = 0.9144;
    state.environment.base_altitude = 0;
    state.settings.integration = rule;
}

// Appends a motor with the given curve (times s, thrusts N) to the table; returns its index.
inline int add_motor(MotorTable& table, const std::vector<float>& times,
                     const std::vector<float>& thrusts, double propellant_kg, double loaded_kg,
                     std::vector<int> delays = {-1}) {
    if (table.point_times.size() != static_cast<size_t>(kPointCapacity)) {
        table.point_times.assign(kPointCapacity, 0.0f);
        table.point_thrusts.assign(kPointCapacity, 0.0f);
    }
    Motor m;
    m.first_point = table.points_used;
    m.point_count = static_cast<int>(times.size());
    for (size_t i = 0; i < times.size(); ++i) {
        table.point_times[table.points_used] = times[i];
        table.point_thrusts[table.points_used] = thrusts[i];
        ++table.points_used;
    }
    m.burn_time = times.back();
    m.propellant_weight = propellant_kg;
    m.loaded_weight = loaded_kg;
    m.diameter_mm = 18;
    m.delay_count = 0;
    m.delays.fill(0);
    for (size_t i = 0; i < delays.size() && i < m.delays.size(); ++i) {
        m.delays[i] = delays[i];
        if (delays[i] >= 0) ++m.delay_count;
    }
    m.manufacturer = "TT";
    m.designation = "T" + std::to_string(table.count);
    table.motors.push_back(m);
    table.count = static_cast<int>(table.motors.size());
    build_motor_lists(table);
    return table.count - 1;
}

// Launch as the run control does it: the consistency pass, the starting state, the start call.
inline int launch(ProgramState& state) {
    SilentNotifier quiet;
    recompute_rocket(state, quiet);
    prepare_own_method_launch(state);
    return flight_step(state, 1);
}

// Steps until the step at `time` s has been taken (or the flight ends); returns `running`.
inline int step_to(ProgramState& state, double time) {
    int running = state.flight.running;
    for (int guard = 0; running == 1 && state.flight.flight_time < time - 1e-9 && guard < 1000000;
         ++guard) {
        running = flight_step(state, 0);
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
        if (flight_step(state, 0) == 0) break;
    }
    return calls;
}

}  // namespace altiq::flight_fixture
