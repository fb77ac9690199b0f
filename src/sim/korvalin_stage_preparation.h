// Prepares one stage for the second calculation method: its motors become one stage thrust curve
// (at most kCurvePoints points; s from the stage's ignition, N with motor counts applied) with
// stage totals, its drag coefficient a table by speed (entry i for i m/s) with an optional Mach
// rise. Preparing writes no file: the airstart files (output/airstart_file.h) are written from
// the prepared curves by the caller.
#pragma once

#include <array>
#include <span>

#include "model/korvalin_records.h"
#include "model/rocket.h"
#include "model/settings.h"
#include "motors/motor_table.h"
#include "sim/atmosphere_state.h"
#include "sim/flight_records.h"
#include "sim/korvalin_engine.h"

namespace altiq {

// What preparing a stage reads and writes. A Mach correction also sets the shared speed of sound
// (in the flight state) and twice it and the transition speed (in the second method's state).
struct StagePreparation {
    KorvalinData& korvalin;
    FlightState& flight;
    KorvalinState& korvalin_state;
    const Rocket& rocket;
    const MotorTable& motors;
    const AtmosphereState& atmosphere;  // the launch site's sea-level temperature
    const Settings& settings;           // mach_transition
};

// The stage preparation's records among the second method's.
inline StagePreparation stage_preparation_of(const KorvalinFlight& run) {
    return {run.korvalin, run.flight,     run.korvalin_state, run.rocket,
            run.motors,   run.atmosphere, run.settings};
}

// Points of the common time grid that a clustered (complex) stage is sampled on.
inline constexpr int kComplexGridPoints = 500;

// Builds the curve, the totals and the drag table of `stage` (0 to 2) in prep.korvalin from the
// Stage record and the motor table.
void korvalin_prepare_stage(const StagePreparation& prep, int stage);

// Every stage in use (rocket.stage_count), as after any change to the rocket or the motors.
void korvalin_prepare_stages_in_use(const StagePreparation& prep);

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
void apply_stage_mach_correction(const StagePreparation& prep, int stage);

// Fills the drag table of `stage` with the stage's cd, then Mach-corrects it when the stage asks.
void fill_drag_table_from_cd(const StagePreparation& prep, int stage);

// A drag table with an entry that is not a positive number (never filled, or left from a table
// no drag profile filled) is filled as stage preparation fills it: the stage's cd, then the Mach
// correction when asked. Returns whether `stage` needed it; a table in order stays as it is.
bool fill_missing_drag_table(const StagePreparation& prep, int stage);

}  // namespace altiq
