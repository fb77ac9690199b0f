// The tracking calculation and the "Altitude Tracking" dialog without the dialog. One set of
// readings (baseline in ft, angles in degrees) becomes one observation and one reduction here, for
// the dialog and for altiq-fly --track alike; the dialog's entry shows the last flight's predicted
// apogee, the readings kept for the run and the log file, and OK stores the name and baseline.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "shell/entry_units.h"
#include "tracking/tracking_log.h"
#include "tracking/tracking_reduction.h"

namespace altiq {

class Notifier;
struct ProgramDocument;
struct ProgramState;
struct TrackingDialogState;

struct TrackingReadings {
    double baseline_ft = 0;  // ft
    double azimuth1 = 0;     // degrees, tracker #1 (North/East)
    double elevation1 = 0;
    double azimuth2 = 0;  // degrees, tracker #2 (South/West)
    double elevation2 = 0;
};

// The observation the reduction and the log take: the readings with the baseline in feet.
TrackingObservation tracking_observation(const TrackingReadings& readings);

// Both reductions of the readings; empty when they were refused (one warning captioned
// "Tracking").
std::optional<TrackingResult> calculate_tracking(const TrackingReadings& readings,
                                                 Notifier& notifier);

// Adds one reduction to an open log under `rocket_name`; false when the line was not written.
bool log_tracking(TrackingLog& log, const std::string& rocket_name,
                  const TrackingReadings& readings, const TrackingResult& result);

// The baseline (in the calculator's unit, "%.2lf") and the four angles ("%.2lf": azimuth #1,
// elevation #1, azimuth #2, elevation #2).
struct TrackingInputs {
    NumberField baseline;
    std::array<NumberField, 4> angles{};
};

struct TrackingEntry {
    std::string rocket_name;
    std::string predicted_feet;    // "%.1lf ft"
    std::string predicted_metres;  // "%.1lf m"
    int units = kBaselineFeet;     // BaselineUnits of the baseline field
    TrackingInputs inputs;
    std::string log_name;
};

// What the dialog opens with: the baseline and its unit from the settings, the angles kept for
// the run, the log file ("tracklog.txt" unless another was chosen) and `predicted_apogee_ft`.
TrackingEntry open_tracking(const ProgramDocument& document, const TrackingDialogState& tracking,
                            double predicted_apogee_ft);
// What opening the dialog keeps for the run: the baseline and its unit from the settings and the
// log file's name.
void start_tracking(TrackingDialogState& tracking, const ProgramDocument& document);

// The fields for the readings kept for the run, in the current baseline unit.
TrackingInputs tracking_inputs(const TrackingDialogState& tracking);
// The baseline unit chosen while the dialog is open; what is typed is read in it.
void set_tracking_units(TrackingDialogState& tracking, int units);
// A Pink Book test set (0 to 3) as the readings; returns its rocket name.
std::string load_tracking_test_data(TrackingDialogState& tracking, int test);

// Calc, first half: the typed readings kept for the run (a field that gives no number keeps its
// value). True when a field gave no number, so that the fields are shown anew from the readings.
bool store_tracking_inputs(TrackingDialogState& tracking, const TrackingInputs& typed);

// Calc, second half: the kept readings reduced, and the reduction added to `log` when it is open.
struct TrackingCalculation {
    std::optional<TrackingResult> result;  // empty: refused
    bool logged = false;                   // a line went into the open log
    int track_count = 0;                   // reductions in the log
};
TrackingCalculation calculate_tracking_entry(const TrackingDialogState& tracking,
                                             const std::string& rocket_name, TrackingLog& log,
                                             Notifier& notifier);

// Opening the dialog: a new session in the run's log file, whose earlier sessions stay. False,
// with a warning, when the file cannot be written ("file open/create error..." captioned "Oops!")
// or is not a tracking log (left as it was); the dialog then logs nothing.
bool open_tracking_session(TrackingLog& log, const TrackingDialogState& tracking,
                           Notifier& notifier);

// "Chg File": the open session is closed and one is opened in the named file, which becomes the
// log for the run. False (with the warning of open_tracking_session) when it cannot be opened.
bool change_tracking_log(TrackingDialogState& tracking, TrackingLog& log, const std::string& name,
                         Notifier& notifier);

// OK: the rocket name (as rocket_name_from_entry) and the baseline with its unit into the
// settings; a changed name is told with the old and the new one.
void apply_tracking(ProgramState& state, const TrackingEntry& entry, Notifier& notifier);

}  // namespace altiq
