// The operations that keep the rocket consistent: resetting the stage records, the built-in
// default rocket ("Estes Alpha III" on "ES  A8"), the consistency pass that derives weights,
// ignition and burn-out times, totals and the impulse class, and the impulse-class text.
#pragma once

#include <string>

namespace altiq {

class Notifier;
struct KorvalinData;
struct MotorTable;
struct Rocket;

// All three stages and the second method's per-stage values to their reset state.
void reset_stages(Rocket& rocket, KorvalinData& korvalin);

// The default rocket on stage 1 ("ES  A8", else motor 0) and the rocket name. Returns the motor
// it chose, which the motor browser shows. The caller prepares the stages for the second method.
int apply_default_rocket(Rocket& rocket, const MotorTable& motors);

// What the consistency pass reads and writes: the rocket's derived weights, times, totals and
// impulse class, the second method's per-stage launch masses and delays, and the lift-off mass
// the flight results keep.
struct RocketRecords {
    Rocket& rocket;
    KorvalinData& korvalin;
    double& liftoff_mass;  // kg, FlightResults::liftoff_mass
    const MotorTable& motors;
};

// The consistency pass; warnings go to `notifier` with caption "Oops!".
void recompute_rocket(const RocketRecords& records, Notifier& notifier);

// For example "2.5 Ns, 100% A".
std::string format_impulse_class(double total_impulse);

// The class name alone, as format_impulse_class chooses it: "1/4A", "1/2A", "A" to "P".
std::string impulse_class_name(double total_impulse);

// True for the names impulse_class_name can return (exact, upper case).
bool is_impulse_class_name(const std::string& name);

}  // namespace altiq
