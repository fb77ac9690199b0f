/*
 * Steps a rocket down to the ground from the moment its device opens, or from where the ascent
 * ended when none does. The functions share `own.path`: begin_path resets it, the ascent or the
 * vertical record fills in the moments a device may open at, begin_descent picks one and goes back
 * to it, and descent_step is repeated until it returns false. That order matters, since begin_path
 * wipes the moments begin_descent reads. The force calculation may overwrite `own.atmosphere` as
 * it goes. Phase landed means that stepping has ended; results.landed tells whether the ground was
 * reached.
 */
#include "sim/flight_descent.h"

#include <algorithm>
#include <cmath>

#include "common/conversions.h"
#include "model/rocket.h"
#include "sim/atmosphere.h"
#include "sim/own_method_terms.h"

namespace altiq {

namespace {

constexpr double kGravity = kStandardGravity;
constexpr double kRateHeight = 100;  // m above the site where the descent rate is given

// The device's opening: at apogee, at the user's own delay, or at the motor's delay that runs out
// nearest apogee. Nullptr when none of them was reached before the record ended, and when it
// waits for an ejection charge the top motor, plugged, does not have.
const PathMoment* opening_moment(const FlightPath& p, const FlightResults& r, bool plugged) {
    const RecoveryAndWind& c = p.conditions;
    const PathMoment* moment = nullptr;
    // Tested before the plugged motor, because an opening at apogee needs no ejection charge.
    if (c.deploy == DeployAt::apogee) {
        moment = &p.at_apogee;
    } else if (plugged) {
        return nullptr;
    } else if (c.delay) {
        moment = &p.at_chosen_delay;
    } else {
        for (const PathMoment& m : p.at_delay) {
            if (!m.taken) continue;
            // With apogee at 8.0 s and delays ending at 6.5 s and 9.0 s, the gaps are 1.5 s and
            // 1.0 s, so the second wins. On a tie the earlier entry stays.
            if (moment == nullptr ||
                std::fabs(m.time - r.apogee_time) < std::fabs(moment->time - r.apogee_time)) {
                moment = &m;
            }
        }
    }
    return moment != nullptr && moment->taken ? moment : nullptr;
}

struct DescentForce {
    Vector3 acceleration;  // m/s²
    double mach = 0;       // negative descending
    double air_speed = 0;  // m/s
};

ALTIQ_STEP_INLINE DescentForce descent_force(const FlightPath& p, const OwnMethodRecords& own) {
    const Vector3 air = air_velocity(p);
    const double speed = length_of(air);
    // The sign follows the vertical air velocity, so Mach comes out negative on the way down under
    // either air model.
    const double signed_speed = air.z < 0 ? -speed : speed;
    double density = kConstantAirDensity;
    double mach = signed_speed / kConstantAirSoundSpeed;
    if (own.environment.model != kConstantAirModel) {
        compute_flight_air(
            static_cast<float>((own.environment.base_altitude + p.position.z) * kFeetPerMetre),
            static_cast<float>(signed_speed * kFeetPerMetre), own.atmosphere);
        density = density_kg_m3(own.atmosphere.density);
        mach = own.atmosphere.mach;
    }
    const double k =
        has_device(p.device)
            ? 0.5 * density * p.device.cd * p.device_area
            : mach_corrected(drag_factor(density, p.body_cd, p.reference_diameter), mach);
    // Drag is k·speed² against the air velocity; multiplying each component by k·speed/mass gives
    // that without normalising the vector. With k = 0.5, speed 10 m/s straight down and 2 kg, ks
    // is 2.5 and the drag adds 25 m/s² upward, before gravity.
    const double ks = k * speed / p.mass;
    return {{-ks * air.x, -ks * air.y, -ks * air.z - kGravity}, mach, speed};
}

// Acceleration along the path, with the sign flipped in descent so that it keeps the vertical
// flight's sense: falling at 10 m/s with 2 m/s² upward gives +2, a slowing fall. At rest there is
// no direction to project on, so the vertical component stands in.
double along_path(const Vector3& a, const Vector3& v) {
    const double speed = length_of(v);
    if (!(speed > 0)) return a.z;
    const double sign = v.z < 0 ? -1.0 : 1.0;
    return sign * dot(a, v) / speed;
}

void add_sample(FlightPath& p, double mach) {
    if (!p.record_samples) return;
    p.samples.push_back({p.time, p.position, p.velocity, along_path(p.acceleration, p.velocity),
                         p.mass, has_device(p.device) ? p.device.cd : p.body_cd, mach, p.stage});
}

void finish_landing(FlightPath& p, double mach) {
    DescentResults& d = p.results;
    d.landed = true;
    d.landing_time = p.time;
    d.landing_x = p.position.x;
    d.landing_y = p.position.y;
    d.landing_distance = std::hypot(p.position.x, p.position.y);
    // x before y measures the angle from the +y axis towards +x; a landing at x = -1, y = 0 gives
    // -90, reported as 270. A landing on the launch point has no direction and reports 0.
    double bearing = degrees_from_radians(std::atan2(p.position.x, p.position.y));
    if (bearing < 0) bearing += 360;
    d.landing_bearing = d.landing_distance > 0 ? bearing : 0;
    // Called with the landing position in place, so that the touchdown counts before the root is
    // taken.
    note_drift(p);
    d.max_drift = std::sqrt(p.max_drift_squared);
    p.phase = PathPhase::landed;
    add_sample(p, mach);
}

}  // namespace

void begin_path(FlightPath& p, const RecoveryAndWind& conditions) {
    const bool record = p.record_samples;
    // The sample buffer is carried across the reset to reuse its storage. `conditions` is read
    // after the reset, so it must not refer to the path's own copy.
    std::vector<DescentSample> samples = std::move(p.samples);
    samples.clear();
    p = FlightPath{};
    p.record_samples = record;
    p.samples = std::move(samples);
    p.phase = PathPhase::ascent;
    p.conditions = conditions;
    p.wind_reference = reference_wind(conditions);
    p.uniform_wind = wind_is_uniform(p.wind_reference, conditions.wind_exponent);
    p.rod_axis = rod_axis(conditions.rod_angle, conditions.rod_azimuth);
    p.body_axis = p.rod_axis;
}

void begin_descent(const OwnMethodRecords& own) {
    FlightPath& p = own.path;
    const FlightState& f = own.flight;
    DescentResults& d = p.results;
    d = DescentResults{};
    d.apogee_position = p.at_apogee.position;
    p.body_cd = own.rocket.current_cd;
    p.reference_diameter = f.reference_diameter;
    p.stage = f.current_stage + 1;
    p.time = f.flight_time;
    p.mass = f.mass;
    p.device = {};
    p.device_area = 0;
    if (has_device(p.conditions.first)) {
        // The top stage's motor, read from the rocket: the flight state's current motor is the
        // own method's alone.
        const Motor* top = find_motor_record(own.motors, top_stage(own.rocket).core_motor);
        const bool plugged = top != nullptr && top->plugged;
        if (const PathMoment* opening = opening_moment(p, own.results, plugged)) {
            // Goes back from the record's end to the opening: if the record ran to 14 s and the
            // device opens at 8 s, the descent starts at 8 s with that moment's position, velocity
            // and mass. Without an opening, the position and velocity already in the path stand.
            p.time = opening->time;
            p.position = opening->position;
            p.velocity = opening->velocity;
            p.mass = opening->mass;
            p.device = p.conditions.first;
            p.device_area = device_area(p.device);
            d.deployed = true;
            d.deploy_time = p.time;
            d.deploy_altitude = p.position.z;
            // Speed through the air, not over the ground; it needs the opening's velocity set
            // above.
            d.deploy_velocity = length_of(air_velocity(p));
        }
    }
    p.ascent_end_time = p.time;
    p.descent_steps = 0;
    p.settled = false;
    if (p.record_samples) p.samples.clear();
    if (!(p.mass > 0)) {
        // Nothing to carry down: the launch checks refuse such a rocket, so only a bad record.
        p.results.step_limit_reached = true;
        // Returning here keeps the zero mass out of the force's division; results.landed stays
        // false.
        p.phase = PathPhase::landed;
        return;
    }
    const DescentForce force = descent_force(p, own);
    p.acceleration = force.acceleration;
    // Restarts the integrator's previous values from this state, so that the ascent's last step
    // does not carry over into the descent.
    p.prev_acceleration = force.acceleration;
    p.prev_velocity = p.velocity;
    if (p.position.z <= 0) {
        // The record ended on the ground: back along the last step's velocity to z = 0.
        if (p.velocity.z < 0) {
            // Both figures are negative, so `back` is positive: z = -0.5 m at -50 m/s goes back
            // 0.01 s.
            const double back = p.position.z / p.velocity.z;
            p.time -= back;
            p.position = {p.position.x - p.velocity.x * back, p.position.y - p.velocity.y * back,
                          0};
        }
        d.landing_velocity = -p.velocity.z;
        finish_landing(p, force.mach);
        return;
    }
    p.phase = PathPhase::descent;
    add_sample(p, force.mach);
}

bool descent_step(const OwnMethodRecords& own) {
    FlightPath& p = own.path;
    DescentResults& d = p.results;
    const RecoveryAndWind& c = p.conditions;
    const DescentForce force = descent_force(p, own);
    const Vector3 a = force.acceleration;
    p.acceleration = a;
    const Vector3 before = p.position;
    const Vector3 velocity_before = p.velocity;
    const int rule = own.settings.integration;
    const double dt = p.settled ? kSettledStepFactor * kDescentTimeStep : kDescentTimeStep;
    integrate_path(p, a, dt, rule);
    p.time += dt;
    // Counted in short steps even when a long one is taken, so that the sampling marks and the
    // step limit keep their meaning in time.
    p.descent_steps += p.settled ? kSettledStepFactor : 1;

    // One infinite or NaN term makes the whole sum non-finite, so a single test covers them. The
    // last good position and velocity are put back.
    if (!std::isfinite(p.position.x + p.position.y + p.position.z + p.velocity.z)) {
        p.position = before;
        p.velocity = velocity_before;
        d.step_limit_reached = true;
        p.phase = PathPhase::landed;
        return false;
    }
    if (!d.rate_100m_known && before.z > kRateHeight && p.position.z <= kRateHeight) {
        // Falling from 100.03 m to 99.98 m gives 0.03 / 0.05 = 0.6, so the rate is read 60% of the
        // way through the step. A descent that starts at or below 100 m leaves it unknown.
        const double fraction = (before.z - kRateHeight) / (before.z - p.position.z);
        d.rate_100m_known = true;
        d.descent_rate_100m = -interpolated(velocity_before.z, p.velocity.z, fraction);
    }
    if (p.position.z <= 0) {
        // The height before the step is above zero, as a path at or below ground has already
        // ended, so the divisor is positive. The time already includes the full step: a fraction
        // of 0.6 takes back 0.4 of dt.
        const double fraction = before.z / (before.z - p.position.z);
        p.time += (fraction - 1) * dt;
        p.position = {interpolated(before.x, p.position.x, fraction),
                      interpolated(before.y, p.position.y, fraction), 0};
        p.velocity = {interpolated(velocity_before.x, p.velocity.x, fraction),
                      interpolated(velocity_before.y, p.velocity.y, fraction),
                      interpolated(velocity_before.z, p.velocity.z, fraction)};
        d.landing_velocity = -p.velocity.z;
        finish_landing(p, force.mach);
        return false;
    }
    note_drift(p);
    bool event = false;
    // Does not depend on the first device having opened. The main replaces it in the drag instead
    // of adding to it, from the next step on; a descent that starts below the main altitude opens
    // it in the first step that ends moving down.
    if (has_device(c.main) && !d.main_deployed && p.velocity.z < 0 &&
        p.position.z <= c.main_altitude) {
        p.device = c.main;
        p.device_area = device_area(p.device);
        d.main_deployed = true;
        d.main_time = p.time;
        d.main_altitude = p.position.z;
        d.main_velocity = length_of(air_velocity(p));
        event = true;
    }
    if (event || p.descent_steps % kDescentStepsPerSample == 0) add_sample(p, force.mach);
    // Settled: under the last device it will use, the acceleration all but gone; the long steps
    // start on a 50 ms mark so that every other one lands on a sample's time.
    if (!p.settled && has_device(p.device) && (!has_device(c.main) || d.main_deployed) &&
        p.descent_steps % kSettledStepFactor == 0 &&
        a.x * a.x + a.y * a.y + a.z * a.z < kSettledAcceleration * kSettledAcceleration) {
        // Nothing in the stepping clears this again, hence the wait for the main, whose opening
        // brings a large acceleration back.
        p.settled = true;
    }
    if (p.descent_steps >= kDescentStepLimit) {
        d.step_limit_reached = true;
        p.phase = PathPhase::landed;
        return false;
    }
    return true;
}

void descend_from_vertical_record(const OwnMethodRecords& own) {
    FlightPath& p = own.path;
    if (!flies_a_path(own.conditions)) {
        p.phase = PathPhase::off;
        return;
    }
    begin_path(p, own.conditions);
    const FlightState& f = own.flight;
    const FlightResults& r = own.results;
    const FlightHistory& h = own.history;
    // Every opening comes after the top stage's burnout: its mass is the record's last.
    const auto moment = [&f](double time, double altitude_ft, double velocity_ft) {
        PathMoment m;
        m.taken = true;
        m.time = time;
        m.position = {0, 0, altitude_ft / kFeetPerMetre};
        m.velocity = {0, 0, velocity_ft / kFeetPerMetre};
        m.mass = f.mass;
        return m;
    };
    // Converted to feet because the helper takes the record's units and converts back to metres.
    const PathMoment end =
        moment(f.flight_time, f.altitude * kFeetPerMetre, f.velocity * kFeetPerMetre);
    // Without an apogee the moment stays untaken, and a device set for apogee does not open.
    if (r.apogee_time > 0) p.at_apogee = moment(r.apogee_time, r.apogee_altitude_ft, 0);
    bool any_delay = false;
    for (size_t i = 0; i < kDelayEvents; ++i) {
        if (!(r.delay_time[i] > 0)) continue;
        p.at_delay[i] = moment(r.delay_time[i], r.delay_altitude_ft[i], r.delay_velocity_ft[i]);
        any_delay = true;
    }
    // Gives the search for the nearest delay one candidate, so that the device opens at the
    // record's end.
    if (!any_delay) p.at_delay[0] = end;
    if (own.conditions.delay) {
        // Stays in force when the top stage has no burnout time or the history ends before the
        // delay does.
        p.at_chosen_delay = end;
        const double burnout = r.burnout_time[static_cast<size_t>(stages_in_use(own.rocket) - 1)];
        const double t = burnout + *own.conditions.delay;
        const int n = samples_in_history(h);
        for (int i = 1; burnout > 0 && i < n; ++i) {
            const auto k = static_cast<size_t>(i);
            if (h.time[k] < t) continue;
            const double span = h.time[k] - h.time[k - 1];
            // Samples at 5.0 s and 5.1 s with t = 5.075 s give w = 0.75, three quarters of the way
            // to the later one. Two samples at the same time would divide by zero, so the later is
            // taken whole.
            const double w = span > 0 ? (t - h.time[k - 1]) / span : 1;
            p.at_chosen_delay = moment(t, interpolated(h.altitude_ft[k - 1], h.altitude_ft[k], w),
                                       interpolated(h.velocity_ft[k - 1], h.velocity_ft[k], w));
            break;
        }
    }
    // begin_descent takes time and mass from the flight state but position and velocity from the
    // path, so these must be set first.
    p.position = end.position;
    p.velocity = end.velocity;
    const AtmosphereState air = own.atmosphere;
    begin_descent(own);
    while (p.phase == PathPhase::descent && descent_step(own)) {
    }
    own.atmosphere = air;
}

}  // namespace altiq
