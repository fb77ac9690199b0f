// The motor guide over the program state: every candidate motor flown in stage 1's core position,
// each flight on its own copy of the state and through the same whole-flight path as altiq-fly,
// the flights spread over the cores. The caller's state is only read, and no file is written.
#pragma once

#include <string>
#include <vector>

#include "guide/motor_guide.h"

namespace altiq {

struct ProgramState;

struct MotorGuideResult {
    std::vector<MotorGuideRow> rows;  // sorted as the query asks
    std::string refusal;       // why nothing was flown: a bad query, a clustered stage 1, a failed
                               // launch check; empty otherwise
    std::string empty_reason;  // one line when no motor of the catalogue matched the query
};

// `threads` 0 uses every core; 1 flies the candidates one after the other. The rows are the same
// whatever the number of threads.
MotorGuideResult run_motor_guide(const ProgramState& state, const MotorGuideQuery& query,
                                 int threads = 0);

}  // namespace altiq
