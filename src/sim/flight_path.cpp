/*
 * Turns tilt and compass bearings into east, north, up vectors and scales the reference wind with
 * height.
 */
#include "sim/flight_path.h"

#include <cmath>

#include "common/conversions.h"

namespace altiq {

namespace {

constexpr double kReferenceHeight = 10;  // m, where the wind speed is given

}  // namespace

Vector3 rod_axis(double angle_deg, double azimuth_deg) {
    if (angle_deg == 0) return {0, 0, 1};
    const double tilt = radians_from_degrees(angle_deg);
    const double azimuth = radians_from_degrees(azimuth_deg);
    return {std::sin(tilt) * std::sin(azimuth), std::sin(tilt) * std::cos(azimuth), std::cos(tilt)};
}

Vector3 reference_wind(const RecoveryAndWind& c) {
    if (c.wind_speed == 0) return {};
    // The air moves toward the bearing opposite the one it blows from.
    const double from = radians_from_degrees(c.wind_from);
    // Wind from 270° at 5 m/s has a sine of -1, so x is +5: the air moves east.
    return {-c.wind_speed * std::sin(from), -c.wind_speed * std::cos(from), 0};
}

bool wind_is_uniform(const Vector3& reference, double exponent) {
    return exponent == 0 || (reference.x == 0 && reference.y == 0);
}

Vector3 sheared_wind(const FlightPath& path, double z) {
    const Vector3& w = path.wind_reference;
    const double exponent = path.conditions.wind_exponent;
    if (wind_is_uniform(w, exponent)) return w;
    // The clamp keeps a negative height from giving pow a negative base, which is NaN for a
    // fractional exponent. With exponent 0.5, 40 m gives a share of 2.
    const double share = std::pow(std::max(z, 0.0) / kReferenceHeight, exponent);
    return {w.x * share, w.y * share, 0};
}

}  // namespace altiq
