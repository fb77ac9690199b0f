// What the Environment dialog shows and stores, without the dialog: the air at the launch site for
// the pending sea-level values (density and speed of sound in the display units, the sea-level
// temperature and pressure as the atmosphere takes them), the field texts, the conversions of typed
// values back to metres, °C and mbar, and the model switch by temperature.
#pragma once

#include <string>

#include "model/rocket.h"
#include "model/settings.h"

namespace altiq {

struct ProgramState;

// Constant air of "Original TOVA data", as the dialog shows it.
inline constexpr float kConstantAirDensitySlugs = 0.002338196f;  // slug/ft³
inline constexpr float kConstantAirSoundSpeedFps = 1087.4673f;   // ft/s

struct EnvironmentFigures {
    std::string density;         // 108, "%.5f %s"
    std::string speed_of_sound;  // 109, "%.1f %s" in the velocity unit
    std::string temperature;     // 106, "%.1f %s" in °C or °F
    std::string pressure;        // 107, "%.2f %s" in the pressure unit
    // The sea-level values the texts show, as the atmosphere took them (°C, mbar).
    float sea_level_temperature = 0;
    float sea_level_pressure = 0;
};

// The air at the pending base altitude, speed 0, for the pending model, temperature and pressure
// (zero values replaced as the atmosphere replaces them). The program's atmosphere record is not
// touched.
EnvironmentFigures environment_figures(const Environment& pending, const UnitChoice& units);

// A rod length or base altitude (m) as its field shows it: "%.1f %s" in the linear unit.
std::string linear_field_text(double metres, const UnitChoice& units);

// Typed values back to the stored units.
double metres_from_display(double shown, const UnitChoice& units);
float celsius_from_display(double shown, const UnitChoice& units);
float millibars_from_display(double shown, const UnitChoice& units);
// The values shown for a stored one, exactly (no rounding), for fields left as they were opened.
double display_from_metres(double metres, const UnitChoice& units);
double display_from_celsius(float celsius, const UnitChoice& units);
double display_from_millibars(float millibars, const UnitChoice& units);

// After ReCalculate or OK: above 15.1 °C hot day (1), below 14.9 °C cold day (2), else unchanged.
int model_after_recalculation(int model, float temperature_c);

// OK: stores the pending environment, recomputes the air at the launch site and sets the speed of
// sound the display and the engines start from (and twice it).
void apply_environment_entry(ProgramState& state, const Environment& pending);

}  // namespace altiq
