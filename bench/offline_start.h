// The program as the benchmarks start it without touching any file: the defaults of a first
// start, no vendor list, the built-in motor and the default rocket.
#pragma once

#include "common/notifier.h"
#include "shell/program_state.h"
#include "shell/startup.h"

namespace altiq::bench_support {

inline void start_offline(ProgramState& state) {
    StartupOptions options;
    options.vendor_file.clear();
    options.motor_source = MotorSource::builtin;
    SilentNotifier quiet;
    start_program(state, options, quiet);
}

}  // namespace altiq::bench_support
