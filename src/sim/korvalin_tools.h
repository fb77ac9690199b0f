// The second method's tools: the search for the lift-off mass that gives the highest apogee
// (bisection with a three-point slope test), drag back-tracking from an observed time to apogee
// or apogee altitude (secant search on a stage's drag multiplier), and applying their results.
// Masses in kg, times in s, altitudes in m above the launch site. Held for the run, never saved.
#pragma once

#include <functional>

#include "sim/korvalin_engine.h"

namespace altiq {

class Notifier;

struct KorvalinToolSettings {
    int update_with_optimal_mass = 0;  // apply a found optimal mass to the rocket
    int backtrack_mode = kSearchTime;  // SearchMode: time to apogee or apogee altitude
    int backtrack_stage = 0;           // stage whose drag is tuned (0..2)
    float target_time = 0;             // s, observed time from launch to apogee
    float target_altitude = 0;         // m, observed apogee above the launch site
    int continue_through_delays = 0;   // kept for the dialog; no behaviour
    double optimal_mass = 0;           // kg, last result of the optimal-mass search
};

struct BacktrackState {
    float target = 0;
    float result = 0;
    float previous_result = 0;
    float previous_trim = 0;
    int iteration = 0;
};

// What the tools read and write: the second method's flight records (every search flies whole
// flights; applying a result also reruns the consistency pass), the tool settings and the
// back-tracking state.
struct KorvalinToolRecords {
    KorvalinFlight run;
    KorvalinToolSettings& tools;
    BacktrackState& backtrack;
};

// The optimal lift-off mass in kg, or -1 when the search did not converge (or the rocket gives
// no usable bounds). Needs the speeds and density of a second-method launch in the state; leaves
// the state of its last flight behind, with mass_offset as that flight used it.
double optimal_mass_search(const KorvalinToolRecords& tool);

// Asked before back-tracking folds its trim into a stage's drag coefficient: the stage (0 to 2),
// its cd and the cd the trim gives; false keeps the cd and the stage's trim factor as they were.
// An empty one folds every trim.
using DragChangeApproval = std::function<bool(int stage, double cd, double new_cd)>;

// Tunes the drag of tools.backtrack_stage for the mode in korvalin_state.search_mode (1 time,
// 2 altitude) and folds the trim into the stage's cd once `approve` agrees. Returns the trim
// found, 1.0 for a stage with a drag profile file (cd kept), -1 without convergence, and 0 when
// the target is 0 or less: then `notifier` says so and nothing is flown or changed.
float backtrack_search(const KorvalinToolRecords& tool, Notifier& notifier,
                       const DragChangeApproval& approve = {});

// One secant update of the trim: 1 when another flight is needed, 0 when the search stops.
int backtrack_secant_step(const KorvalinToolRecords& tool);

// Multiplies the stage's cd (and current_cd) by `trim`, sets its trim factor back to 1 and
// rebuilds its drag table, with the Mach correction when the stage asks for it.
void fold_trim_into_drag(const KorvalinToolRecords& tool, int stage, float trim);

// Lowers the top stage's empty and loaded weight so that the lift-off mass becomes `mass`, then
// runs the consistency pass and clears the flight result. Returns false, changing nothing, for a
// mass that is not positive and (with a message) for one that would leave the top stage without
// empty weight.
bool apply_optimal_mass(const KorvalinToolRecords& tool, double mass, Notifier& notifier);

// The "Calc" command of the options dialog: checks that a second-method flight has finished and
// no flight is running, searches, reports the mass in the weight unit and applies it when
// `update_with_optimal_mass` is set. Returns the mass found, or a value of 0 or less.
double calculate_optimal_mass(const KorvalinToolRecords& tool, Notifier& notifier,
                              bool update_with_optimal_mass, bool flight_in_progress);

// The "BackTrack" command: with tools.target_time / target_altitude set, back-tracks in `mode`
// unless a flight is running, and clears the flight result. Returns backtrack_search's result,
// or 0 when a flight was running and nothing was searched.
float run_backtracking(const KorvalinToolRecords& tool, Notifier& notifier, int mode,
                       bool flight_in_progress, const DragChangeApproval& approve = {});

// How close the tuned rocket's flight must come to the observation for back-tracking to count
// as found, as a share of the target: the search itself stops at a millionth, and folding the
// trim into the drag coefficient moves the result by far less than this.
inline constexpr double kBacktrackTolerance = 1e-3;

// Whether back-tracking reached its target: what the tuned rocket's flight gave in the search's
// mode (s to apogee, or m apogee above the launch site) and whether that lies within the
// tolerance of `target` with a trim above 0.
struct BacktrackVerdict {
    double reached = 0;
    bool target_reached = false;
};
BacktrackVerdict backtrack_verdict(float trim, int mode, double target,
                                   const FlightResults& results);

}  // namespace altiq
