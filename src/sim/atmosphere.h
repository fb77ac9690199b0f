// The air at an altitude from the launch site's sea-level temperature and pressure (standard, hot
// and cold day share one model and differ only in the sea-level temperature), the constant air
// of the fourth model, and a separate layered standard atmosphere in SI units.
#pragma once

#include "sim/atmosphere_state.h"

namespace altiq {

struct Environment;

// Constant air of atmosphere model 3.
inline constexpr double kConstantAirDensity = 1.205;         // kg/m³
inline constexpr double kConstantAirSoundSpeed = 331.46;     // m/s

// Fills `air` for an altitude in ft above sea level and a speed in ft/s. Zero sea-level values are
// replaced by 15 °C and 1013.25 mbar in the record.
void compute_atmosphere(float altitude_ft, float speed_fps, AtmosphereState& air);

// The part of compute_atmosphere a flight step reads, computed the same way to the last bit: the
// defaults, sea-level figures, pressure, density, speed of sound and Mach number. The profile
// temperature, pressure altitude, ratios and stagnation figures are left as they were; nothing
// reads them during a flight, and they cost two of the three powers per call.
void compute_flight_air(float altitude_ft, float speed_fps, AtmosphereState& air);

// Copies the environment's sea-level values into the record, computes the air at the launch site
// (base altitude, speed 0) and copies the defaults the computation chose back.
void compute_launch_site_air(Environment& environment, AtmosphereState& air);

// Position (m from the Earth's centre) in, temperature (K), pressure (Pa), density (kg/m³) and
// speed of sound (m/s) out.
struct AtmospherePosition {
    double x = 0, y = 0, z = 0;
    double temperature = 0, pressure = 0, density = 0, speed_of_sound = 0;
};

// Returns 0, or -1 below the lowest layer (the record is then left unchanged).
int layered_standard_atmosphere(AtmospherePosition& position);

}  // namespace altiq
