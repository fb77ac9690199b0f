// A dispersion: many flights of one rocket with normal variations of the wind, the drag, the
// mass, the motor's impulse, the rod's tilt and the recovery device's drag, and what their landing
// points and apogees say together. The variations of each flight come from the seed and the
// flight's number alone, so that the runs may go over any number of threads and give the same
// figures. Standard deviations in percent of the value or in degrees; positions in m.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/recovery_and_wind.h"

namespace altiq {

struct DispersionSigmas {
    double wind_speed_pct = 20;
    double wind_direction_deg = 15;
    double cd_pct = 5;
    double liftoff_mass_pct = 2;
    double impulse_pct = 3;  // the thrust curve scaled
    double rod_angle_deg = 1;
    double recovery_cd_pct = 5;

    friend bool operator==(const DispersionSigmas&, const DispersionSigmas&) = default;
};

inline constexpr int kDefaultDispersionFlights = 1000;
inline constexpr int kMaxDispersionFlights = 1'000'000;
inline constexpr double kMaxDispersionSeed = 9007199254740992.0;  // 2^53: every whole number exact

// The ranges the command line and the dialog refuse standard deviations outside.
inline constexpr RecoveryRange kSigmaPercentRange{"standard deviation", 0, true, 100, "%"};
inline constexpr RecoveryRange kSigmaDegreesRange{"standard deviation", 0, true, 90, "degrees"};

// One flight's variations: factors on the wind speed, the Cd, the lift-off mass, the impulse and
// the recovery Cd, and degrees added to the wind's direction and the rod's angle.
struct DispersionDraw {
    double wind_speed_factor = 1;
    double wind_direction_deg = 0;
    double cd_factor = 1;
    double liftoff_mass_factor = 1;
    double impulse_factor = 1;
    double rod_angle_deg = 0;
    double recovery_cd_factor = 1;
};

// The variations of flight `index` for `seed`; all factors exactly 1 and all angles exactly 0
// where the standard deviation is 0.
DispersionDraw dispersion_draw(std::uint64_t seed, int index, const DispersionSigmas& sigmas);

struct DispersionFlight {
    bool landed = false;
    double x = 0;       // m east
    double y = 0;       // m north
    double apogee = 0;  // m
    bool deployed = false;
    double deploy_velocity = 0;   // m/s
    double landing_velocity = 0;  // m/s down
    bool beyond_field = false;
};

struct DispersionEllipse {
    double semi_major = 0;  // m
    double semi_minor = 0;  // m
};

struct DispersionSummary {
    int flights = 0;
    int landed = 0;
    double mean_x = 0, mean_y = 0;                // m, of the landed flights
    std::array<DispersionEllipse, 3> ellipses{};  // 1σ, 2σ, 3σ
    double orientation_deg = 0;  // the major axis, degrees clockwise from north, 0 to 180
    double apogee_mean = 0, apogee_sigma = 0, apogee_min = 0, apogee_max = 0;  // m
    bool any_deployed = false;
    double max_deploy_velocity = 0;  // m/s
    double beyond_field_share = 0;   // 0 to 1 of all flights
    double hard_landing_share = 0;   // 0 to 1 of all flights
};

inline constexpr double kHardLandingSpeed = 6;      // m/s
inline constexpr double kFastDeploymentSpeed = 20;  // m/s

DispersionSummary summarise_dispersion(const std::vector<DispersionFlight>& flights);

}  // namespace altiq
