// The program as start-up leaves it without touching any file: no settings file (every default of
// a first start), no vendor list, no message log, no configuration and no airstart files. The
// motors are the built-in motor unless the test installed its own table first.
#pragma once

#include <gtest/gtest.h>

#include "common/notifier.h"
#include "shell/program_state.h"
#include "shell/startup.h"

namespace altiq::testing {

// Starts `state` offline; start-up of these rockets shows no message.
inline void start_offline(ProgramState& state, MotorSource motors = MotorSource::builtin) {
    RecordingNotifier notifier;
    const StartupReport report = start_program(state, offline_startup(motors), notifier);
    EXPECT_TRUE(report.completed());
    EXPECT_TRUE(notifier.messages.empty()) << notifier.messages.front().text;
}

}  // namespace altiq::testing
