// The flight output text file as the run control writes it after a flight: the flight table, then
// the second method's stage report or the flight summary, and afterwards the few values the
// display expects to find in the state.
#pragma once

#include <cstdio>

namespace altiq {

struct ProgramState;

// After the summary: the top stage's core motor becomes the current motor.
void after_flight_summary(ProgramState& state);

// After the stage report: the top stage's reference diameter, drag area and drag coefficient at
// its average speed are left in effect.
void after_korvalin_report(ProgramState& state);

// Writes the table and the stage report (`stage_report`) or the summary into an open file, then
// applies the matching after_ step. Returns false when the text could not be written completely.
bool write_flight_output(std::FILE* file, ProgramState& state, bool stage_report);

}  // namespace altiq
