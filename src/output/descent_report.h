// The words a flight on a path ends with: its warnings (a fast deployment, a hard landing, a
// landing beyond the field) and the note on the point-mass rule, each one line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/recovery_and_wind.h"
#include "sim/flight_path.h"

namespace altiq {

inline constexpr const char* kDescentCaption = "Recovery";

inline constexpr const char* kPointMassNote =
    "the rocket flies as a point mass whose axis follows the air-relative velocity at once: this "
    "simple rule turns it into the wind faster than a real rocket (it lands up to half the "
    "distance closer to the rod)";

inline constexpr const char* kVerticalAscentNote =
    "the second method's ascent is vertical and closed-form, without drift: the rod tilt is not "
    "flown, and the descent, with the wind, runs from its ejection state";

// How the warnings write their figures (metres and m/s in). The default writes SI, as altiq-fly
// prints them; the window and the page write the settings' units.
struct WarningUnits {
    std::function<std::string(double)> speed;   // a flown speed
    std::function<std::string(double)> limit;   // a limit the speed went beyond
    std::function<std::string(double)> length;  // a distance
};
WarningUnits si_warning_units();

std::vector<std::string> descent_warnings(const DescentResults& descent,
                                          const RecoveryAndWind& conditions,
                                          const WarningUnits& units = si_warning_units());

// True when the point-mass note applies: a rocket without components turned in a wind above the
// rod (one with components turns under its aerodynamic moment instead).
bool point_mass_note_applies(const RecoveryAndWind& conditions, const FlightPath& path);

// The angle of attack above which a rocket with components is said not to fly straight.
inline constexpr double kCrookedFlightAngle = 30;  // degrees

// For a rocket with components whose angle of attack grew beyond kCrookedFlightAngle before
// apogee: the line saying so; else empty.
std::string crooked_flight_warning(const FlightPath& path);

}  // namespace altiq
