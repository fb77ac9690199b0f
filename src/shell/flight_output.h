// The flight output text file as the front ends write it after a flight: the flight table, then
// the second method's stage report (calc_method 1 with korvalin_report set) or the flight summary,
// and afterwards the few values the display expects to find in the state.
#pragma once

#include <cstdio>

namespace altiq {

struct ProgramState;

// After the summary: the top stage's core motor becomes the current motor.
void after_flight_summary(ProgramState& state);

// After the stage report: the top stage's reference diameter, drag area and drag coefficient at
// its average speed are left in effect.
void after_korvalin_report(ProgramState& state);

// Writes the whole text into an open file and applies the matching after_ step. Returns false
// when the text could not be written completely.
bool write_flight_output(std::FILE* file, ProgramState& state);

}  // namespace altiq
