// The descent figures the extra data area lists after a flight on a path: deployment, the main
// device, the descent rate, landing and drift in the settings' units, then the warnings.
#pragma once

#include <string>
#include <vector>

#include "display/flight_display.h"

namespace altiq {

struct ProgramState;

// Empty unless the last flight flew its path to the ground: the page is then as it always was.
std::vector<PageNote> descent_page_notes(const ProgramState& state);

// The last flight's descent warnings with their figures in the settings' units, for the page and
// the Trajectory window.
std::vector<std::string> shown_descent_warnings(const ProgramState& state);

}  // namespace altiq
