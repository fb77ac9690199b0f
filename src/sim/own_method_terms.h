// The own method's terms shared by its ascent and its descent: the air's density in SI units, the
// drag factor, the Mach drag rise and the three integration rules. Inline: each
// is called on every step, and each must compute exactly as the vertical flight always has.
#pragma once

#include "common/conversions.h"
#include "model/settings.h"
#include "sim/flight_path.h"

// The parts of a step, inlined wherever a step uses them: the own method's several kinds of step
// (the vertical flight, the path, the descent) each compile as a function of their own, and the
// compiler would otherwise keep a part shared by several of them out of line, at the cost of a
// call and of reloading the records from memory on every step.
#define ALTIQ_STEP_INLINE [[gnu::always_inline]] inline

namespace altiq {

// slug/ft³ to kg/m³, as the program has always converted it: multiplied and divided step by step
// from the left, not by one folded factor, whose rounding differs in the last bit.
inline double density_kg_m3(float slug_ft3) {
    return slug_ft3 * kGravityFeet / kPoundsPerKg / kCubicMetresPerCubicFoot;
}

// kg/m: drag = factor × speed².
inline double drag_factor(double density, double cd, double diameter) {
    return density * kPi * cd * diameter * diameter * 0.125;
}

// Drag rises linearly to twice its value from Mach 0.9 to 1.0 and falls back by Mach 1.2.
inline double mach_corrected(double k, double mach) {
    const double span = 1.0 - 0.8;
    if (mach < 0.9) return k;
    if (mach < 1.0) return 2 * k * (mach - 0.8) / span;
    if (mach < 1.2) return k * (2 - (mach - 1) / span);
    return k;
}

// One step of one component by the rule kRule: velocity from the acceleration `a`, then position
// from the velocity; the previous values move on.
template <int kRule>
ALTIQ_STEP_INLINE void integrate_by(double a, double dt, double& velocity, double& position,
                                    double& prev_velocity, double& prev_acceleration) {
    if constexpr (kRule == kTrapezoidalRule) {
        velocity += (a + prev_acceleration) * 0.5 * dt;
        position += (velocity + prev_velocity) * 0.5 * dt;
    } else if constexpr (kRule == kAdamsRule) {
        velocity += (1.5 * a - 0.5 * prev_acceleration) * dt;
        position += (1.5 * velocity - 0.5 * prev_velocity) * dt;
    } else {
        velocity += a * dt;
        position += velocity * dt;
    }
    prev_acceleration = a;
    prev_velocity = velocity;
}

// One step of one component by the Rectangular, Trapezoidal or Adams' rule.
ALTIQ_STEP_INLINE void integrate_component(double a, double dt, int rule, double& velocity,
                                           double& position, double& prev_velocity,
                                           double& prev_acceleration) {
    if (rule == kTrapezoidalRule) {
        integrate_by<kTrapezoidalRule>(a, dt, velocity, position, prev_velocity, prev_acceleration);
    } else if (rule == kAdamsRule) {
        integrate_by<kAdamsRule>(a, dt, velocity, position, prev_velocity, prev_acceleration);
    } else {
        integrate_by<kRectangularRule>(a, dt, velocity, position, prev_velocity, prev_acceleration);
    }
}

// One step of the path's three components by one rule, chosen once for all three.
template <int kRule>
ALTIQ_STEP_INLINE void integrate_path_by(FlightPath& p, const Vector3& a, double dt) {
    integrate_by<kRule>(a.x, dt, p.velocity.x, p.position.x, p.prev_velocity.x,
                        p.prev_acceleration.x);
    integrate_by<kRule>(a.y, dt, p.velocity.y, p.position.y, p.prev_velocity.y,
                        p.prev_acceleration.y);
    integrate_by<kRule>(a.z, dt, p.velocity.z, p.position.z, p.prev_velocity.z,
                        p.prev_acceleration.z);
}

ALTIQ_STEP_INLINE void integrate_path(FlightPath& p, const Vector3& a, double dt, int rule) {
    if (rule == kTrapezoidalRule) {
        integrate_path_by<kTrapezoidalRule>(p, a, dt);
    } else if (rule == kAdamsRule) {
        integrate_path_by<kAdamsRule>(p, a, dt);
    } else {
        integrate_path_by<kRectangularRule>(p, a, dt);
    }
}

}  // namespace altiq
