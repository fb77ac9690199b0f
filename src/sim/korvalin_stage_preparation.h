// Prepares one stage for the second calculation method: its motors become one stage thrust curve
// (at most kCurvePoints points; s from the stage's ignition, N with motor counts applied) with
// stage totals, its drag coefficient a table by speed (entry i for i m/s) with an optional Mach
// rise, and a small "airstart configuration" text file per stage beside the output file.
#pragma once

#include <array>
#include <span>
#include <string>

#include "sim/korvalin_records.h"

namespace altiq {

struct ProgramState;

// Points of the common time grid that a clustered (complex) stage is sampled on.
inline constexpr int kComplexGridPoints = 500;

// Builds the curve, the totals and the drag table of `stage` (0 to 2) from the Stage record and
// the motor table, and writes `output_path` + "airstrt<stage+1>.out". An empty `output_path`
// writes no file (searches and tests prepare stages without touching the disk).
void korvalin_prepare_stage(ProgramState& state, int stage, const std::string& output_path);
// The same beside the program's output file (paths.output_path).
void korvalin_prepare_stage(ProgramState& state, int stage);
// Every stage in use (rocket.stage_count), as after any change to the rocket or the motors.
void korvalin_prepare_stages_in_use(ProgramState& state, const std::string& output_path);

// Resamples the points 0..last onto sub-steps of about a 400th of the burn (at most 0.1 s).
// Returns the index of the last point written; never writes beyond the output spans.
int resample_thrust_curve(std::span<const float> thrust, std::span<const float> time, int last,
                          std::span<float> out_thrust, std::span<float> out_time);

// Linear interpolation in `count` points; beyond the last point the last segment is extended.
double interpolate_linear(std::span<const double> times, std::span<const double> values, double x,
                          int count);

// What a Mach correction derived from the temperature: the speed of sound it used (m/s) and the
// transition speed (m/s). `applied` is false when the temperature gives no usable speed of sound
// (0 K or less), and then the table is left as it was.
struct MachCorrection {
    bool applied = false;
    float speed_of_sound = 0;
    double transition_speed = 0;
};

// Raises a flat drag table above the transition Mach (0.9 for `mach_transition` 9, else 0.8)
// along the rise and supersonic tail of a sharp (`nose_sharp` 1) or round nose.
MachCorrection mach_correct_drag_table(std::array<float, kDragTableSize>& table,
                                       float temperature_k, int nose_sharp, int mach_transition);

// Corrects the drag table of `stage` for the launch site's sea-level temperature, stores the
// speed of sound, twice it and the transition speed in the shared state, and marks the table.
void apply_stage_mach_correction(ProgramState& state, int stage);

// The airstart configuration file of a prepared stage: the curve with its trapezoid impulse.
std::string airstart_configuration_text(const KorvalinData& data, int stage);
// Where that file goes: `output_path` followed directly by "airstrt<stage+1>.out".
std::string airstart_file_path(const std::string& output_path, int stage);
// Writes it there, replacing the previous file only once the new text is complete.
bool write_airstart_file(const KorvalinData& data, int stage, const std::string& output_path);

}  // namespace altiq
