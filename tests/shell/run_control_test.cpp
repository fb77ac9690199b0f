#include "shell/run_control.h"

#include <gtest/gtest.h>

#include "model/rocket_model.h"
#include "common/notifier.h"
#include "shell/program_state.h"

namespace altiq {
namespace {

TEST(LaunchChecks, ReportEveryMissingValueAndRefuse) {
    ProgramState state;
    install_builtin_motor(state.motors);
    reset_stages(state.rocket, state.korvalin);
    state.rocket.stage_count = 3;
    for (Stage& stage : state.rocket.stages) {
        stage.core_motor = 0;
        stage.diameter = 0.976;
    }
    state.rocket.stages[1].empty_weight = 0.01;
    state.rocket.stages[1].cd = 0.5;
    RecordingNotifier notifier;
    RunControl run;
    EXPECT_EQ(fly_whole_flight(run, state, notifier).outcome, FlightOutcome::refused);
    EXPECT_EQ(notifier.texts(),
              (std::vector<std::string>{"Weight for Stage 1 needed!", "Weight for Stage 3 needed!",
                                        "Stage 1 Drag Coefficient needed!",
                                        "Stage 3 Drag Coefficient needed!"}));
    for (const auto& m : notifier.messages) EXPECT_EQ(m.caption, "TovaXP");
    EXPECT_EQ(state.flight.flight_time, 0.0);
}

}  // namespace
}  // namespace altiq
