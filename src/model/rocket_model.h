// The operations that keep the rocket consistent: resetting the stage records, the built-in
// default rocket ("Estes Alpha III" on "ES  A8"), the consistency pass that derives weights,
// ignition and burn-out times, totals and the impulse class, and the impulse-class text.
#pragma once

#include <string>

namespace altiq {

class Notifier;
struct ProgramState;
struct Rocket;
struct KorvalinData;

// All three stages and the second method's per-stage values to their reset state.
void reset_stages(Rocket& rocket, KorvalinData& korvalin);

// The default rocket on stage 1 and the rocket name; then every stage in use is prepared for the
// second method (airstart files beside paths.output_path; none while that is empty).
void apply_default_rocket(ProgramState& state);

// The consistency pass; warnings go to `notifier` with caption "Oops!".
void recompute_rocket(ProgramState& state, Notifier& notifier);

// For example "2.5 Ns, 100% A".
std::string format_impulse_class(double total_impulse);

// The class name alone, as format_impulse_class chooses it: "1/4A", "1/2A", "A" to "P".
std::string impulse_class_name(double total_impulse);

// True for the names impulse_class_name can return (exact, upper case).
bool is_impulse_class_name(const std::string& name);

}  // namespace altiq
