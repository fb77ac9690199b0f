// Rockets and motors for the second method's tests: the reference rocket (the default rocket on
// the built-in motor at a 15 °C launch site) and motors built point by point.
#pragma once

#include <memory>
#include <vector>

#include "model/rocket_model.h"
#include "motors/motor_table.h"
#include "shell/notifier.h"
#include "shell/program_state.h"
#include "sim/korvalin_engine.h"
#include "sim/korvalin_stage_preparation.h"

namespace altiq::testing {

// Appends a motor with the given curve to the table and returns its index.
inline int add_motor(MotorTable& table, const std::vector<float>& times,
                     const std::vector<float>& thrusts, double propellant_kg, double impulse,
                     std::array<int, kMaxDelays> delays = {-1, 0, 0, 0, 0, 0, 0, 0},
                     double loaded_kg = 0) {
    if (table.point_times.size() != static_cast<size_t>(kPointCapacity)) {
        table.point_times.assign(kPointCapacity, 0.0f);
        table.point_thrusts.assign(kPointCapacity, 0.0f);
    }
    Motor motor;
    motor.first_point = table.points_used;
    motor.point_count = static_cast<int>(times.size());
    for (size_t i = 0; i < times.size(); ++i) {
        table.point_times[table.points_used] = times[i];
        table.point_thrusts[table.points_used] = thrusts[i];
        ++table.points_used;
    }
    motor.burn_time = times.back();
    motor.propellant_weight = propellant_kg;
    motor.loaded_weight = loaded_kg;
    motor.total_impulse = impulse;
    motor.delays = delays;
    motor.manufacturer = "T";
    motor.designation = "M" + std::to_string(table.count);
    table.motors.push_back(motor);
    table.count = static_cast<int>(table.motors.size());
    build_motor_lists(table);
    return table.count - 1;
}

// A launch site at 15 °C with a 0.9144 m rod; the air record as the atmosphere gives it there.
inline void set_standard_launch_site(ProgramState& state) {
    state.atmosphere.sea_level_temperature = 15.0f;
    state.atmosphere.sea_level_pressure = 1013.25f;
    state.atmosphere.sl_temperature_k = 288.15f;
    state.environment.rod_length = 0.9144;
}

// The default rocket on the built-in A8, ready for a second-method launch.
inline std::unique_ptr<ProgramState> reference_rocket() {
    auto state = std::make_unique<ProgramState>();
    install_builtin_motor(state->motors);
    reset_stages(state->rocket, state->korvalin);
    set_standard_launch_site(*state);
    apply_default_rocket(*state);
    SilentNotifier quiet;
    recompute_rocket(*state, quiet);
    state->settings.calc_method = 1;
    return state;
}

// Prepares the stages in use and runs the consistency pass.
inline void prepare_rocket(ProgramState& state) {
    for (int i = 0; i < state.rocket.stage_count; ++i) korvalin_prepare_stage(state, i, {});
    SilentNotifier quiet;
    recompute_rocket(state, quiet);
}

// Flies a launch as the run control does; returns the number of step calls.
inline int fly_launch(ProgramState& state) {
    int calls = 1;
    int going = korvalin_step(state, true);
    while (going != 0 && calls < 10'000'000) {
        going = korvalin_step(state, false);
        ++calls;
    }
    return calls;
}

}  // namespace altiq::testing
