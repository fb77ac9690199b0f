#include "motors/thrust_table.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "common/message_log.h"
#include "common/text_format.h"
#include "motors/field_scanner.h"
#include "motors/motor_file_read.h"

namespace altiq {
namespace {

constexpr double kDuplicateTime = 0.0001;  // s

void store_point(MotorTable& table, float t, float thrust) {
    table.point_times[table.points_used] = t;
    table.point_thrusts[table.points_used] = thrust;
    ++table.points_used;
}

}  // namespace

int thrust_point_capacity(const MotorTable& table) {
    return std::min({table.point_capacity, static_cast<int>(table.point_times.size()),
                     static_cast<int>(table.point_thrusts.size())});
}

ThrustPointResult add_thrust_point(MotorTable& table, Motor& motor, ThrustTableFill& fill, float t,
                                   float thrust, MessageLog& log) {
    const int capacity = thrust_point_capacity(table);
    if (table.points_used >= capacity) return ThrustPointResult::full;
    if (fill.points == 0 && t != 0.0f) {
        // Every curve starts at ignition; the point itself must fit after it.
        if (table.points_used + 1 >= capacity) return ThrustPointResult::full;
        store_point(table, 0.0f, 0.0f);
        fill.points = 1;
    }
    const bool last_point = thrust == 0.0f && fill.points > 0;
    if (last_point) {
        motor.burn_time = t;
        fill.closed = true;
    }
    if (fill.points == 0) return ThrustPointResult::dropped;
    const int last_stored = table.points_used - 1;
    if (std::fabs(t - table.point_times[last_stored]) > kDuplicateTime) {
        store_point(table, t, thrust);
        ++fill.points;
        return ThrustPointResult::stored;
    }
    log.write(format("duplicate time value: %s %s t = %f\n", motor.manufacturer.c_str(),
                     motor.designation.c_str(), static_cast<double>(t)));
    // The closing zero fell on the previous point: end the curve there, or the motor would keep
    // that point's thrust for ever after burnout.
    if (last_point) table.point_thrusts[last_stored] = 0.0f;
    return ThrustPointResult::dropped;
}

void finish_thrust_table(const MotorTable& table, Motor& motor, const ThrustTableFill& fill) {
    motor.point_count = fill.points;
    const int first = motor.first_point;
    const int end = first + motor.point_count;
    float previous_time = 0.0f;
    float previous_thrust = table.point_thrusts[first];
    float peak = previous_thrust;
    float impulse = 0.0f;
    int i = first;
    if (table.point_times[first] == 0.0f) ++i;
    for (; i < end; ++i) {
        const float t = table.point_times[i];
        const float thrust = table.point_thrusts[i];
        if (thrust > peak) peak = thrust;
        impulse += (t - previous_time) * (previous_thrust + thrust) / 2.0f;
        previous_time = t;
        previous_thrust = thrust;
        if (thrust == 0.0f) break;
    }
    motor.total_impulse = impulse;
    motor.peak_thrust = peak;
    // A curve that never leaves 0 s has no burn to average over.
    motor.average_thrust = previous_time != 0.0f ? impulse / previous_time : 0.0f;
}

float closing_zero_time(float last) {
    constexpr double kStepsPerSecond = 100000;
    const double zero = static_cast<double>(last) + static_cast<double>(kClosingZeroStep);
    return static_cast<float>(std::round(zero * kStepsPerSecond) / kStepsPerSecond);
}

std::string closing_zero_repair(float zero_time) {
    char number[32];
    const auto written = std::to_chars(number, number + sizeof number, zero_time);
    return "added the closing zero-thrust point at " + std::string(number, written.ptr) + " s";
}

void read_delays(std::string_view text, std::string_view separators, Motor& motor) {
    motor.plugged = false;
    int count = 0;
    // Each pass reads one entry; a pass that does not end the list takes its separator.
    while (true) {
        std::size_t used = 0;
        const int value = leading_int(text, used);
        if (used == 0 && !text.empty() && std::isalpha(static_cast<unsigned char>(text[0]))) {
            // A word such as P names the motor offered without an ejection charge: no delay.
            while (used < text.size() && separators.find(text[used]) == std::string_view::npos) {
                ++used;
            }
        } else if (count == kMaxDelays) {
            // Eight values each followed by a separator, whatever follows the last one.
            motor.delay_count = 0;
            return;
        } else if (std::find(motor.delays.begin(), motor.delays.begin() + count, value) ==
                   motor.delays.begin() + count) {
            motor.delays[static_cast<std::size_t>(count++)] = value;
        }
        text.remove_prefix(used);
        if (text.empty() || separators.find(text[0]) == std::string_view::npos) break;
        text.remove_prefix(1);
    }
    if (count == 0) {
        // Words alone: plugged, and the flight ends at burnout as at a delay of 0.
        motor.plugged = true;
        motor.delays[0] = 0;
        count = 1;
    }
    motor.delay_count = count;
    if (count < kMaxDelays) motor.delays[static_cast<std::size_t>(count)] = -1;
}

}  // namespace altiq
