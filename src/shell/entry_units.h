// The one place where a dialog's numbers pass between the model's units and the display units:
// weights (kg), body diameters (inches), lengths and altitudes (m), temperatures (°C), pressures
// (mbar) and the tracking baseline (ft), each with the text its field shows.
#pragma once

#include <string>

#include "model/component_ranges.h"
#include "model/settings.h"

namespace altiq {

// A number field of a dialog: the text it shows and the exact value that text stands for. On the
// way back, `value` is what the field gives (the opening value when nothing usable was typed),
// `edited` whether the text differs from the opening text and `refused` whether it gives no
// number.
struct NumberField {
    std::string text;
    double value = 0;
    bool edited = false;
    bool refused = false;
};

// The number fields a dialog may refuse at OK for a value outside its physical range.
enum class EntryField {
    none,
    cd,                // the rocket dialog, `index` the stage
    separation_delay,  // the rocket dialog, `index` the stage
    count,             // the stage dialogs, `index` 0 the core, 1 to 5 the groups
    delay,             // the stage dialogs, as `count`
    weight,            // the stage dialogs' weight being typed
    diameter,
    rod_length,
    base_altitude,
    temperature,
    pressure,
    target_time,
    target_altitude,
    drag_profile,  // the rocket dialog's drag profile file name, `index` the stage
};

// Why a dialog's OK is refused: the message names the field and its range in the display units.
struct EntryProblem {
    std::string message;  // empty: nothing refused
    EntryField field = EntryField::none;
    int index = 0;
};

// The problem of `field`'s value against `range` (in the field's display unit), or none.
EntryProblem field_problem(const std::string& name, const FieldRange& range,
                           const NumberField& field, EntryField which, int index = 0);

// The physical ranges in the display units: weights, body diameters, lengths and altitudes,
// temperatures and pressures.
FieldRange weight_range(const FieldRange& kilograms, const UnitChoice& units);
FieldRange diameter_range(const FieldRange& inches, const UnitChoice& units);
FieldRange linear_range(const FieldRange& metres, const UnitChoice& units);
FieldRange temperature_range(const FieldRange& celsius, const UnitChoice& units);
FieldRange pressure_range(const FieldRange& millibars, const UnitChoice& units);

// A weight (kg) in the weight unit, as "%.3lf %s".
NumberField weight_field(double kilograms, const UnitChoice& units);
double kilograms_from_display(double shown, const UnitChoice& units);

// A body diameter (inches) in inches or, with metres as the linear unit, millimetres, "%.3lf %s".
NumberField diameter_field(double inches, const UnitChoice& units);
double inches_from_display(double shown, const UnitChoice& units);

// A rod length or base altitude (m) as its field shows it: "%.1f %s" in the linear unit.
std::string linear_field_text(double metres, const UnitChoice& units);
NumberField linear_field(double metres, const UnitChoice& units);
// An altitude (m) as the second method's target field shows it: "%.1lf %s".
NumberField target_altitude_field(double metres, const UnitChoice& units);

// Typed values back to the stored units.
double metres_from_display(double shown, const UnitChoice& units);
float celsius_from_display(double shown, const UnitChoice& units);
float millibars_from_display(double shown, const UnitChoice& units);
// The values shown for a stored one, exactly (no rounding), for fields left as they were opened.
double display_from_metres(double metres, const UnitChoice& units);
double display_from_celsius(float celsius, const UnitChoice& units);
double display_from_millibars(float millibars, const UnitChoice& units);

// The tracking baseline (ft) in the calculator's unit (BaselineUnits), as "%.2lf", and back.
NumberField baseline_field(double feet, int baseline_units);
double baseline_feet_from_display(double shown, int baseline_units);

// A count ("%d"), a delay ("%.1lf" s), and plain numbers with three ("%.3lf") or two ("%.2lf")
// decimals.
NumberField count_field(int count);
NumberField seconds_field(double seconds);
NumberField three_decimals_field(double value);
NumberField two_decimals_field(double value);

}  // namespace altiq
