// The air at one altitude in English units (°F never: temperatures in °C and K, pressure in
// lb/ft², density in slug/ft³, speed of sound in ft/s). The first and third fields are the
// launch site's sea-level temperature and pressure, set by the caller.
#pragma once

namespace altiq {

struct AtmosphereState {
    float sea_level_temperature = 0;  // °C
    float sl_temperature_k = 0;       // K
    float sea_level_pressure = 0;     // mbar
    float sl_pressure_psf = 0;        // lb/ft²
    float temperature = 0;            // °C at the altitude
    float temperature_k = 0;          // K
    float pressure = 0;               // lb/ft²
    float density_ratio = 0;
    float pressure_altitude = 0;  // ft
    float density = 0;            // slug/ft³ (the second method stores kg/m³ here)
    float speed_of_sound = 0;     // ft/s
    float mach = 0;
    float half_rho_mach2 = 0;
    float pressure_ratio = 0;
    float stagnation_temperature = 0;  // K
    float stagnation_pressure = 0;     // lb/ft²
};

}  // namespace altiq
