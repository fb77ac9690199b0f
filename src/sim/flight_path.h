// The own method's flight in three dimensions, for a tilted rod, wind or recovery: x east, y north,
// z up from the foot of the rod (m, m/s, m/s²). The ascent is stepped by the own integrator with
// its 1 ms step and its integration rule; the path record holds the vectors, the states at the
// moments a device could open, and the descent under the device (10 ms steps: the motion there is
// slow and smooth; 50 ms once its rate has settled) down to the ground with its figures. Without
// wind and with a vertical rod the ascent's every figure is the vertical flight's to the last bit.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "model/recovery_and_wind.h"
#include "sim/flight_attitude.h"
#include "sim/flight_records.h"

namespace altiq {

struct Vector3 {
    double x = 0, y = 0, z = 0;
};

// Where a device may open: the state at the moment, taken during the ascent.
struct PathMoment {
    bool taken = false;
    double time = 0;  // s
    Vector3 position;
    Vector3 velocity;
    double mass = 0;  // kg
};

// One sample of the descent, every 100 ms and at each event.
struct DescentSample {
    double time = 0;  // s
    Vector3 position;
    Vector3 velocity;
    double acceleration = 0;  // m/s², along the path
    double mass = 0;          // kg
    double cd = 0;            // of the device in use, else the body's
    double mach = 0;          // as the own method computes it: negative descending
    int stage = 1;            // 1-based lowest attached stage
};

// What the descent did; each "_known" says whether the event happened.
struct DescentResults {
    bool deployed = false;
    double deploy_time = 0;      // s
    double deploy_altitude = 0;  // m above the site
    double deploy_velocity = 0;  // m/s, air-relative, at opening
    bool main_deployed = false;
    double main_time = 0;
    double main_altitude = 0;
    double main_velocity = 0;
    bool rate_100m_known = false;
    double descent_rate_100m = 0;  // m/s down, when passing 100 m above the site
    bool landed = false;
    double landing_time = 0;      // s
    double landing_velocity = 0;  // m/s down at touchdown
    double landing_x = 0;         // m east
    double landing_y = 0;         // m north
    double landing_distance = 0;  // m from the rod
    double landing_bearing = 0;   // degrees clockwise from north, seen from the rod
    double max_drift = 0;         // m, the largest horizontal distance from the rod in the flight
    Vector3 apogee_position;      // m
    bool step_limit_reached = false;  // the descent never reached the ground
};

inline constexpr double kDescentTimeStep = 0.01;     // s
inline constexpr int kDescentStepsPerSample = 10;    // 100 ms
inline constexpr int kDescentStepLimit = 1'000'000;  // 10,000 s of descent
// Once the descent under its last device has settled at its rate, the motion is steady and a
// step of five 10 ms steps follows it as closely; the samples keep their 100 ms.
inline constexpr int kSettledStepFactor = 5;
inline constexpr double kSettledAcceleration = 0.02;  // m/s², below which the descent is settled

enum class PathPhase { off, ascent, descent, landed };

// Which step the own method takes, decided once at launch: the vertical flight, the path of a
// point mass or the path of a rocket whose attitude turns, each with the constant-rate mass model
// or another one.
enum class StepKind {
    vertical,
    vertical_by_model,
    path,
    path_by_model,
    turning_path,
    turning_path_by_model
};

// The impulse of each motor's curve as the own method's steps sample it, for burning propellant
// in proportion to the impulse delivered: the catalogue's total can differ from its curve's.
struct CurveImpulse {
    int motor = -1;
    double impulse = 0;  // N·s
};
inline constexpr int kCurveImpulses = 18;  // three stages of a core and five groups

// The integration state: the vector copies of the own method's velocity, position and
// acceleration and their previous values for the Trapezoidal and Adams rules.
struct FlightPath {
    PathPhase phase = PathPhase::off;
    StepKind step_kind = StepKind::vertical;
    std::array<CurveImpulse, kCurveImpulses> curve_impulses{};  // set at launch by the mass model
    RecoveryAndWind conditions;                                 // as at launch
    Vector3 wind_reference;    // m/s, the air's velocity at the reference height
    bool uniform_wind = true;  // the same wind at every height (no exponent, or no wind)
    Vector3 rod_axis{0, 0, 1};
    Vector3 position;
    Vector3 velocity;
    Vector3 acceleration;
    Vector3 prev_velocity;
    Vector3 prev_acceleration;
    Vector3 body_axis{0, 0, 1};  // where thrust points
    // A rocket with components turns under its aerodynamic moment (see sim/flight_attitude.h).
    FlightAttitude attitude;
    Vector3 angular_velocity;        // rad/s, square to the axis
    double least_angle_cosine = 1;   // of the angle of attack at the CG: the smallest above the rod
                                     // before apogee
    double max_angle_of_attack = 0;  // rad, its angle
    bool on_rod = true;
    double max_drift_squared = 0;
    std::array<PathMoment, kDelayEvents> at_delay{};
    PathMoment at_apogee;
    PathMoment at_chosen_delay;  // the user's own delay
    // Ascent sample positions, parallel to the history.
    std::array<double, kHistoryCapacity> sample_x{};
    std::array<double, kHistoryCapacity> sample_y{};
    bool record_samples = true;  // false: the descent keeps no samples (many flights in a row)
    // Descent.
    double time = 0;  // s
    double mass = 0;  // kg
    double body_cd = 0;
    double reference_diameter = 0;  // m
    int stage = 1;
    RecoveryDevice device;   // in use
    double device_area = 0;  // m², the device's drag area (device_area), set with it
    int descent_steps = 0;   // counted in 10 ms steps
    bool settled = false;    // steps of kSettledStepFactor × 10 ms
    double ascent_end_time =
        0;  // s: where the vertical record ends and the descent's samples go on
    std::vector<DescentSample> samples;
    DescentResults results;
};

// The rod's axis for a tilt (degrees from vertical) toward an azimuth (degrees from north).
Vector3 rod_axis(double angle_deg, double azimuth_deg);

// The air's velocity at the reference height of 10 m: the wind speed toward the bearing opposite
// the one it blows from, m/s, horizontal.
Vector3 reference_wind(const RecoveryAndWind& conditions);

// True when the wind is the same at every height: no height exponent, or no wind.
bool wind_is_uniform(const Vector3& reference, double exponent);

// The wind at height z (m above the site) by the power law from the reference wind, for a path
// whose wind changes with height.
Vector3 sheared_wind(const FlightPath& path, double z);

// The wind at height z (m above the site) on the path, by the power law from the reference wind.
// Inline: every step of the ascent and the descent asks, and most winds are the same at every
// height.
inline Vector3 wind_at(const FlightPath& path, double z) {
    if (path.uniform_wind) return path.wind_reference;
    return sheared_wind(path, z);
}

// The air-relative velocity at the path's present state.
inline Vector3 air_velocity(const FlightPath& path) {
    const Vector3 w = wind_at(path, path.position.z);
    return {path.velocity.x - w.x, path.velocity.y - w.y, path.velocity.z - w.z};
}

inline double length_of(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

inline Vector3 plus(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline Vector3 minus(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline Vector3 scaled(const Vector3& v, double s) {
    return {v.x * s, v.y * s, v.z * s};
}

inline double dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vector3 cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The largest drift from the rod so far, as its square, taken up to the present position.
inline void note_drift(FlightPath& p) {
    p.max_drift_squared =
        std::max(p.max_drift_squared, p.position.x * p.position.x + p.position.y * p.position.y);
}

// The value `fraction` of the way from `from` to `to`.
inline double interpolated(double from, double to, double fraction) {
    return from + (to - from) * fraction;
}

}  // namespace altiq
