// Motors built point by point for the tests: the curve goes into the table's shared point arrays
// and the record is appended with the figures given. Times in s, thrusts in N, masses in kg.
#pragma once

#include <string>
#include <vector>

#include "motors/motor_table.h"

namespace altiq::testing {

struct TestMotor {
    std::vector<float> times;
    std::vector<float> thrusts;
    double propellant_kg = 0;
    double loaded_kg = 0;
    double impulse = 0;       // N·s, stored as given (not integrated)
    int diameter_mm = 0;
    std::vector<int> delays;  // whole seconds; a negative entry ends the list
    std::string manufacturer = "T";
    std::string designation_prefix = "M";  // the designation is this and the motor's index
};

// Returns the new motor's index.
inline int append_test_motor(MotorTable& table, const TestMotor& wanted) {
    if (table.point_times.size() != static_cast<size_t>(kPointCapacity)) {
        table.point_times.assign(kPointCapacity, 0.0f);
        table.point_thrusts.assign(kPointCapacity, 0.0f);
    }
    Motor m;
    m.first_point = table.points_used;
    m.point_count = static_cast<int>(wanted.times.size());
    for (size_t i = 0; i < wanted.times.size(); ++i) {
        table.point_times[table.points_used] = wanted.times[i];
        table.point_thrusts[table.points_used] = wanted.thrusts[i];
        ++table.points_used;
    }
    m.burn_time = wanted.times.back();
    m.propellant_weight = wanted.propellant_kg;
    m.loaded_weight = wanted.loaded_kg;
    m.total_impulse = wanted.impulse;
    m.diameter_mm = wanted.diameter_mm;
    m.delays.fill(0);
    m.delay_count = 0;
    bool ended = false;
    for (size_t i = 0; i < wanted.delays.size() && i < m.delays.size(); ++i) {
        m.delays[i] = wanted.delays[i];
        if (wanted.delays[i] < 0) ended = true;
        if (!ended) ++m.delay_count;
    }
    m.manufacturer = wanted.manufacturer;
    m.designation = wanted.designation_prefix + std::to_string(motor_count(table));
    table.motors.push_back(m);
    build_motor_lists(table);
    return motor_count(table) - 1;
}

}  // namespace altiq::testing
