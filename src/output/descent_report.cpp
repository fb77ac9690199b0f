#include "output/descent_report.h"

#include "common/conversions.h"
#include "common/text_format.h"
#include "guide/dispersion.h"

namespace altiq {

WarningUnits si_warning_units() {
    return {[](double v) { return format("%.1f m/s", v); },
            [](double v) { return format("%.0f m/s", v); },
            [](double v) { return format("%.1f m", v); }};
}

std::vector<std::string> descent_warnings(const DescentResults& d, const RecoveryAndWind& c,
                                          const WarningUnits& units) {
    std::vector<std::string> lines;
    const auto fast_opening = [&](const char* device, double speed) {
        lines.push_back(format("the %s opens at %s, faster than %s: a zipper or a torn canopy",
                               device, units.speed(speed).c_str(),
                               units.limit(kFastDeploymentSpeed).c_str()));
    };
    if (d.deployed && d.deploy_velocity > kFastDeploymentSpeed) {
        fast_opening("recovery", d.deploy_velocity);
    }
    if (d.main_deployed && d.main_velocity > kFastDeploymentSpeed) {
        fast_opening("main", d.main_velocity);
    }
    if (d.landed && d.landing_velocity > kHardLandingSpeed) {
        lines.push_back(format("the rocket lands at %s, faster than %s",
                               units.speed(d.landing_velocity).c_str(),
                               units.limit(kHardLandingSpeed).c_str()));
    }
    if (d.landed && c.field_radius && d.landing_distance > *c.field_radius) {
        lines.push_back(format("the rocket lands %s from the rod, beyond the field radius of %s",
                               units.length(d.landing_distance).c_str(),
                               units.length(*c.field_radius).c_str()));
    }
    if (d.step_limit_reached) {
        lines.push_back("the descent did not reach the ground within the step limit");
    }
    return lines;
}

bool point_mass_note_applies(const RecoveryAndWind& c, const FlightPath& path) {
    return c.wind_speed > 0 && !path.attitude.active;
}

std::string crooked_flight_warning(const FlightPath& path) {
    const double degrees = degrees_from_radians(path.max_angle_of_attack);
    if (!path.attitude.active || !(degrees > kCrookedFlightAngle)) return {};
    return format(
        "the rocket does not fly straight: its angle of attack reaches %.0f degrees before "
        "apogee",
        degrees);
}

}  // namespace altiq
