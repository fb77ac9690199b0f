// Conversion factors and physical constants shared by the whole program. Each value is the one
// the program's documents use; do not replace them by "more exact" figures, printed results
// depend on them (the two methods even use different values of g and π).
#pragma once

#include <numbers>

namespace altiq {

inline constexpr double kFeetPerMetre = 3.28084;
inline constexpr double kKgPerOunce = 0.028349523;
inline constexpr double kKgPerPound = 0.453592368;
inline constexpr double kMetresPerInch = 0.0254;
inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr double kCentimetresPerInch = 2.54;
inline constexpr double kSquareCentimetresPerSquareInch = 6.4516;
inline constexpr double kKelvinAtZeroCelsius = 273.15;

// The rounded factors the second method's outputs print with: grams per ounce and newtons per
// pound of thrust.
inline constexpr double kGramsPerOunceRounded = 28.35;
inline constexpr double kNewtonsPerPoundRounded = 4.45;

// slug/ft³ to kg/m³ goes through g in ft/s², pounds per kg and m³ per ft³, one after another.
inline constexpr double kGravityFeet = 32.1725;
inline constexpr double kPoundsPerKg = 2.204623;
inline constexpr double kCubicMetresPerCubicFoot = 0.028317;

// π to double precision (the own method's drag) and to the 15 figures the second method's drag
// area and its stage report have always used.
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kKorvalinPi = 3.14159265358979;

inline constexpr double radians_from_degrees(double degrees) {
    return degrees * kPi / 180;
}

inline constexpr double degrees_from_radians(double radians) {
    return radians * 180 / kPi;
}

// Gravity, m/s²: the own method's, which is also the G the displays and reports divide by, and
// the second method's.
inline constexpr double kStandardGravity = 9.80621;
inline constexpr double kKorvalinGravity = 9.805;

}  // namespace altiq
