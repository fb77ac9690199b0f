// Flies a whole flight without a window: the launch checks, the first step and every further step
// of the chosen method until it reports the end. Used by altiq-fly and the tests; the desktop
// application drives the same steps from its timer.
#pragma once

namespace altiq {

class Notifier;
struct ProgramState;

// The Launch command's checks of weights and drag coefficients, each failure shown with caption
// "TovaXP". All checks are made; returns true when every one passed.
bool check_launch(const ProgramState& state, Notifier& notifier);

enum class FlightOutcome {
    completed,      // the method reported the end of the flight
    refused,        // a launch check failed; nothing was flown
    stayed_on_pad,  // every motor burnt out and the rocket never left the pad
};

// The consistency pass, the launch checks, then the whole flight with the own method.
FlightOutcome fly_own_method(ProgramState& state, Notifier& notifier);

// The same with the second method's engine (calc_method 1 and 2).
FlightOutcome fly_second_method(ProgramState& state, Notifier& notifier);

// The method the settings choose.
FlightOutcome fly_selected_method(ProgramState& state, Notifier& notifier);

}  // namespace altiq
