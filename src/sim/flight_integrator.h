// The program's own calculation method: fixed 0.001 s steps of the vertical equation of motion
// with a Rectangular, Trapezoidal or Adams' rule, staging, clusters, airstarts, a Mach drag rise
// and the sampled history. SI units inside; the history and results hold the feet copies.
#pragma once

namespace altiq {

struct ProgramState;

// The starting state the Launch command sets before the first step.
void prepare_own_method_launch(ProgramState& state);

// start 1: initialise and take the first step; start 0: one step. Returns 1 while the flight
// goes on, 0 once it has ended.
int flight_step(ProgramState& state, int start);

// True once every stage's burn time has passed while the rocket has never left the pad: no thrust
// can come any more, and the flight would otherwise run until it is abandoned.
bool own_flight_stuck_on_pad(const ProgramState& state);

}  // namespace altiq
