// Binds the page painter to the program state: the records it reads, by reference.
#pragma once

#include "display/flight_display.h"
#include "shell/program_state.h"

namespace altiq {

inline DisplayInputs display_inputs(const ProgramState& state, int run_state) {
    return {.rocket = state.rocket,
            .environment = state.environment,
            .settings = state.settings,
            .motors = state.motors,
            .flight = state.flight,
            .results = state.results,
            .history = state.history,
            .korvalin = state.korvalin,
            .korvalin_state = state.korvalin_state,
            .stage_index = state.stage_index,
            .run_state = run_state};
}

// The same with the run control's own run state.
inline DisplayInputs display_inputs(const ProgramState& state) {
    return display_inputs(state, static_cast<int>(state.run.run_state));
}

}  // namespace altiq
