// The Environment dialog without the dialog: the pending launch site it edits, the texts it shows
// (the air at the launch site for the pending sea-level values: density and speed of sound in the
// display units, the sea-level temperature and pressure as the atmosphere takes them), ReCalculate,
// the presets, the model switch by temperature, and OK.
#pragma once

#include <string>

#include "model/rocket.h"
#include "model/settings.h"
#include "shell/entry_units.h"

namespace altiq {

class Notifier;
struct ProgramDocument;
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

// After ReCalculate or OK: above 15.1 °C hot day (1), below 14.9 °C cold day (2), else unchanged.
int model_after_recalculation(int model, float temperature_c);

// What the dialog shows: the pending environment (its model checked), the four fields in the
// display units and the air they give. On the way back the fields hold what was typed.
struct EnvironmentEntry {
    Environment pending;
    NumberField rod_length;
    NumberField base_altitude;
    NumberField temperature;
    NumberField pressure;
    std::string density;
    std::string speed_of_sound;
};

EnvironmentEntry open_environment(const ProgramDocument& document);

// A preset chosen: the pending model with its temperature and pressure, and the air they give;
// the rod length and base altitude fields are left as typed.
void choose_environment_preset(EnvironmentEntry& entry, int model, const UnitChoice& units);

// ReCalculate: the typed values into the pending environment (an untouched temperature or
// pressure keeps the value shown, since the way back from Fahrenheit or another pressure unit is
// not exact in single precision; a field that gives no number shows the value kept), the air
// they give, and the model switched by the temperature.
void recalculate_environment(EnvironmentEntry& entry, const UnitChoice& units);

// The first typed value outside its physical range, for the dialog to refuse at OK or
// ReCalculate: the rod length, the base altitude, the sea-level temperature and pressure, in the
// display units.
EntryProblem environment_entry_problem(const EnvironmentEntry& entry, const UnitChoice& units);

// OK: ReCalculate, then stores the pending environment, recomputes the air at the launch site,
// sets the speed of sound the display and the engines start from (and twice it) and clears the
// flight result.
void apply_environment(ProgramState& state, const EnvironmentEntry& entry, Notifier& notifier);

}  // namespace altiq
