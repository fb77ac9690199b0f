#include "sim/korvalin_motion.h"

#include <cmath>

namespace altiq {

namespace {

constexpr double kGravity = kKorvalinGravity;
constexpr double kHalfPi = 1.57079632679489661923;
// Masses below this (kg) are taken as this: a search may probe a rocket that has burnt
// everything it weighs, and the forms divide by the mass.
constexpr double kMinimumMass = 1e-6;

// ln(cosh τ + s·sinh τ), accurate for the short steps of a weak drag (the argument is then
// barely above 1) and without overflowing cosh for long ones.
double log_cosh_plus(double tau, double s) {
    if (tau < 20) {
        const double half = std::sinh(tau / 2);
        return std::log1p(2 * half * half + s * std::sinh(tau));
    }
    const double e = std::exp(-2 * tau);
    return tau + std::log(((1 + e) + s * (1 - e)) / 2);
}

// dv/dt = a − k·v² with a > 0, k > 0, v ≥ 0: the speed approaches √(a/k).
MotionStep approach_terminal(double v, double a, double k, double dt) {
    const double tau = std::sqrt(k * a) * dt;
    const double sigma = std::sqrt(k / a);
    const double th = std::tanh(tau);
    MotionStep step;
    step.climb = log_cosh_plus(tau, sigma * v) / k;
    step.velocity = (th + sigma * v) * std::sqrt(a / k) / (1 + sigma * v * th);
    return step;
}

// dv/dt = −g − k·v² with g > 0, k > 0, v ≥ 0. Within a quarter period the tan form holds, also
// after the speed has passed 0; a longer step is split at the turn and falls from rest.
MotionStep decelerate(double v, double g, double k, double dt) {
    const double q = std::sqrt(k) / std::sqrt(g);
    const double theta = std::sqrt(k) * std::sqrt(g) * dt;
    if (theta < kHalfPi) {
        const double t = std::tan(theta);
        const double u = (v * q - t) / (1 + v * q * t);
        return {u / q, (std::log1p(v * v * k / g) - std::log1p(u * u)) / (2 * k)};
    }
    const double to_top = std::atan(v * q) / std::sqrt(k * g);
    const double rise = std::log1p(k * v * v / g) / (2 * k);
    const MotionStep fall = approach_terminal(0.0, g, k, dt - to_top);
    return {-fall.velocity, rise - fall.climb};
}

// Moving up (v ≥ 0): drag acts downward.
MotionStep rising(double v, double a, double k, double dt) {
    if (k == 0) return {v + a * dt, v * dt + a * dt * dt / 2};
    if (a > 0) return approach_terminal(v, a, k, dt);
    if (a == 0) return {v / (1 + k * v * dt), std::log1p(k * v * dt) / k};
    return decelerate(v, -a, k, dt);
}

// Moving down at speed w > 0: drag acts upward, against the motion.
MotionStep falling(double w, double a, double k, double dt) {
    if (k == 0) return {-w + a * dt, -w * dt + a * dt * dt / 2};
    if (a < 0) {
        const MotionStep down = approach_terminal(w, -a, k, dt);
        return {-down.velocity, -down.climb};
    }
    if (a == 0) return {-w / (1 + k * w * dt), -std::log1p(k * w * dt) / k};
    // Thrust above weight brakes the fall; once stopped the rocket rises again.
    const double to_stop = std::atan(w * std::sqrt(k / a)) / std::sqrt(k * a);
    if (to_stop >= dt) {
        const MotionStep braked = decelerate(w, a, k, dt);
        return {-braked.velocity, -braked.climb};
    }
    const double drop = std::log1p(k * w * w / a) / (2 * k);
    const MotionStep up = rising(0.0, a, k, dt - to_stop);
    return {up.velocity, up.climb - drop};
}

}  // namespace

double coast_height_to_apogee(double v, double k) {
    if (std::isinf(k)) return 0.0;
    if (!(k > 0)) return v * v / (2 * kGravity);
    return std::log1p(k * v * v / kGravity) / (2 * k);
}

double coast_time_to_apogee(double v, double k) {
    if (std::isinf(k)) return 0.0;
    if (!(k > 0)) return v / kGravity;
    return std::atan(v * std::sqrt(k / kGravity)) / std::sqrt(k * kGravity);
}

MotionStep burn_motion(double velocity, double net_force, double drag_constant, double mass,
                       double dt) {
    if (!(dt > 0)) return {velocity, 0.0};
    if (!(mass > kMinimumMass)) mass = kMinimumMass;
    if (!(drag_constant > 0)) drag_constant = 0;
    if (std::isinf(drag_constant)) return {0.0, 0.0};
    const double a = net_force / mass;
    const double k = drag_constant / mass;
    if (velocity >= 0) return rising(velocity, a, k, dt);
    return falling(-velocity, a, k, dt);
}

CoastMotion coast_motion(double velocity, double k, double dt) {
    CoastMotion step;
    // At or past the top already (or no usable speed): apogee is now.
    if (!(velocity > 0)) {
        step.apogee = true;
        return step;
    }
    if (!(k > 0)) k = 0;
    if (std::isinf(k)) {
        step.apogee = true;
        return step;
    }
    if (!(dt > 0)) {
        step.velocity = velocity;
        return step;
    }
    const double v = velocity;
    if (k == 0) {
        const double after = v - kGravity * dt;
        if (after >= 0) {
            step.velocity = after;
            step.climb = v * dt - kGravity * dt * dt / 2;
            return step;
        }
    } else {
        const double q = std::sqrt(k) / std::sqrt(kGravity);
        const double theta = std::sqrt(k) * std::sqrt(kGravity) * dt;
        if (theta < kHalfPi) {
            const double t = std::tan(theta);
            const double u = (v * q - t) / (1 + v * q * t);
            if (u >= 0) {
                step.velocity = u / q;
                step.climb = (std::log1p(k * v * v / kGravity) - std::log1p(u * u)) / (2 * k);
                return step;
            }
        }
    }
    step.apogee = true;
    step.climb = coast_height_to_apogee(v, k);
    step.time = coast_time_to_apogee(v, k);
    return step;
}

}  // namespace altiq
