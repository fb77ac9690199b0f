// The thrust-table rules every motor file reader applies, so that a motor reads the same whichever
// format it came from: the curve starts at (0 s, 0 N), a point less than 0.0001 s after the one
// before is dropped, the first zero thrust after a stored point closes the table, and the totals
// are computed from the stored points. Times in s, thrust in N.
#pragma once

#include <string>
#include <string_view>

#include "motors/motor_table.h"

namespace altiq {

class MessageLog;

// A table being filled at the end of a MotorTable's points (from motor.first_point on).
struct ThrustTableFill {
    int points = 0;       // stored so far for this motor
    bool closed = false;  // the closing zero-thrust point has been met
};

enum class ThrustPointResult {
    stored,   // the point (and, before the first one, the (0, 0) point) was stored
    dropped,  // a first point at 0 s, or a duplicate time (written to the log)
    full,     // no room left before `capacity` points
};

// The points a table may hold: point_capacity, bounded by the arrays' sizes.
int thrust_point_capacity(const MotorTable& table);

// Applies the rules to one point of the table. A zero thrust after a stored point sets
// motor.burn_time and closes the table; the caller stops there.
ThrustPointResult add_thrust_point(MotorTable& table, Motor& motor, ThrustTableFill& fill, float t,
                                   float thrust, MessageLog& log);

// Ends the table: point_count, total_impulse, peak_thrust and average_thrust from the points.
void finish_thrust_table(const MotorTable& table, Motor& motor, const ThrustTableFill& fill);

// Where a repaired table's closing zero goes: kClosingZeroStep after its last point at `last`
// s, rounded to 0.00001 s as the shipped catalogue writes it, so that a repaired motor is the
// motor of the repaired text.
float closing_zero_time(float last);

// The repair's words for it: "added the closing zero-thrust point at 1.601 s".
std::string closing_zero_repair(float zero_time);

// The delay list: whole seconds separated by any of `separators`, at most kMaxDelays. A word (P
// for plugged) beside numbers adds no delay, nor does a delay already listed (XML files write
// the plug of "0-3-5-7-P" as "0,3,5,7,0"); a list of words alone reads as plugged: one delay of
// 0 and `plugged` set. Sets delays, delay_count and plugged; eight values each followed by a
// separator keep the values and leave the count 0.
void read_delays(std::string_view text, std::string_view separators, Motor& motor);

}  // namespace altiq
