#include "shell/entry_units.h"

#include "common/conversions.h"
#include "common/text_format.h"
#include "display/units.h"
#include "model/physical_ranges.h"
#include "tracking/tracking_reduction.h"

namespace altiq {

namespace {

// "%.3lf %s": a weight or a diameter with its unit.
NumberField three_decimals_with_unit(double shown, const char* suffix) {
    return {format("%.3lf %s", shown, suffix), shown};
}

// A unit as the messages name it: its suffix without the blank before it (" oz." as "oz.").
const char* unit_name(const char* suffix) {
    return suffix[0] == ' ' ? suffix + 1 : suffix;
}

}  // namespace

EntryProblem field_problem(const std::string& name, const FieldRange& range,
                           const NumberField& field, EntryField which, int index) {
    std::string message = value_problem(name, range, field.value);
    if (message.empty()) return {};
    return {std::move(message), which, index};
}

FieldRange weight_range(const FieldRange& kilograms, const UnitChoice& units) {
    const UnitEntry& unit = unit_entry(Quantity::weight, units);
    return range_in_unit(
        kilograms, [&](double kg) { return kg / unit.factor; }, unit_name(unit.suffix));
}

FieldRange diameter_range(const FieldRange& inches, const UnitChoice& units) {
    const UnitEntry& unit = unit_entry(Quantity::diameter, units);
    return range_in_unit(
        inches, [&](double in) { return in * unit.factor; }, unit_name(unit.suffix));
}

FieldRange linear_range(const FieldRange& metres, const UnitChoice& units) {
    const UnitEntry& unit = unit_entry(Quantity::linear, units);
    return range_in_unit(
        metres, [&](double m) { return m * unit.factor; }, unit_name(unit.suffix));
}

FieldRange temperature_range(const FieldRange& celsius, const UnitChoice& units) {
    return range_in_unit(
        celsius, [&](double c) { return display_from_celsius(static_cast<float>(c), units); },
        unit_name(temperature_suffix(units)));
}

FieldRange pressure_range(const FieldRange& millibars, const UnitChoice& units) {
    const UnitEntry& unit = unit_entry(Quantity::pressure, units);
    return range_in_unit(
        millibars, [&](double mbar) { return mbar * unit.factor; }, unit_name(unit.suffix));
}

NumberField weight_field(double kilograms, const UnitChoice& units) {
    const UnitEntry& unit = unit_entry(Quantity::weight, units);
    return three_decimals_with_unit(kilograms / unit.factor, unit.suffix);
}

double kilograms_from_display(double shown, const UnitChoice& units) {
    return shown * unit_entry(Quantity::weight, units).factor;
}

NumberField diameter_field(double inches, const UnitChoice& units) {
    const UnitEntry& unit = unit_entry(Quantity::diameter, units);
    return three_decimals_with_unit(inches * unit.factor, unit.suffix);
}

double inches_from_display(double shown, const UnitChoice& units) {
    return shown / unit_entry(Quantity::diameter, units).factor;
}

std::string linear_field_text(double metres, const UnitChoice& units) {
    const UnitEntry& unit = unit_entry(Quantity::linear, units);
    return format("%.1f %s", metres * unit.factor, unit.suffix);
}

NumberField linear_field(double metres, const UnitChoice& units) {
    return {linear_field_text(metres, units), display_from_metres(metres, units)};
}

NumberField target_altitude_field(double metres, const UnitChoice& units) {
    const UnitEntry& unit = unit_entry(Quantity::linear, units);
    const double shown = metres * unit.factor;
    return {format("%.1lf %s", shown, unit.suffix), shown};
}

double metres_from_display(double shown, const UnitChoice& units) {
    return shown / unit_entry(Quantity::linear, units).factor;
}

float celsius_from_display(double shown, const UnitChoice& units) {
    const auto value = static_cast<float>(shown);
    return units.temperature == kTemperatureFahrenheit ? fahrenheit_to_celsius(value) : value;
}

float millibars_from_display(double shown, const UnitChoice& units) {
    return static_cast<float>(shown / unit_entry(Quantity::pressure, units).factor);
}

double display_from_metres(double metres, const UnitChoice& units) {
    return metres * unit_entry(Quantity::linear, units).factor;
}

double display_from_celsius(float celsius, const UnitChoice& units) {
    return temperature_to_display(units, celsius);
}

double display_from_millibars(float millibars, const UnitChoice& units) {
    return millibars * unit_entry(Quantity::pressure, units).factor;
}

NumberField baseline_field(double feet, int baseline_units) {
    const double shown = baseline_units == kBaselineMetres ? feet / kFeetPerMetre : feet;
    return {format("%.2lf", shown), shown};
}

double baseline_feet_from_display(double shown, int baseline_units) {
    return tracking_baseline_feet(shown, baseline_units);
}

NumberField count_field(int count) {
    return {format("%d", count), static_cast<double>(count)};
}

NumberField seconds_field(double seconds) {
    return {format("%.1lf", seconds), seconds};
}

NumberField three_decimals_field(double value) {
    return {format("%.3lf", value), value};
}

NumberField two_decimals_field(double value) {
    return {format("%.2lf", value), value};
}

}  // namespace altiq
