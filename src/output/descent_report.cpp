#include "output/descent_report.h"

#include "common/conversions.h"
#include "common/text_format.h"
#include "guide/dispersion.h"

namespace altiq {

std::vector<std::string> descent_warnings(const DescentResults& d, const RecoveryAndWind& c) {
    std::vector<std::string> lines;
    if (d.deployed && d.deploy_velocity > kFastDeploymentSpeed) {
        lines.push_back(
            format("the recovery opens at %.1f m/s, faster than 20 m/s: a zipper or a "
                   "torn canopy",
                   d.deploy_velocity));
    }
    if (d.main_deployed && d.main_velocity > kFastDeploymentSpeed) {
        lines.push_back(
            format("the main opens at %.1f m/s, faster than 20 m/s: a zipper or a "
                   "torn canopy",
                   d.main_velocity));
    }
    if (d.landed && d.landing_velocity > kHardLandingSpeed) {
        lines.push_back(
            format("the rocket lands at %.1f m/s, faster than 6 m/s", d.landing_velocity));
    }
    if (d.landed && c.field_radius && d.landing_distance > *c.field_radius) {
        lines.push_back(
            format("the rocket lands %.1f m from the rod, beyond the field radius of "
                   "%.1f m",
                   d.landing_distance, *c.field_radius));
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
    const double degrees = path.max_angle_of_attack * 180 / kPi;
    if (!path.attitude.active || !(degrees > kCrookedFlightAngle)) return {};
    return format(
        "the rocket does not fly straight: its angle of attack reaches %.0f degrees before "
        "apogee",
        degrees);
}

}  // namespace altiq
