// altiq-fly: flies a rocket without a window and prints the results as text or JSON, or flies it
// on every fitting motor of the catalogue (the motor guide).

#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/conversions.h"
#include "common/notifier.h"
#include "common/text_format.h"
#include "fly_options.h"
#include "fly_report.h"
#include "guide_report.h"
#include "model/environment_presets.h"
#include "model/rocket_config.h"
#include "output/flight_csv.h"
#include "shell/motor_guide_run.h"
#include "shell/program_paths.h"
#include "shell/program_state.h"
#include "shell/run_control.h"
#include "shell/startup.h"
#include "sim/korvalin_tools.h"
#include "tracking/tracking_command.h"

namespace altiq::cli {
namespace {

constexpr int kExitFlown = 0;
constexpr int kExitNotFlown = 1;
constexpr int kExitUsage = 2;
constexpr int kExitUnreadable = 3;
constexpr int kExitUnwritable = 4;

// Every message goes to standard error as "caption: text"; warnings are also kept so that the
// JSON output can carry them.
class CliNotifier : public Notifier {
  public:
    void warn(const std::string& caption, const std::string& text) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        warnings.push_back(caption + ": " + text);
    }
    void inform(const std::string& caption, const std::string& text) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
    bool ask(const std::string& caption, const std::string& text) override {
        std::fprintf(stderr, "%s: %s (answered no)\n", caption.c_str(), text.c_str());
        return false;
    }
    std::vector<std::string> warnings;
};

// The files the end of the flight asks for, at the names the options give; false (with a message
// on stderr for each file) when one could not be written.
bool write_end_of_flight_files(ProgramState& state, const FlightFiles& files,
                               const FlyOptions& options) {
    if (options.no_files) return true;
    const std::string output = options.output_file.value_or(state.paths.output_path);
    const std::string plot = options.plot_file.value_or(state.paths.plot_path);
    const WrittenFiles written = write_flight_files(state, files, output, plot);
    if (!written.output_text) std::fprintf(stderr, "altiq-fly: cannot write %s\n", output.c_str());
    if (!written.plot) std::fprintf(stderr, "altiq-fly: cannot write %s\n", plot.c_str());
    return written.output_text && written.plot;
}

int run_tracking(const ProgramState& state, const FlyOptions& options, CliNotifier& notifier) {
    TrackingCommand command;
    command.baseline_ft = options.track_values[0];
    command.azimuth1 = options.track_values[1];
    command.elevation1 = options.track_values[2];
    command.azimuth2 = options.track_values[3];
    command.elevation2 = options.track_values[4];
    command.rocket_name = state.rocket.name;
    command.log_path = options.track_log.value_or("");
    command.date = tracking_log_date_today();
    const TrackingCommandOutcome outcome = run_tracking_command(command, notifier);
    if (!outcome.result) return kExitNotFlown;
    const TrackingResult& r = *outcome.result;
    if (options.json) {
        nlohmann::ordered_json tracking = {{"geodesic_ft", r.geodesic.altitude_ft},
                                           {"geodesic_error_pct", r.geodesic.error_pct},
                                           {"geodesic_closed", r.geodesic.closed},
                                           {"midpoint_ft", r.midpoint.altitude_ft},
                                           {"midpoint_error_pct", r.midpoint.error_pct},
                                           {"midpoint_closed", r.midpoint.closed}};
        std::cout
            << nlohmann::ordered_json{{"rocket", state.rocket.name}, {"tracking", tracking}}.dump(2)
            << "\n";
    } else {
        for (const auto& [name, reduction] :
             {std::pair{"Geodesic", r.geodesic}, std::pair{"Midpoint", r.midpoint}}) {
            std::printf("%-9s %10.2f ft  %8.2f m  %6.2f %% error  closed %s\n", name,
                        reduction.altitude_ft, reduction.altitude_ft / kFeetPerMetre,
                        reduction.error_pct, tracking_closure_flag(reduction.closed));
        }
    }
    if (options.track_log && !outcome.logged) return kExitUnwritable;
    return kExitFlown;
}

// The motor guide: every candidate motor flown on a copy of the rocket; nothing is written.
int run_guide(const ProgramState& state, const FlyOptions& options) {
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
        std::fprintf(stderr, "altiq-fly: %s\n", result.refusal.c_str());
        return kExitNotFlown;
    }
    if (options.json) {
        std::cout << guide_json(result.rows).dump(2) << "\n";
    } else if (options.csv) {
        std::fputs(guide_csv(result.rows).c_str(), stdout);
    } else if (!result.rows.empty()) {
        std::fputs(guide_table(result.rows, state.settings).c_str(), stdout);
    }
    if (!result.empty_reason.empty()) {
        // The table's place holds the reason; JSON and CSV stay readable by their parsers.
        if (!options.json && !options.csv) {
            std::printf("%s\n", result.empty_reason.c_str());
        } else {
            std::fprintf(stderr, "altiq-fly: %s\n", result.empty_reason.c_str());
        }
        return kExitNotFlown;
    }
    return kExitFlown;
}

