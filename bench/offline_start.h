// The program as the benchmarks start it without touching any file: the defaults of a first
// start, no vendor list, the built-in motor and the default rocket.
#pragma once

#include "common/notifier.h"
#include "shell/program_state.h"
#include "shell/startup.h"

namespace altiq::bench_support {

inline void start_offline(ProgramState& state) {
    SilentNotifier quiet;
    start_program(state, offline_startup(), quiet);
}

}  // namespace altiq::bench_support
