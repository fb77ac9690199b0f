// Binds the page painter to the program state: the records it reads, by reference.
#pragma once

#include "display/flight_display.h"
#include "shell/descent_notes.h"
#include "shell/program_state.h"

namespace altiq {

inline DisplayInputs display_inputs(const ProgramState& state, RunState run_state) {
    return {.rocket = state.document.rocket,
            .environment = state.document.environment,
            .settings = state.document.settings,
            .motors = state.catalogues.motors,
            .flight = state.flight.state,
            .results = state.flight.results,
            .history = state.flight.history,
            .korvalin = state.document.korvalin,
            .korvalin_state = state.flight.korvalin_state,
            .stage_index = state.session.chart_stage,
            .run_state = run_state,
            .descent_notes = descent_page_notes(state)};
}

// The same with the run control's own run state.
inline DisplayInputs display_inputs(const ProgramState& state) {
    return display_inputs(state, state.flight.run.run_state);
}

}  // namespace altiq
