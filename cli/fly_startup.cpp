#include "fly_startup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/file_paths.h"
#include "common/input_file.h"
#include "common/text_format.h"
#include "fly_stability.h"
#include "model/environment_presets.h"
#include "model/rocket_config.h"
#include "shell/program_paths.h"
#include "shell/program_state.h"
#include "shell/settings_file.h"
#include "shell/startup.h"
#include "shell/window_commands.h"

namespace altiq::cli {

namespace {

constexpr const char* kDefaultRocketMotor = "ES  A8";

// The command line's choices over the settings file; false (with a message) for a usage error.
bool apply_command_line(ProgramState& state, const FlyOptions& options, FlyRecord& record) {
    Settings& settings = state.document.settings;
    if (options.ignore_missing_motor) settings.ignore_missing_motor = 1;
    if (options.method) settings.calc_method = *options.method;
    if (options.korvalin_report) settings.korvalin_report = 1;
    if (options.mach_transition) settings.mach_transition = *options.mach_transition;
    if (options.constant_density) settings.constant_density = 1;
    if ((options.optimal_mass || options.backtrack_time || options.backtrack_altitude) &&
        settings.calc_method == kOwnMethod) {
        say(record, with_option_names("the optimal-mass and back-tracking tools need the second "
                                      "method ({} korvalin or rsim)",
                                      {FlyOption::method}));
        return false;
    }
    // The second method's airstart files go beside the output file.
    if (options.output_file) state.session.paths.output_path = *options.output_file;

    Environment& env = state.document.environment;
    if (options.atmosphere) apply_atmosphere_preset(env, *options.atmosphere);
    if (options.base_altitude) env.base_altitude = *options.base_altitude;
    if (options.rod_length) env.rod_length = *options.rod_length;
    if (options.temperature) env.sea_level_temperature = *options.temperature;
    if (options.pressure) env.sea_level_pressure = *options.pressure;
    if (options.integration) settings.integration = *options.integration;
    return true;
}

// Why `path` cannot be opened for reading, as the system says it; empty when it can, or when it
// is there but not a regular file (which the reader's own message says).
std::string unreadable_reason(const std::string& path) {
    const InputFile input = open_input_file(path);
    return input || input.not_regular() ? std::string() : input.reason();
}

// The one line for a configuration that did not load: its path, and the reader's reason with the
// line where it stopped, unless the reader showed its message already.
std::string config_refusal_line(const std::string& path, ConfigLoadResult result,
                                const ConfigRefusal& refusal) {
    const std::string shown_path = printable_text(path);
    if (result == ConfigLoadResult::not_opened) {
        return format("cannot open %s%s%s", shown_path.c_str(), refusal.reason.empty() ? "" : ": ",
                      refusal.reason.c_str());
    }
    if (refusal.shown) {
        return refusal.line > 0
                   ? format("cannot load %s: refused at line %d", shown_path.c_str(), refusal.line)
                   : format("cannot load %s", shown_path.c_str());
    }
    return format("cannot load %s: %s", shown_path.c_str(), refusal.reason.c_str());
}

std::optional<int> run_start_up(ProgramState& state, const FlyOptions& options,
                                CliNotifier& notifier, FlyRecord& record) {
    state.session.paths = program_paths_from_environment(options.config_file.value_or(""));
    StartupOptions startup;
    // Settings: read, never written. Without a file every default stands, as at a first start.
    if (!options.no_settings) {
        startup.settings_file = options.settings_file.value_or(state.session.paths.settings_path);
        startup.require_settings_file = options.settings_file.has_value();
    }
    startup.override_settings = [&](ProgramState& s) {
        return apply_command_line(s, options, record);
    };
    // The airstart files wait too: start-up prepares the stages without writing them.
    startup.write_airstart_files = false;
    // The readers' diagnostics are kept until the run is known to go ahead.
    const bool importing = !options.import_files.empty();
    if (!options.no_files && !options.motor_guide && !importing) {
        state.session.message_log.open_in_memory();
    }
    startup.open_message_log = false;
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
            break;
        case StartupStop::settings_unreadable:
            say(record, format("cannot read settings file %s%s%s", startup.settings_file->c_str(),
                               report.settings.message.empty() ? "" : ": ",
                               report.settings.message.c_str()));
            return kExitUnreadable;
        case StartupStop::refused_by_overrides:
            return kExitUsage;
        case StartupStop::motor_file_unloaded: {
            // The reader's own message names the file; the system's reason follows, if any.
            const std::string reason = unreadable_reason(startup.motor_file);
            if (!reason.empty()) say(record, printable_text(startup.motor_file) + ": " + reason);
            return kExitUnreadable;
        }
        case StartupStop::config_not_loaded:
            say(record,
                config_refusal_line(startup.config_file, *report.config, report.config_refusal));
            return kExitUnreadable;
    }
    // A settings file found through the environment that does not read is passed over, as at a
    // first start, but not silently.
    const ProfileLoadStatus settings_status = report.settings.status;
    if (startup.settings_file && settings_status != ProfileLoadStatus::loaded &&
        settings_status != ProfileLoadStatus::missing) {
        warn(record, format("settings file ignored, the defaults are used: %s",
                            printable_text(report.settings.message).c_str()));
    }
    if (report.motor_file_loaded) {
        record.motor_file =
            absolute_path(options.motor_file.value_or(state.document.settings.motor_file));
    }
    if (report.settings_read) {
        ProfileFile profile;
        load_profile_file(*startup.settings_file, profile);
        for (const SettingsValueProblem& p : check_settings_values(profile)) {
            warn(record, format("settings file %s: [%s] %s=%s is not understood (%s expected)",
                                startup.settings_file->c_str(), p.section.c_str(), p.key.c_str(),
                                p.value.c_str(), p.expected.c_str()));
        }
    }
    return std::nullopt;
}

// Choices that only the rocket read at start-up can refuse.
std::optional<int> check_against_rocket(const ProgramState& state, const FlyOptions& options,
                                        FlyRecord& record) {
    const int stage = options.backtrack_stage.value_or(1);
    if ((options.backtrack_time || options.backtrack_altitude) &&
        stage > state.document.rocket.stage_count) {
        say(record, format("the rocket has no stage %d (see altiq-fly %s)", stage,
                           option_name(FlyOption::help)));
        return kExitUsage;
    }
    return std::nullopt;
}

// The files start-up writes, now that the run goes ahead: the message log, and for a flight the
// airstart file of every stage in use beside the output file.
void write_start_up_files(ProgramState& state, const FlyOptions& options, FlyRecord& record) {
    if (options.no_files || options.motor_guide || !options.import_files.empty()) return;
    if (state.session.message_log.move_to_file(state.session.paths.message_path)) {
        record.files.push_back({"message log", absolute_path(state.session.paths.message_path)});
    } else {
        warn(record,
             format("cannot write the message log %s: %s", state.session.paths.message_path.c_str(),
                    state.session.message_log.error().c_str()));
    }
    if (options.list_motors || options.track) return;
    for (const std::string& path : write_airstart_files_in_use(state)) {
        record.files.push_back({"airstart", absolute_path(path)});
    }
}

bool any_stage_mach_corrected(const ProgramState& state) {
    for (int i = 0; i < state.document.rocket.stage_count && i < kMaxStages; ++i) {
        if (state.document.korvalin.mach_correct[i] != 0) return true;
    }
    return false;
}

// One warning for each option given that changes nothing in this flight.
void warn_about_idle_options(const ProgramState& state, const FlyOptions& options,
                             FlyRecord& record) {
    const bool own_method = state.document.settings.calc_method == kOwnMethod;
    const auto name = option_name;
    if (own_method && state.document.environment.model == kConstantAirModel) {
        const char* why = "the TOVA atmosphere is constant air";
        if (options.temperature) {
            warn(record, format("%s has no effect: %s", name(FlyOption::temp), why));
        }
        if (options.pressure) {
            warn(record, format("%s has no effect: %s", name(FlyOption::press), why));
        }
        if (options.base_altitude) {
            warn(record, format("%s does not change the flight: %s (it only adds to the MSL "
                                "altitudes)",
                                name(FlyOption::base_alt), why));
        }
    }
    if (!own_method && options.pressure) {
        warn(record, format("%s has no effect: the second method takes only the temperature",
                            name(FlyOption::press)));
    }
    const std::string second =
        with_option_names("the second method ({} korvalin or rsim)", {FlyOption::method});
    if (own_method) {
        for (const auto& [given, option] :
             {std::pair{options.korvalin_report, FlyOption::korvalin_report},
              std::pair{options.constant_density, FlyOption::constant_density},
              std::pair{options.mach_transition.has_value(), FlyOption::mach_transition}}) {
            if (given) warn(record, format("%s needs %s", name(option), second.c_str()));
        }
        return;
    }
    if (options.korvalin_report && state.document.settings.calc_method != kKorvalinMethod) {
        warn(record, format("%s has no effect: only the korvalin method writes the stage report",
                            name(FlyOption::korvalin_report)));
    } else if (options.korvalin_report && options.no_files) {
        warn(record, format("%s has no effect with %s: the stage report goes into the output file",
                            name(FlyOption::korvalin_report), name(FlyOption::no_files)));
    }
    if (options.mach_transition && !any_stage_mach_corrected(state)) {
        warn(record, format("%s has no effect: no stage of the rocket uses the Mach correction",
                            name(FlyOption::mach_transition)));
    }
}

// The default rocket flies on "ES  A8"; a catalogue without it gives the first motor instead.
void note_default_motor(const ProgramState& state, const FlyOptions& options, FlyRecord& record) {
    if (options.config_file || options.list_motors || options.track || options.motor_guide ||
        !options.import_files.empty()) {
        return;
    }
    for (const std::string& name : state.catalogues.motors.names) {
        if (name == kDefaultRocketMotor) return;
    }
    const int motor = state.document.rocket.stages[0].core_motor;
    const std::string name =
        is_motor_index(state.catalogues.motors, motor) ? state.catalogues.motors.names[motor] : "?";
    warn(record, format("the motor catalogue has no \"%s\": the default rocket flies on \"%s\"",
                        kDefaultRocketMotor, name.c_str()));
}

}  // namespace

std::optional<int> start_fly(ProgramState& state, const FlyOptions& options, CliNotifier& notifier,
                             FlyRecord& record) {
    if (auto stopped = run_start_up(state, options, notifier, record)) return stopped;
    if (auto refused = check_against_rocket(state, options, record)) return refused;
    if (auto refused = apply_component_options(state, options, notifier, record)) return refused;
    write_start_up_files(state, options, record);
    warn_about_idle_options(state, options, record);
    note_default_motor(state, options, record);
    return std::nullopt;
}

}  // namespace altiq::cli
