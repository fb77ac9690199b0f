// "Korvalin Options" without the dialog: the second method's options and the tools' choices as
// the dialog shows them, and what OK, Calc (the optimal-mass search) and BackTrack (drag
// back-tracking) do with them. Target altitude in the linear unit while shown, m when stored.
#pragma once

#include "shell/entry_units.h"

namespace altiq {

class Notifier;
struct KorvalinToolSettings;
struct ProgramDocument;
struct ProgramState;

struct KorvalinEntry {
    bool update_with_optimal_mass = false;
    int mach_transition = 8;      // tenths of Mach: 8 or 9
    int backtrack_mode = 1;       // SearchMode: time to apogee or apogee altitude
    int backtrack_stage = 0;      // 0 to 2, never above the top stage; -1 none checked
    int stage_count = 1;          // the stages that can be chosen
    NumberField target_time;      // s, "%.3lf"
    NumberField target_altitude;  // in the linear unit, "%.1lf %s"
    bool constant_density = false;
    bool korvalin_report = false;
    bool continue_through_delays = false;
};

KorvalinEntry open_korvalin(const ProgramDocument& document, const KorvalinToolSettings& tools);

// The first target outside its range, for the dialog to refuse at OK, Calc or BackTrack: the
// time to apogee (s) and the apogee altitude (in the linear unit).
EntryProblem korvalin_entry_problem(const KorvalinEntry& entry, const UnitChoice& units);

// How the dialog was left: OK, Calc or BackTrack (the dialog closes before a tool runs).
enum class KorvalinAction { ok, calc, backtrack };

// The drag coefficients back-tracking applies without asking; one outside waits for a Yes.
inline constexpr double kUsualBacktrackCdLow = 0.05;
inline constexpr double kUsualBacktrackCdHigh = 3;

// Runs the tool `action` names (refused while `flight_in_progress`), moves the motor chart to the
// stage the tool's last flight ended in, then commits the options: a changed Mach transition
// rebuilds every stage's preparation. OK also ends any search mode. Back-tracking asks before it
// applies a drag coefficient outside the usual range and tells the change it made, old and new.
void apply_korvalin(ProgramState& state, const KorvalinEntry& entry, KorvalinAction action,
                    bool flight_in_progress, Notifier& notifier);

}  // namespace altiq
