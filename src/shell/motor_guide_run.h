// The motor guide over the program state: every candidate motor flown in stage 1's core position,
// each flight on its own copy of the state and through the same whole-flight path as altiq-fly,
// the flights spread over the cores. The caller's state is only read, and no file is written.
#pragma once

#include <memory>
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

// The pieces of the guide run, for a caller that flies the candidates itself (the window, on its
// own threads, showing each row as it comes): the candidates and the reasons of an empty run.
struct MotorGuidePlan {
    std::vector<int> motors;   // motor table indices in file order; empty when nothing is flown
    std::string refusal;       // as MotorGuideResult::refusal
    std::string empty_reason;  // as MotorGuideResult::empty_reason
};
MotorGuidePlan plan_motor_guide(const ProgramState& state, const MotorGuideQuery& query);

// The records a guide needs of the user's state (catalogues and flight records, no log), copied
// once so that the guide can go on flying while the user edits the rocket.
std::unique_ptr<ProgramState> motor_guide_snapshot(const ProgramState& state);

// One worker's flights: each on the worker's own copy of `state`, reset from `state` before the
// flight, so that a row is the same whichever worker flies it and in whatever order. `state` must
// outlive the flyer and stay unchanged while it flies.
class MotorGuideFlyer {
  public:
    explicit MotorGuideFlyer(const ProgramState& state);
    ~MotorGuideFlyer();
    MotorGuideFlyer(const MotorGuideFlyer&) = delete;
    MotorGuideFlyer& operator=(const MotorGuideFlyer&) = delete;

    MotorGuideRow fly(int motor, const MotorGuideQuery& query);

  private:
    const ProgramState& state_;
    std::unique_ptr<ProgramState> copy_;
};

// `threads` 0 uses every core; 1 flies the candidates one after the other. The rows are the same
// whatever the number of threads.
MotorGuideResult run_motor_guide(const ProgramState& state, const MotorGuideQuery& query,
                                 int threads = 0);

}  // namespace altiq