// The command line's choices over the settings file; false (with a message) for a usage error.
bool apply_command_line(ProgramState& state, const FlyOptions& options) {
    Settings& settings = state.settings;
    if (options.ignore_missing_motor) settings.ignore_missing_motor = 1;
    if (options.method) settings.calc_method = *options.method;
    if (options.korvalin_report) settings.korvalin_report = 1;
    if (options.mach_transition) settings.mach_transition = *options.mach_transition;
    if (options.constant_density) settings.constant_density = 1;
    if ((options.optimal_mass || options.backtrack_time || options.backtrack_altitude) &&
        settings.calc_method == 0) {
        std::fprintf(stderr,
                     "altiq-fly: the optimal-mass and back-tracking tools need the second method "
                     "(--method korvalin or rsim)\n");
        return false;
    }
    // The second method's airstart files go beside the output file, and nowhere without files
    // or for the motor guide, which writes nothing.
    if (options.output_file) state.paths.output_path = *options.output_file;
    if (options.no_files || options.motor_guide) state.paths.output_path.clear();

    Environment& env = state.environment;
    if (options.atmosphere) apply_atmosphere_preset(env, *options.atmosphere);
    if (options.base_altitude) env.base_altitude = *options.base_altitude;
    if (options.rod_length) env.rod_length = *options.rod_length;
    if (options.temperature) env.sea_level_temperature = *options.temperature;
    if (options.pressure) env.sea_level_pressure = *options.pressure;
    if (options.integration) settings.integration = *options.integration;
    return true;
}

// Start-up as the window does it; the exit code when it stopped, none when it completed.
std::optional<int> start_up(ProgramState& state, const FlyOptions& options, Notifier& notifier) {
    state.paths = program_paths_from_environment(options.config_file.value_or(""));
    StartupOptions startup;
    // Settings: read, never written. Without a file every default stands, as at a first start.
    if (!options.no_settings) {
        startup.settings_file = options.settings_file.value_or(state.paths.settings_path);
        startup.require_settings_file = options.settings_file.has_value();
    }
    startup.override_settings = [&](ProgramState& s) { return apply_command_line(s, options); };
    // The readers' diagnostics go to the message log, as in the desktop program.
    startup.open_message_log = !options.no_files && !options.motor_guide;
    if (options.builtin_motor) {
        startup.motor_source = MotorSource::builtin;
    } else if (options.motor_file) {
        // Asked for a file by name: flying anything else would be a quiet substitution.
        startup.motor_source = MotorSource::named_file;
        startup.motor_file = *options.motor_file;
        startup.require_motor_file = true;
    }
    startup.config_file = options.config_file.value_or("");
    startup.require_config_file = true;
    // Every flight's launch runs the same pass and reports it (into the JSON warnings too).
    startup.report_consistency_warnings = false;

    const StartupReport report = start_program(state, startup, notifier);
    switch (report.stopped) {
        case StartupStop::none:
            return std::nullopt;
        case StartupStop::settings_unreadable:
            std::fprintf(stderr, "altiq-fly: cannot read settings file %s%s%s\n",
                         startup.settings_file->c_str(),
                         report.settings.message.empty() ? "" : ": ",
                         report.settings.message.c_str());
            return kExitUnreadable;
        case StartupStop::refused_by_overrides:
            return kExitUsage;
        case StartupStop::motor_file_unloaded:
            return kExitUnreadable;
        case StartupStop::config_not_loaded:
            if (report.config == ConfigLoadResult::not_opened) {
                std::fprintf(stderr, "altiq-fly: cannot open %s\n", startup.config_file.c_str());
            }
            return kExitUnreadable;
    }
    return std::nullopt;
}

