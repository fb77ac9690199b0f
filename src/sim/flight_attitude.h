// The attitude of a rocket described by its components, above the rod: its axis turns in pitch
// and yaw (no roll) under the aerodynamic moment about the centre of gravity. Each surface (nose,
// transition, fin set) gives a normal force q·S·CNα·sin α at its centre of pressure, with α and q
// from the local air velocity there: the rocket's air-relative velocity plus the rotation's ω × r,
// which damps the turning. Thrust acts along the axis, the axial drag against the air-relative
// velocity; the centre of gravity and the moment of inertia follow the propellant burn between
// their loaded and burnt-out figures. The figures come from the stability assessment, handed in
// by the program state (sim/ computes no stability itself). The turning itself is
// turn_under_moments (sim/flight_turning.h).
#pragma once

#include <array>

#include "model/rocket.h"
#include "motors/motor_table.h"

namespace altiq {

inline constexpr int kAttitudeSurfaces = 12;

struct AttitudeSurface {
    double cna = 0;  // per radian, on the stack's reference area
    double cp = 0;   // m from the nose tip
};

// One stack (a stage and every stage above it) as it flies.
struct StackAttitude {
    bool known = false;  // laid out: its surfaces and masses are worked out
    int surface_count = 0;
    std::array<AttitudeSurface, kAttitudeSurfaces> surfaces{};
    double reference_area = 0;  // m², of the stack's largest body diameter
    // At the lowest stage's ignition (loaded) and at its burnout.
    double loaded_mass = 0;     // kg
    double loaded_cg = 0;       // m from the nose tip
    double loaded_inertia = 0;  // kg·m² about the CG, pitch
    double burnout_mass = 0;
    double burnout_cg = 0;
    double burnout_inertia = 0;
};

struct FlightAttitude {
    bool active = false;  // the rocket has components: its attitude turns; else the point-mass rule
    std::array<StackAttitude, kMaxStages> stacks{};  // stacks[k]: stage k (0-based) and above
};

// Fills the attitude figures of a rocket for its flight; set by the program state for the own
// method, so that sim/ stays free of the stability assessment.
using AttitudeSource = void (*)(const Rocket& rocket, const MotorTable& motors,
                                FlightAttitude& attitude);

}  // namespace altiq
