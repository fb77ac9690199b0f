#include "shell/tracking_entry.h"

#include "common/conversions.h"
#include "common/notifier.h"
#include "common/text_format.h"
#include "shell/program_state.h"
#include "shell/rocket_entry.h"
#include "shell/tracking_command.h"
#include "tracking/tracking_test_data.h"

namespace altiq {

namespace {

int baseline_units_of(const Settings& settings) {
    return settings.tracking_baseline_units == kBaselineMetres ? kBaselineMetres : kBaselineFeet;
}

TrackingReadings kept_readings(const TrackingDialogState& tracking) {
    return {tracking.baseline_ft, tracking.azimuth1, tracking.elevation1, tracking.azimuth2,
            tracking.elevation2};
}

}  // namespace

TrackingObservation tracking_observation(const TrackingReadings& readings) {
    TrackingObservation observation;
    observation.baseline = readings.baseline_ft;
    observation.baseline_units = kBaselineFeet;
    observation.azimuth1 = readings.azimuth1;
    observation.elevation1 = readings.elevation1;
    observation.azimuth2 = readings.azimuth2;
    observation.elevation2 = readings.elevation2;
    return observation;
}

std::optional<TrackingResult> calculate_tracking(const TrackingReadings& readings,
                                                 Notifier& notifier) {
    return reduce_tracking(tracking_observation(readings), notifier);
}

bool log_tracking(TrackingLog& log, const std::string& rocket_name,
                  const TrackingReadings& readings, const TrackingResult& result) {
    return log.append(rocket_name, tracking_observation(readings), result);
}

TrackingInputs tracking_inputs(const TrackingDialogState& tracking) {
    TrackingInputs inputs;
    inputs.baseline = baseline_field(tracking.baseline_ft, tracking.units);
    const double angles[4] = {tracking.azimuth1, tracking.elevation1, tracking.azimuth2,
                              tracking.elevation2};
    for (int i = 0; i < 4; ++i) inputs.angles[i] = two_decimals_field(angles[i]);
    return inputs;
}

TrackingEntry open_tracking(const ProgramDocument& document, const TrackingDialogState& tracking,
                            double predicted_apogee_ft) {
    TrackingDialogState opened = tracking;
    start_tracking(opened, document);
    TrackingEntry entry;
    entry.rocket_name = document.rocket.name;
    entry.predicted_feet = format("%.1lf ft", predicted_apogee_ft);
    entry.predicted_metres = format("%.1lf m", predicted_apogee_ft / kFeetPerMetre);
    entry.units = opened.units;
    entry.inputs = tracking_inputs(opened);
    entry.log_name = opened.log_name;
    return entry;
}

void start_tracking(TrackingDialogState& tracking, const ProgramDocument& document) {
    tracking.units = baseline_units_of(document.settings);
    tracking.baseline_ft = document.settings.tracking_baseline;
    if (tracking.log_name.empty()) tracking.log_name = kDefaultTrackingLogName;
}

void set_tracking_units(TrackingDialogState& tracking, int units) {
    tracking.units = units;
}

std::string load_tracking_test_data(TrackingDialogState& tracking, int test) {
    const TrackingTestSet& set = kPinkBookTestSets[static_cast<size_t>(test)];
    tracking.baseline_ft = set.baseline_ft;
    tracking.azimuth1 = set.azimuth1;
    tracking.elevation1 = set.elevation1;
    tracking.azimuth2 = set.azimuth2;
    tracking.elevation2 = set.elevation2;
    return set.name;
}

bool store_tracking_inputs(TrackingDialogState& tracking, const TrackingInputs& typed) {
    tracking.baseline_ft = baseline_feet_from_display(typed.baseline.value, tracking.units);
    tracking.azimuth1 = typed.angles[0].value;
    tracking.elevation1 = typed.angles[1].value;
    tracking.azimuth2 = typed.angles[2].value;
    tracking.elevation2 = typed.angles[3].value;
    bool any_refused = typed.baseline.refused;
    for (const NumberField& angle : typed.angles) any_refused = any_refused || angle.refused;
    return any_refused;
}

TrackingCalculation calculate_tracking_entry(const TrackingDialogState& tracking,
                                             const std::string& rocket_name, TrackingLog& log,
                                             Notifier& notifier) {
    TrackingCalculation calculation;
    const TrackingReadings readings = kept_readings(tracking);
    calculation.result = calculate_tracking(readings, notifier);
    if (calculation.result && log.is_open()) {
        log_tracking(log, one_line_text(rocket_name, kRocketNameMax), readings,
                     *calculation.result);
        calculation.logged = true;
        calculation.track_count = log.track_count();
    }
    return calculation;
}

namespace {

bool open_session_in(TrackingLog& log, const std::string& name, Notifier& notifier) {
    switch (log.open_session(name, tracking_log_date_today())) {
        case TrackingLog::OpenStatus::opened:
            return true;
        case TrackingLog::OpenStatus::cannot_open:
            notifier.warn(kLogErrorCaption, kLogOpenError);
            return false;
        case TrackingLog::OpenStatus::not_a_log:
            notifier.warn(
                kLogErrorCaption,
                format("%s is not a tracking log; nothing was written to it.", name.c_str()));
            return false;
    }
    return false;
}

}  // namespace

bool open_tracking_session(TrackingLog& log, const TrackingDialogState& tracking,
                           Notifier& notifier) {
    return open_session_in(log, tracking.log_name, notifier);
}

bool change_tracking_log(TrackingDialogState& tracking, TrackingLog& log, const std::string& name,
                         Notifier& notifier) {
    log.close_tracking_log();
    if (!open_session_in(log, name, notifier)) return false;
    tracking.log_name = name;
    return true;
}

void apply_tracking(ProgramState& state, const TrackingEntry& entry, Notifier& notifier) {
    const int units = state.session.tracking.units;
    std::string& name = state.document.rocket.name;
    const std::string before = name;
    name = rocket_name_from_entry(entry.rocket_name, before);
    if (name != before) {
        notifier.inform("Altitude Tracking",
                        format("The rocket's name changed from \"%s\" to \"%s\".", before.c_str(),
                               name.c_str()));
    }
    state.document.settings.tracking_baseline_units = units;
    state.document.settings.tracking_baseline =
        baseline_feet_from_display(entry.inputs.baseline.value, units);
}

}  // namespace altiq
