// One step of a rocket with components above the rod: its axis and angular velocity turn under
// the aerodynamic moment (see sim/flight_attitude.h). Inline, as the step's other terms are: it
// runs every step of such a climb.
#pragma once

#include <algorithm>
#include <cmath>

#include "common/conversions.h"
#include "sim/flight_path.h"
#include "sim/own_method_terms.h"

namespace altiq {

namespace turning_terms {

// 1/|v| for a v whose length is close to 1. A step turns the axis by a small angle, so |v|² = 1 + e
// with a tiny e, and the series of 1/√(1 + e) to e³ gives the inverse to rounding (its first
// neglected term, 35/128 e⁴, is below a quarter of the last bit while |e| < 1e-4) without the
// square root and division, which would lie on the step's longest chain of dependent operations.
// The series is summed as (1 − e/2) + e²(3/8 − 5/16 e), whose two halves are worked out side by
// side.
inline double inverse_length(const Vector3& v) {
    const double squared = dot(v, v);
    const double e = squared - 1;
    if (std::abs(e) < 1e-4) [[likely]] {
        return (1 - 0.5 * e) + (e * e) * (0.375 - 0.3125 * e);
    }
    return 1 / std::sqrt(squared);
}

}  // namespace turning_terms

// What a step above the rod hands the turning: the air-relative velocity and its length (m/s),
// the air's density (kg/m³), the axial drag factor (kg/m, Mach corrected), the thrust (N, along
// the axis) and the mass (kg).
struct TurningInputs {
    Vector3 air;
    double air_speed = 0;
    double density = 0;
    double drag_factor = 0;
    double thrust = 0;
    double mass = 0;
};

// One step (dt s) of a rocket with components above the rod, flying as the stack `stack`: turns
// the path's axis and angular velocity under the aerodynamic moment and returns the acceleration
// (m/s²) from thrust, axial drag, the surfaces' normal forces and weight.
ALTIQ_STEP_INLINE Vector3 turn_under_moments(FlightPath& p, const StackAttitude& stack,
                                             const TurningInputs& in, double dt) {
    // The propellant burnt so far, as a share of the stack's load: the CG and inertia move with it.
    // Burnt out (most of the climb), the share is 1 and the burnt-out figures follow directly.
    double cg = 0, inertia = 0;
    if (in.mass <= stack.burnout_mass) {
        cg = stack.loaded_cg + (stack.burnout_cg - stack.loaded_cg);
        inertia = stack.loaded_inertia + (stack.burnout_inertia - stack.loaded_inertia);
    } else {
        const double load = stack.loaded_mass - stack.burnout_mass;
        const double burnt =
            load > 0 ? std::clamp((stack.loaded_mass - in.mass) / load, 0.0, 1.0) : 0.0;
        cg = interpolated(stack.loaded_cg, stack.burnout_cg, burnt);
        inertia = interpolated(stack.loaded_inertia, stack.burnout_inertia, burnt);
    }

    // A surface whose CP lies `arm` m ahead of the CG (r = arm·axis) meets the air at
    // v + ω × r = v + arm·s with s = ω × axis, square to the axis: its crossflow is the CG's
    // crossflow c plus arm·s and its speed² is |v|² + arm·(2 c·s + arm |s|²), where c·s = v·s as s
    // is square to the axis. Its normal force q·S·CNα·sin α = ½ρS·CNα·|v_local|·|v⊥| points
    // against the crossflow, so the forces add up to −½ρS (A c + B s) and their moments r × F to
    // axis × −½ρS (B c + C s), with A, B and C the sums of CNα·|v_local| times 1, arm and arm².
    const Vector3 axis = p.body_axis;
    const Vector3 swing = cross(p.angular_velocity, axis);
    const Vector3 crossflow = minus(in.air, scaled(axis, dot(in.air, axis)));
    const double cs2 = 2 * dot(in.air, swing);
    const double ss = dot(swing, swing);
    const double v2 = dot(in.air, in.air);
    double sum_a = 0, sum_b = 0, sum_c = 0;
    for (int i = 0; i < stack.surface_count; ++i) {
        const AttitudeSurface& s = stack.surfaces[static_cast<size_t>(i)];
        const double arm = cg - s.cp;
        const double weight = s.cna * std::sqrt(std::max(v2 + arm * (cs2 + arm * ss), 0.0));
        sum_a += weight;
        sum_b += weight * arm;
        sum_c += weight * arm * arm;
    }
    const double h = -0.5 * in.density * stack.reference_area;

    const double thrust = p.velocity.z < 0 ? 0 : in.thrust;
    const double ks = in.drag_factor * in.air_speed;
    const double per_kg = 1 / in.mass;
    const double ha = h * sum_a, hb = h * sum_b;
    const Vector3 normal_force = plus(scaled(crossflow, ha), scaled(swing, hb));
    const Vector3 a{(thrust * axis.x - ks * in.air.x + normal_force.x) * per_kg,
                    (thrust * axis.y - ks * in.air.y + normal_force.y) * per_kg,
                    (thrust * axis.z - ks * in.air.z + normal_force.z) * per_kg - kStandardGravity};

    // The turning, with no roll. The moment M = axis × F (F = hb c + hc s, square to the axis,
    // with hb = h B and hc = h C) changes the angular velocity by M dt/I, and the axis then moves
    // at (ω + M dt/I) × axis = s + F dt/I, so the new swing follows from c and s without the moment
    // itself. The new angular velocity axis × swing is square to the old axis and to the swing, so
    // to the turned axis too: no roll creeps in. h dt/I is known long before the sums are.
    const double hk = inertia > 0 ? h * (dt / inertia) : 0.0;
    const double keep = 1 + hk * sum_c, push = hk * sum_b;
    const Vector3 moved{swing.x * keep + crossflow.x * push, swing.y * keep + crossflow.y * push,
                        swing.z * keep + crossflow.z * push};
    Vector3 turned = plus(axis, scaled(moved, dt));
    turned = scaled(turned, turning_terms::inverse_length(turned));
    p.angular_velocity = cross(axis, moved);
    p.body_axis = turned;
    return a;
}

}  // namespace altiq
