// The second method's stage report that ends the flight output text file in place of the flight
// summary: per stage altitudes, velocities, accelerations, Mach number, times, the drag figures
// and the recorded against the integrated impulse, in metres or feet by the linear unit.
#pragma once

#include <cstdio>
#include <string>

#include "model/korvalin_records.h"
#include "model/rocket.h"
#include "model/settings.h"
#include "sim/atmosphere_state.h"

namespace altiq {

// What the stage report reads.
struct KorvalinReportInputs {
    const Rocket& rocket;
    const KorvalinData& korvalin;
    const Settings& settings;           // the linear unit
    const AtmosphereState& atmosphere;  // the launch's density (kg/m³) and sea-level temperature
    int backtrack_stage;                // the stage the back-tracking tool tunes
};

// The report text.
std::string korvalin_report_text(const KorvalinReportInputs& in);

// Appends korvalin_report_text to an open text file. Returns false when not every byte went out.
bool write_korvalin_report(std::FILE* file, const KorvalinReportInputs& in);

// The drag figures the report works out for a stage: reference diameter (m), drag area (m²),
// average velocity (m/s, 0 for a stage that never flew) and the drag coefficient at it.
struct StageDragFigures {
    double reference_diameter = 0;
    float area = 0;
    float average_velocity = 0;
    double cd = 0;
};
StageDragFigures korvalin_stage_drag(const KorvalinReportInputs& in, int stage);

// The top stage's figures: the display finds them in the flight state after the report.
StageDragFigures korvalin_report_last_stage_drag(const KorvalinReportInputs& in);

}  // namespace altiq
