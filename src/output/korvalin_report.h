// The second method's stage report that ends the flight output text file in place of the flight
// summary: per stage altitudes, velocities, accelerations, Mach number, times, the drag figures
// and the recorded against the integrated impulse, in metres or feet by the linear unit.
#pragma once

#include <cstdio>
#include <string>

namespace altiq {

struct ProgramState;

// The report text. Like the report it replaces, it leaves the last stage's reference diameter,
// drag area and drag coefficient in the flight state.
std::string korvalin_report_text(ProgramState& state);

// Appends korvalin_report_text to an open text file. Returns false when not every byte went out.
bool write_korvalin_report(std::FILE* file, ProgramState& state);

}  // namespace altiq
