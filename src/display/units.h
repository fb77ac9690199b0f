// The display units: for each quantity the choices in the order of the `units` fields of
// Settings, with the suffix shown after a number, the name kept in the settings file and the
// factor from the internal unit (metre, inch, kg, N, °C, mbar, m/s, slug/ft³, m/s²).
#pragma once

#include <array>
#include <string>

#include "model/settings.h"

namespace altiq {

struct UnitEntry {
    const char* suffix;      // appended right after a shown number; begins with a blank
    const char* short_name;  // name in the settings file; empty where the list has none
    double factor;  // display = internal x factor, except weight and thrust: internal / factor
};

struct UnitTable {
    std::array<UnitEntry, 2> linear;              // internal metre, selected by units.linear
    std::array<UnitEntry, 2> diameter;            // internal inch, also selected by units.linear
    std::array<UnitEntry, 3> weight;              // internal kg, divided by the factor
    std::array<UnitEntry, 2> thrust;              // internal N, divided by the factor
    std::array<UnitEntry, 2> temperature;         // internal °C, converted by formula, no factor
    std::array<UnitEntry, 2> altitude_reference;  // no conversion: MSL adds the base altitude
    std::array<UnitEntry, 3> pressure;            // internal mbar
    std::array<UnitEntry, 5> velocity;            // internal m/s
    std::array<UnitEntry, 2> density;             // internal slug/ft³
    std::array<UnitEntry, 3> acceleration;        // internal m/s²
};

// The G's factor is the double nearest to 1 / 9.80621, the same wherever G's are shown.
inline constexpr double kGeesPerMetrePerSecondSquared = 0.10197619671616251;

inline constexpr UnitTable kUnitTable = {
    .linear = {{{" ft.", "ft", 3.28084}, {" m.", "m", 1.0}}},
    .diameter = {{{" in.", "", 1.0}, {" mm.", "", 25.4}}},
    .weight = {{{" oz.", "oz", 0.028349523}, {" lb.", "lb", 0.453592368}, {" kg.", "kg", 1.0}}},
    .thrust = {{{" N.", "N", 1.0}, {" lb.", "lb", 4.4482}}},
    .temperature = {{{" °C", "C", 1.0}, {" °F", "F", 1.0}}},
    .altitude_reference = {{{" AGL", "AGL", 1.0}, {" MSL", "MSL", 1.0}}},
    .pressure = {{{" lb/ft²", "lb/ft2", 2.08855},
                  {" mbar", "mbar", 1.0},
                  {" in.Hg", "in.Hg", 0.02953}}},
    .velocity = {{{" ft/sec", "ft/sec", 3.28084},
                  {" m/sec", "m/sec", 1.0},
                  {" mph", "mph", 2.23693576712},
                  {" kph", "kph", 3.6},
                  {" knots", "knots", 1.94384520656}}},
    .density = {{{" sl/ft3", "sl/ft3", 1.0}, {" kg/m3", "kg/m3", 515.351133}}},
    .acceleration = {{{" ft/sec²", "ft/sec2", 3.28084},
                      {" m/sec²", "m/sec2", 1.0},
                      {" G's", "G's", kGeesPerMetrePerSecondSquared}}},
};

// The quantities converted by factor; temperature and the altitude reference have rules of their
// own below.
enum class Quantity { linear, diameter, weight, thrust, pressure, velocity, density, acceleration };

// The entry the user's choice selects for the quantity (diameter follows units.linear). A choice
// outside its list falls back to the list's first entry.
const UnitEntry& unit_entry(Quantity quantity, const UnitChoice& units);

// Internal value to display value: times the factor, divided by it for weight and thrust.
double to_display(Quantity quantity, const UnitChoice& units, double internal);

// The selected entry's suffix (" ft.", " oz." ...).
const char* unit_suffix(Quantity quantity, const UnitChoice& units);

// A length (m) and a speed (m/s) in the display unit, one decimal and the unit's suffix
// ("12.5 ft."); a length that rounds to nothing reads 0.0, never -0.0.
std::string length_display_text(const UnitChoice& units, double metres);
std::string speed_display_text(const UnitChoice& units, double metres_per_second);

float celsius_to_fahrenheit(float c);
float fahrenheit_to_celsius(float f);

// The sea-level temperature as shown: the stored Celsius value, or Fahrenheit when chosen.
float temperature_to_display(const UnitChoice& units, float celsius);
const char* temperature_suffix(const UnitChoice& units);

// " AGL" or " MSL".
const char* altitude_reference_suffix(const UnitChoice& units);

// (value × to) ÷ from in unsigned 32-bit arithmetic: the product wraps at 32 bits and the
// quotient truncates. Every page-layout position is derived with it. from = 0 gives 0.
int scale_units(unsigned value, unsigned from, unsigned to);

}  // namespace altiq
