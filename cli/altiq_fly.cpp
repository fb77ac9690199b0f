// altiq-fly: flies a rocket without a window and prints the results as text or JSON, or flies it
// on every fitting motor of the catalogue (the motor guide).
//
// One run: start-up (fly_startup.cpp), then either the motor listing, the tracking reduction, the
// motor guide or a flight through the run control, the second method's tools on request, the
// files the end of the flight writes, and the summary.

#include <cmath>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "altimeter/altimeter_log.h"
#include "common/atomic_file.h"
#include "common/conversions.h"
#include "common/file_paths.h"
#include "common/program_version.h"
#include "common/text_format.h"
#include "fly_notifier.h"
#include "fly_options.h"
#include "fly_record.h"
#include "fly_recovery.h"
#include "fly_report.h"
#include "fly_startup.h"
#include "guide_report.h"
#include "model/rocket_config.h"
#include "output/descent_report.h"
#include "output/flight_csv.h"
#include "shell/altimeter_fit.h"
#include "shell/motor_guide_run.h"
#include "shell/program_state.h"
#include "shell/run_control.h"
#include "shell/tracking_command.h"
#include "shell/user_motors.h"
#include "sim/korvalin_tools.h"

namespace altiq::cli {
namespace {

std::string with_reason(const std::string& path, const std::string& reason) {
    return reason.empty() ? path : path + ": " + reason;
}

int run_tracking(const ProgramState& state, const FlyOptions& options, CliNotifier& notifier,
                 FlyRecord& record) {
    TrackingCommand command;
    command.baseline_ft = options.track_values[0];
    command.azimuth1 = options.track_values[1];
    command.elevation1 = options.track_values[2];
    command.azimuth2 = options.track_values[3];
    command.elevation2 = options.track_values[4];
    command.rocket_name = state.document.rocket.name;
    command.log_path = options.track_log.value_or("");
    command.date = tracking_log_date_today();
    const TrackingCommandOutcome outcome = run_tracking_command(command, notifier);
    if (!outcome.result) {
        if (options.json) std::cout << tracking_refused_json(state, record).dump(2) << "\n";
        return kExitNotFlown;
    }
    if (options.track_log) {
        if (outcome.logged) {
            record.files.push_back({"tracking log", absolute_path(*options.track_log)});
        } else {
            say(record, with_reason(*options.track_log, outcome.log_reason));
        }
    }
    if (options.json) {
        std::cout << tracking_json(state, *outcome.result, record).dump(2) << "\n";
    } else {
        print_tracking(*outcome.result, record);
    }
    if (options.track_log && !outcome.logged) return kExitUnwritable;
    return kExitFlown;
}

// The motor guide: every candidate motor flown on a copy of the rocket; nothing is written.
int run_guide(const ProgramState& state, const FlyOptions& options, FlyRecord& record) {
    MotorGuideQuery query;
    if (options.guide_all) query.candidates = GuideCandidates::all;
    if (options.guide_diameter) {
        query.candidates = GuideCandidates::diameter;
        query.diameter_mm = *options.guide_diameter;
    }
    query.impulse_class = options.guide_class.value_or("");
    query.maker = options.guide_maker.value_or("");
    if (options.guide_min_rod_speed) {
        query.min_rod_speed = *options.guide_min_rod_speed / kFeetPerMetre;
    }
    if (options.guide_sort) query.sort = static_cast<GuideSort>(*options.guide_sort);

    const MotorGuideResult result = run_motor_guide(state, query);
    if (!result.refusal.empty()) {
        say(record, result.refusal);
        return kExitNotFlown;
    }
    if (options.json) {
        std::cout << guide_json(result.rows).dump(2) << "\n";
    } else if (options.csv) {
        std::fputs(guide_csv(result.rows).c_str(), stdout);
    } else if (!result.rows.empty()) {
        std::fputs(guide_table(result.rows, state.document.settings).c_str(), stdout);
    }
    if (!result.empty_reason.empty()) {
        // The table's place holds the reason; JSON and CSV stay readable by their parsers.
        if (!options.json && !options.csv) {
            std::printf("%s\n", result.empty_reason.c_str());
        } else {
            say(record, result.empty_reason);
        }
        return kExitNotFlown;
    }
    return kExitFlown;
}

// A whole flight through the run control, as the window's Launch and timer drive it. False when
// nothing was flown, with the reason in the record.
bool fly(FlightFiles& files, ProgramState& state, CliNotifier& notifier, FlyRecord& record) {
    const WholeFlight flown = fly_whole_flight(state, notifier);
    switch (flown.outcome) {
        case FlightOutcome::refused:
            record.outcome = FlyOutcome::launch_refused;
            return false;
        case FlightOutcome::stayed_on_pad:
            record.outcome = FlyOutcome::no_liftoff;
            say(record, "rocket did not lift off");
            return false;
        case FlightOutcome::completed:
            break;
    }
    files = flown.files;
    return true;
}

// The optimal lift-off mass, applied on request; the rocket's own flight is then flown again,
// since the search leaves its last trial flight behind.
bool find_optimal_mass(FlightFiles& files, ProgramState& state, const FlyOptions& options,
                       CliNotifier& notifier, FlyRecord& record) {
    ToolResults& tools = record.tools;
    tools.optimal_mass_asked = true;
    tools.optimal_mass =
        calculate_optimal_mass(state.korvalin_tool_records(), notifier, options.apply, false);
    return fly(files, state, notifier, record);
}

// The drag trim that gives the observed time to apogee or apogee altitude; the results shown and
// written are those of the tuned rocket. A trim whose flight misses the observation is reported
// as not found.
bool backtrack_drag(FlightFiles& files, ProgramState& state, const FlyOptions& options,
                    CliNotifier& notifier, FlyRecord& record) {
    KorvalinToolSettings& t = state.session.korvalin_tools;
    ToolResults& tools = record.tools;
    const int mode = options.backtrack_time ? kSearchTime : kSearchAltitude;
    t.backtrack_mode = mode;
    t.backtrack_stage = options.backtrack_stage.value_or(1) - 1;
    t.target_time = static_cast<float>(options.backtrack_time.value_or(0));
    t.target_altitude = static_cast<float>(options.backtrack_altitude.value_or(0));
    tools.backtrack_asked = true;
    tools.backtrack_by_time = mode == kSearchTime;
    tools.backtrack_target = mode == kSearchTime ? t.target_time : t.target_altitude;
    tools.backtrack_trim = run_backtracking(state.korvalin_tool_records(), notifier, mode, false);
    tools.backtrack_cd = state.document.rocket.stages[t.backtrack_stage].cd;
    if (!fly(files, state, notifier, record)) return false;
    const BacktrackVerdict verdict =
        backtrack_verdict(tools.backtrack_trim, mode, tools.backtrack_target, state.flight.results);
    tools.backtrack_reached = verdict.reached;
    if (!verdict.target_reached) {
        record.outcome = FlyOutcome::target_not_reached;
        say(record, mode == kSearchTime
                        ? format("back-tracking did not reach the observed time to apogee: %.3f s "
                                 "flown, %.3f s observed",
                                 tools.backtrack_reached, tools.backtrack_target)
                        : format("back-tracking did not reach the observed apogee: %.1f m flown, "
                                 "%.1f m observed",
                                 tools.backtrack_reached, tools.backtrack_target));
    }
    return true;
}

// The output and plot files the end of the flight asks for, and the saved configuration; false
// when one of them could not be written (each said with its path and the system's reason).
bool write_results(ProgramState& state, const FlightFiles& files, const FlyOptions& options,
                   CliNotifier& notifier, FlyRecord& record) {
    bool ok = true;
    if (!options.no_files) {
        const std::string output = options.output_file.value_or(state.session.paths.output_path);
        const std::string plot = options.plot_file.value_or(state.session.paths.plot_path);
        const WrittenFiles written = write_flight_files(state, files, output, plot);
        const struct {
            bool asked, done;
            const char* kind;
            const std::string& path;
            const std::string& reason;
        } results[] = {
            {files.output_text, written.output_text, "output", output, written.output_text_reason},
            {files.plot, written.plot, "plot", plot, written.plot_reason}};
        for (const auto& file : results) {
            if (!file.asked) continue;
            if (file.done) {
                record.files.push_back({file.kind, absolute_path(file.path)});
            } else {
                say(record, "cannot write " + with_reason(file.path, file.reason));
                ok = false;
            }
        }
    }
    if (options.csv_file) {
        // Atomic like a saved configuration; a device or a pipe (/dev/stdout) is written in place.
        const AtomicWriteResult saved = write_file_atomically(
            *options.csv_file,
            [&](std::FILE* f) {
                if (state.flight.path.phase == PathPhase::off) {
                    return write_flight_csv(f, state.flight.history);
                }
                const std::string text =
                    flight_path_csv_text(state.flight.history, state.flight.path);
                return std::fwrite(text.data(), 1, text.size(), f) == text.size();
            },
            {.device_or_pipe = DeviceOrPipe::write_in_place});
        if (saved.ok()) {
            record.files.push_back({"csv", absolute_path(*options.csv_file)});
        } else {
            say(record, saved.error);
            ok = false;
        }
    }
    if (options.save_config) {
        if (record.outcome == FlyOutcome::target_not_reached) {
            say(record,
                "the configuration was not saved: back-tracking did not reach the "
                "observation");
            return ok;
        }
        std::string reason;
        if (save_rocket_config(*options.save_config, state.document.rocket, state.document.korvalin,
                               state.document.recovery, state.catalogues.motors, notifier,
                               &reason)) {
            record.files.push_back({"configuration", absolute_path(*options.save_config)});
        } else {
            if (!reason.empty()) say(record, with_reason(*options.save_config, reason));
            ok = false;
        }
    }
    return ok;
}

// Imports the named motor files into the user's catalogue and prints one line per motor.
int run_import(const ProgramState& state, const FlyOptions& options, FlyRecord& record) {
    const UserMotorImport result = import_user_motor_files(state, options.import_files);
    std::fputs(import_summary_text(result.import).c_str(), stdout);
    say(record, import_closing_line(result, state.session.paths.user_motor_path));
    return result.error.empty() && result.any_imported() ? kExitFlown : kExitNotFlown;
}

// The altimeter's log named on the command line, read before anything is flown; a refusal names
// the file and the line.
std::optional<AltimeterLog> read_log(const FlyOptions& options, FlyRecord& record) {
    LogAltitudeUnit unit = LogAltitudeUnit::from_header;
    if (options.log_units)
        unit = *options.log_units == 0 ? LogAltitudeUnit::feet : LogAltitudeUnit::metres;
    AltimeterLogResult read = read_altimeter_log(*options.altimeter_log, unit);
    if (!read.ok) {
        say(record, *options.altimeter_log + ": " + read.error);
        return std::nullopt;
    }
    for (const std::string& warning : read.warnings)
        say(record, *options.altimeter_log + ": " + warning);
    return std::move(read.log);
}

// The flown rocket against the log, and the Cd that reaches the log's apogee when asked; the
// rocket and its results stay those of the flight.
void compare_with_altimeter(const ProgramState& state, const AltimeterLog& log,
                            const FlyOptions& options, FlyRecord& record) {
    AltimeterResults& altimeter = record.altimeter;
    altimeter.asked = true;
    altimeter.comparison = compare_flight_with_log(state, log);
    if (!altimeter.comparison.ok) say(record, "the altimeter log shows no climb to compare");
    if (!options.fit_cd) return;
    altimeter.fit_asked = true;
    altimeter.fit = fit_cd_to_apogee(state, altimeter.comparison.log_apogee);
    if (!altimeter.fit.found)
        say(record, "fitting Cd to the log's apogee: " + altimeter.fit.failure);
}

// The descent's warnings, and the dispersion when asked for. The second method's ascent is
// vertical and closed-form: its descent starts from the record without drift, and a dispersion
// is the own method's.
void fly_recovery_parts(const ProgramState& state, const FlyOptions& options, CliNotifier& notifier,
                        FlyRecord& record) {
    const bool own_method = state.document.settings.calc_method == kOwnMethod;
    if (!own_method) {
        if (flies_a_path(state.document.recovery)) say(record, kVerticalAscentNote);
        if (options.recovery.dispersion) {
            warn(record, "the dispersion is the own method's; the second method flew one flight");
        }
    }
    say_descent_warnings(state, notifier);
    if (!own_method || !options.recovery.dispersion) return;
    DispersionQuery query;
    query.flights = *options.recovery.dispersion;
    query.seed = options.recovery.seed.value_or(1);
    query.sigmas = options.recovery.sigmas;
    record.dispersion = run_dispersion(state, query);
    record.dispersion_seed = query.seed;
    record.dispersion_sigmas = query.sigmas;
}

int run(const FlyOptions& options) {
    ProgramState state;
    FlyRecord record;
    CliNotifier notifier(record);
    // The log is read first, so that a refused one leaves no file behind.
    std::optional<AltimeterLog> log;
    if (options.altimeter_log) {
        log = read_log(options, record);
        if (!log) return kExitUnreadable;
    }
    if (const std::optional<int> stopped = start_fly(state, options, notifier, record)) {
        return *stopped;
    }
    if (!options.import_files.empty()) return run_import(state, options, record);
    apply_recovery_options(state, options.recovery);
    if (options.list_motors) {
        list_motors(state.catalogues.motors, options.json);
        return kExitFlown;
    }
    if (options.track) return run_tracking(state, options, notifier, record);
    if (options.motor_guide) return run_guide(state, options, record);

    FlightFiles files;
    bool flown = fly(files, state, notifier, record);
    if (flown && options.optimal_mass) {
        flown = find_optimal_mass(files, state, options, notifier, record);
    }
    if (flown && (options.backtrack_time || options.backtrack_altitude)) {
        flown = backtrack_drag(files, state, options, notifier, record);
    }
    if (!flown) {
        if (options.json) std::cout << not_flown_json(state, record).dump(2) << "\n";
        return kExitNotFlown;
    }
    if (log) compare_with_altimeter(state, *log, options, record);
    fly_recovery_parts(state, options, notifier, record);
    const bool written = write_results(state, files, options, notifier, record);
    if (options.json) {
        std::cout << flight_json(state, record).dump(2) << "\n";
    } else {
        print_summary(state, record);
    }
    if (record.outcome == FlyOutcome::target_not_reached) return kExitNotFlown;
    return written ? kExitFlown : kExitUnwritable;
}

}  // namespace
}  // namespace altiq::cli

int main(int argc, char** argv) {
    using namespace altiq::cli;
    const ParseResult parsed = parse_fly_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "altiq-fly: %s (see altiq-fly %s)\n", parsed.error.c_str(),
                     option_name(FlyOption::help));
        return kExitUsage;
    }
    if (parsed.options.help) {
        std::fputs(fly_usage().c_str(), stdout);
        return kExitFlown;
    }
    if (parsed.options.version) {
        std::printf("altiq-fly %s\n", altiq::program_version());
        return kExitFlown;
    }
    return run(parsed.options);
}
