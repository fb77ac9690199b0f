// The motor catalogue: one record per motor, every thrust curve in two shared single-precision
// point arrays of kPointCapacity entries, and the name lists used to find and list motors.
// Dimensions in mm, weights in kg, times in s, thrust in N.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace altiq {

inline constexpr int kPointCapacity = 16384;
inline constexpr int kMaxDelays = 8;
inline constexpr int kExtraValues = 9;

struct Motor {
    int sort_rank = 0;             // position in sorted_order
    double burn_time = 0;          // s, time of the terminating zero-thrust point
    double propellant_weight = 0;  // kg
    double loaded_weight = 0;      // kg, with propellant
    double average_thrust = 0;     // N
    double total_impulse = 0;      // N·s
    double peak_thrust = 0;        // N
    int point_count = 0;
    int first_point = 0;  // index into point_times / point_thrusts
    int diameter_mm = 0;
    int length_mm = 0;
    int delay_count = 0;
    std::array<int, kMaxDelays> delays{};  // s; after the last delay, -1 when fewer than 8
    // No ejection charge: the delay list is "P" alone. Its delays then hold one delay of 0, the
    // moment the flight ends (burnout); the display marks it and a recovery device does not open.
    bool plugged = false;
    std::string manufacturer;  // normalised manufacturer code
    std::string designation;
    int has_extra = 0;
    std::array<double, kExtraValues> extra_values{};
};

// Every filler of the table (the motor file reader, the built-in motor) ends with
// build_motor_lists, so the three lists hold one entry per record: an index that passes
// is_motor_index is good for them too.
struct MotorTable {
    std::vector<Motor> motors;         // file order; its size is the motor count
    std::vector<float> point_times;    // kPointCapacity entries once allocated
    std::vector<float> point_thrusts;  // parallel to point_times
    int points_used = 0;
    int point_capacity = kPointCapacity;
    // kg of propellant left at each point, parallel to point_times, for the motors whose file
    // gives a mass curve (XML motor files do). Empty when no motor has one; otherwise negative at
    // every point of a motor without one.
    std::vector<float> point_masses;
    std::vector<std::string> names;        // by motor index: manufacturer, two blanks, designation
    std::vector<std::string> list_labels;  // by motor index: designation, two blanks, manufacturer
    std::vector<int> sorted_order;         // motor index at each list position
};

struct VendorTable;

// How many motors the table holds.
inline int motor_count(const MotorTable& table) {
    return static_cast<int>(table.motors.size());
}

// True when `index` names a record of the table (and so an entry of its lists): the one check
// every reader of a stored motor index makes, since indices come from files and dialogs. Inline,
// as the flight steps call it.
inline bool is_motor_index(const MotorTable& table, int index) {
    // One unsigned comparison: a negative index wraps far above any size.
    return static_cast<std::size_t>(index) < table.motors.size();
}

// The record of a motor index, or nullptr when the index names none.
inline const Motor* find_motor_record(const MotorTable& table, int index) {
    return is_motor_index(table, index) ? &table.motors[index] : nullptr;
}

// The propellant mass curve of a motor (point_count values, kg), or nullptr when its file gave
// none.
inline const float* motor_mass_curve(const MotorTable& table, int motor) {
    if (!is_motor_index(table, motor)) return nullptr;
    const Motor& m = table.motors[motor];
    if (m.point_count <= 0 ||
        static_cast<std::size_t>(m.first_point + m.point_count) > table.point_masses.size()) {
        return nullptr;
    }
    const float* curve = &table.point_masses[m.first_point];
    return curve[0] < 0.0f ? nullptr : curve;
}

// Makes the table hold exactly the built-in motor "ES" "A8" (point arrays allocated if needed)
// and rebuilds the lists.
void install_builtin_motor(MotorTable& table);

// Builds list_labels, sorted_order, every sort_rank and names for the current records.
void build_motor_lists(MotorTable& table);

// Index of the first motor named "<manufacturer>  <designation>" after normalising the
// manufacturer through the vendor table; motor_count(table) when there is none.
int find_motor(const MotorTable& table, const VendorTable& vendors, std::string manufacturer,
               const std::string& designation);

// Clamped linear interpolation in n points sorted by increasing xs.
float interpolate_table(float x, const float* xs, const float* ys, int n);

// Empties the table and releases its arrays.
void free_motor_table(MotorTable& table);

// Thrust of motor `motor` at `time` s after its ignition (0 before ignition).
float motor_thrust(const MotorTable& table, int motor, double time);

}  // namespace altiq
