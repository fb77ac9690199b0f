// Closed-form solutions of vertical flight with quadratic drag over one step, used by the second
// calculation method: m·dv/dt = W − D·v·|v| with W the net force without drag (N), D the drag
// constant (kg/m), v in m/s, heights in m, times in s. Every form stays finite for D = 0, W = 0,
// a tiny mass and an unbounded drag constant.
#pragma once

#include <cmath>

#include "common/conversions.h"

namespace altiq {

// Height and time from speed v up to apogee in a coast with drag deceleration k·v² (k in 1/m).
double coast_height_to_apogee(double v, double k);
double coast_time_to_apogee(double v, double k);

struct MotionStep {
    double velocity = 0;  // m/s at the end of the step
    double climb = 0;     // m gained over the step (negative when falling)
};

// A powered step of length dt with a constant net force and drag constant on mean mass m.
// Rising with W > 0 it is the tanh solution, rising with W ≤ 0 the tan solution (which may carry
// the velocity below 0 within the step). Falling, drag acts upward.
MotionStep burn_motion(double velocity, double net_force, double drag_constant, double mass,
                       double dt);

struct CoastMotion {
    bool apogee = false;  // apogee lies within the step (or has been passed already)
    double velocity = 0;  // m/s after the step when it does not reach apogee
    double climb = 0;     // m gained over the step, or up to apogee
    double time = 0;      // s to apogee when `apogee` is set
};

// An unpowered rising step of length dt with drag deceleration k·v².
CoastMotion coast_motion(double velocity, double k, double dt);

// Drag multiplier for the air at `altitude` m above sea level; 1 with constant density. Inline,
// like the next one: every burn and coast step calls both.
inline double korvalin_density_factor(double altitude, bool constant_density) {
    if (constant_density) return 1.0;
    const double h = altitude;
    return std::exp(((3.975e-14 * h - 3.085e-9) * h - 8.187e-5) * h);
}

// Entry of a 1000-entry drag table for a speed in m/s: the speed rounded to a whole m/s, held
// inside 0..999 (a negative or non-finite speed reads entry 0).
inline int drag_table_index(double speed) {
    const double rounded = speed + 0.5;
    if (!(rounded >= 0)) return 0;
    if (rounded >= 999) return 999;
    return static_cast<int>(rounded);
}

}  // namespace altiq