int run(const FlyOptions& options) {
    ProgramState state;
    CliNotifier startup_notifier;
    if (const std::optional<int> stopped = start_up(state, options, startup_notifier)) {
        return *stopped;
    }

    if (options.list_motors) {
        list_motors(state.motors, options.json);
        return kExitFlown;
    }
    if (options.track) return run_tracking(state, options, startup_notifier);
    if (options.motor_guide) return run_guide(state, options);

    CliNotifier flight_notifier;
    // Every flight goes through the run control as the window's Launch and timer drive it.
    FlightFiles files;
    const auto fly = [&] {
        const WholeFlight flown = fly_whole_flight(state, flight_notifier);
        switch (flown.outcome) {
            case FlightOutcome::refused:
                return false;
            case FlightOutcome::stayed_on_pad:
                std::fprintf(stderr, "altiq-fly: rocket did not lift off\n");
                return false;
            case FlightOutcome::completed:
                break;
        }
        files = flown.files;
        return true;
    };
    if (!fly()) return kExitNotFlown;

    ToolResults tools;
    if (options.optimal_mass) {
        tools.optimal_mass_asked = true;
        tools.optimal_mass = calculate_optimal_mass(state.korvalin_tool_records(), flight_notifier,
                                                    options.apply, false);
        // The search leaves its last trial flight behind; show the rocket's own flight (with the
        // optimal mass when it was applied).
        if (!fly()) return kExitNotFlown;
    }
    if (options.backtrack_time || options.backtrack_altitude) {
        KorvalinToolSettings& t = state.korvalin_tools;
        const int mode = options.backtrack_time ? 1 : 2;
        t.backtrack_mode = mode;
        t.backtrack_stage = options.backtrack_stage.value_or(1) - 1;
        if (t.backtrack_stage >= state.rocket.stage_count) {
            std::fprintf(stderr, "altiq-fly: the rocket has no stage %d\n", t.backtrack_stage + 1);
            return kExitUsage;
        }
        t.target_time = static_cast<float>(options.backtrack_time.value_or(0));
        t.target_altitude = static_cast<float>(options.backtrack_altitude.value_or(0));
        tools.backtrack_asked = true;
        tools.backtrack_trim =
            run_backtracking(state.korvalin_tool_records(), flight_notifier, mode, false);
        tools.backtrack_cd = state.rocket.stages[t.backtrack_stage].cd;
        if (tools.backtrack_trim == 0) return kExitNotFlown;  // refused target: nothing searched
        // The results shown and written are those of the tuned rocket.
        if (!fly()) return kExitNotFlown;
    }
    bool files_written = write_end_of_flight_files(state, files, options);
    if (options.csv_file) {
        // Atomic like a saved configuration; a device or a pipe (/dev/stdout) is written in place.
        const AtomicWriteResult saved = write_file_atomically(
            *options.csv_file, [&](std::FILE* f) { return write_flight_csv(f, state.history); },
            {.device_or_pipe = DeviceOrPipe::write_in_place});
        if (!saved.ok()) {
            std::fprintf(stderr, "altiq-fly: %s\n", saved.error.c_str());
            files_written = false;
        }
    }
    if (options.save_config) {
        files_written = save_rocket_config(*options.save_config, state.rocket, state.korvalin,
                                           state.motors, flight_notifier) &&
                        files_written;
    }
    if (options.json) {
        std::cout << flight_json(state, flight_notifier.warnings, tools).dump(2) << "\n";
    } else {
        print_summary(state, tools);
    }
    return files_written ? kExitFlown : kExitUnwritable;
}

}  // namespace
}  // namespace altiq::cli

int main(int argc, char** argv) {
    using namespace altiq::cli;
    const ParseResult parsed = parse_fly_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "altiq-fly: %s (see altiq-fly --help)\n", parsed.error.c_str());
        return kExitUsage;
    }
    if (parsed.options.help) {
        std::fputs(fly_usage().c_str(), stdout);
        return kExitFlown;
    }
    return run(parsed.options);
}
