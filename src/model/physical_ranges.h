// The physical ranges of a rocket's stage values and of the launch site, shared by the dialogs,
// the configuration reader and altiq-fly so that each refuses the same values. Model units: kg,
// inches, s, m, °C and mbar; a dialog shows them converted into its display units.
#pragma once

#include <string>

#include "model/component_ranges.h"

namespace altiq {

// The most motors of one type a stage may hold (a cluster of a hundred is already far beyond any
// model rocket).
inline constexpr int kMaxMotorsOfAType = 100;

inline constexpr FieldRange kEmptyWeightRange{"empty weight", 0, false, 500, "kg"};
inline constexpr FieldRange kDiameterRange{"body diameter", 0, false, 80, "in"};
inline constexpr FieldRange kDragCoefficientRange{"Cd", 0, false, 10, ""};
inline constexpr FieldRange kCoreCountRange{"number of motors", 1, true, kMaxMotorsOfAType, ""};
// A group's count of 0 leaves the group unused.
inline constexpr FieldRange kGroupCountRange{"number of motors", 0, true, kMaxMotorsOfAType, ""};
inline constexpr FieldRange kAirstartDelayRange{"ignition delay", 0, true, 600, "s"};
inline constexpr FieldRange kGroupDelayRange{"motor delay", 0, true, 600, "s"};
inline constexpr FieldRange kSeparationDelayRange{"separation delay", 0, true, 600, "s"};

inline constexpr FieldRange kRodLengthRange{"launch rod length", 0, true, 50, "m"};
inline constexpr FieldRange kBaseAltitudeRange{"base altitude", -500, true, 10000, "m"};
inline constexpr FieldRange kSeaLevelTemperatureRange{"sea level temperature", -50, true, 50, "°C"};
inline constexpr FieldRange kSeaLevelPressureRange{"sea level pressure", 800, true, 1100, "mbar"};

// The second method's back-tracking targets; 0 leaves a target unset.
inline constexpr FieldRange kTargetTimeRange{"target time", 0, true, 600, "s"};
inline constexpr FieldRange kTargetAltitudeRange{"target altitude", 0, true, 100000, "m"};

// `range` with its ends in another unit: `shown(low)` and `shown(high)` for a unit that grows with
// the model's (every unit here does), named `unit`.
template <typename Convert>
FieldRange range_in_unit(const FieldRange& range, Convert shown, const char* unit) {
    return {range.field, shown(range.low), range.low_included, shown(range.high), unit};
}

// "Stage 2 Cd must be more than 0 up to 10, not 0.": `name` is the field as the message names
// it, `range` in the unit of `value`. Empty when `value` is in range.
std::string value_problem(const std::string& name, const FieldRange& range, double value);

}  // namespace altiq
