#include "shell/window_commands.h"

#include <cstdio>
#include <vector>

#include "common/input_file.h"
#include "common/notifier.h"
#include "common/text_format.h"
#include "model/rocket_model.h"
#include "motors/motor_catalogue.h"
#include "motors/motor_file.h"
#include "motors/motor_table.h"
#include "output/airstart_file.h"
#include "shell/held_warnings.h"
#include "shell/program_state.h"
#include "shell/user_motors.h"
#include "sim/korvalin_stage_preparation.h"

namespace altiq {

namespace {

constexpr double kUpperStageDefaultWeight = 0.001;  // kg
constexpr const char* kFileCaption = "Oops!";
constexpr const char* kMotorCaption = "Uh Oh!";
constexpr const char* kKeptNote = "the motor file in use is kept";

std::string with_kept_note(const std::string& failure) {
    const bool dotted = failure.size() >= 3 && failure.compare(failure.size() - 3, 3, "...") == 0;
    return failure + (dotted ? " " : "... ") + kKeptNote;
}

// The index in `to` of motor `index` of `from` by maker and designation; -1 when `to` lacks it.
int same_motor(const MotorTable& from, int index, const MotorTable& to) {
    const Motor* motor = find_motor_record(from, index);
    if (motor == nullptr) return -1;
    for (std::size_t i = 0; i < to.motors.size(); ++i) {
        if (to.motors[i].manufacturer == motor->manufacturer &&
            to.motors[i].designation == motor->designation) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void fill_stage_from_below(Stage& stage, const Stage& below) {
    if (stage.empty_weight == 0) stage.empty_weight = kUpperStageDefaultWeight;
    if (stage.diameter == 0) stage.diameter = below.diameter;
    if (stage.cd == 0) stage.cd = below.cd;
}

}  // namespace

void fill_upper_stage_defaults(Rocket& rocket) {
    if (rocket.stage_count >= 2) fill_stage_from_below(rocket.stages[1], rocket.stages[0]);
    if (rocket.stage_count == 3) fill_stage_from_below(rocket.stages[2], rocket.stages[1]);
}

void keep_motor_indices_valid(Rocket& rocket, const MotorTable& motors) {
    const auto valid = [&](int index) { return is_motor_index(motors, index) ? index : 0; };
    for (Stage& stage : rocket.stages) {
        stage.core_motor = valid(stage.core_motor);
        for (int& motor : stage.group_motor) motor = valid(motor);
    }
}

DataCommand stage_command(int stage) {
    switch (stage) {
        case 1:
            return DataCommand::stage2;
        case 2:
            return DataCommand::stage3;
        default:
            return DataCommand::stage1;
    }
}

StageMenuItems stage_menu_items(const Rocket& rocket) {
    return {.stage2 = rocket.stage_count >= 2, .stage3 = rocket.stage_count == 3};
}

void prepare_stage(ProgramState& state, int stage) {
    korvalin_prepare_stage(state.stage_preparation(), stage);
    if (state.session.paths.output_path.empty()) return;
    write_airstart_files(state.document.korvalin, stage, 1, state.session.paths.output_path);
}

void prepare_stages_in_use(ProgramState& state) {
    korvalin_prepare_stages_in_use(state.stage_preparation());
    write_airstart_files_in_use(state);
}

std::vector<std::string> write_airstart_files_in_use(const ProgramState& state) {
    if (state.session.paths.output_path.empty()) return {};
    return write_airstart_files(state.document.korvalin, 0, state.document.rocket.stage_count,
                                state.session.paths.output_path);
}

void finish_data_command(ProgramState& state, DataCommand command, Notifier& notifier) {
    switch (command) {
        case DataCommand::stage1:
        case DataCommand::stage2:
        case DataCommand::stage3: {
            const int stage = static_cast<int>(command) - static_cast<int>(DataCommand::stage1);
            // The motor chart goes on showing the stage just edited until a flight moves it.
            state.session.chart_stage = stage;
            prepare_stage(state, stage);
            recompute_rocket(state.rocket_records(), notifier);
            discard_flight(state);
            break;
        }
        case DataCommand::environment:
        case DataCommand::recovery:
            discard_flight(state);
            break;
        case DataCommand::rocket:
            fill_upper_stage_defaults(state.document.rocket);
            state.document.rocket.current_cd = state.document.rocket.stages[0].cd;
            recompute_rocket(state.rocket_records(), notifier);
            break;
        case DataCommand::browse_database:
            recompute_rocket(state.rocket_records(), notifier);
            discard_flight(state);
            break;
    }
}

void finish_motor_table_change(ProgramState& state, Notifier& notifier) {
    keep_motor_indices_valid(state.document.rocket, state.catalogues.motors);
    state.session.browser_motor =
        apply_default_rocket(state.document.rocket, state.catalogues.motors);
    prepare_stages_in_use(state);
    recompute_rocket(state.rocket_records(), notifier);
    discard_flight(state);
}

void refind_rocket_motors(Rocket& rocket, const MotorTable& from, const MotorTable& to,
                          Notifier& notifier) {
    std::vector<std::string> missing;
    const auto refind = [&](int& index, bool in_use) {
        const int found = same_motor(from, index, to);
        if (found >= 0) {
            index = found;
            return;
        }
        const Motor* motor = find_motor_record(from, index);
        if (in_use && motor != nullptr) {
            const std::string name = "<" + motor_name(*motor) + ">";
            bool named = false;
            for (const std::string& already : missing) named = named || already == name;
            if (!named) missing.push_back(name);
        }
        index = 0;
    };
    for (int s = 0; s < kMaxStages; ++s) {
        Stage& stage = rocket.stages[static_cast<std::size_t>(s)];
        const bool in_use = s < rocket.stage_count;
        refind(stage.core_motor, in_use);
        for (int g = 0; g < kMotorGroups; ++g) {
            const bool group_in_use =
                in_use && stage.complex == 1 && stage.group_count[static_cast<std::size_t>(g)] > 0;
            refind(stage.group_motor[static_cast<std::size_t>(g)], group_in_use);
        }
    }
    if (missing.empty() || to.motors.empty()) return;
    std::string names;
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    notifier.warn(kMotorCaption, format("Motor %s not found... replaced by %s", names.c_str(),
                                        motor_name(to.motors.front()).c_str()));
}

namespace {

// After the table was read again: the rocket's and the browser's motors found again by name in
// the new table, the stages' follow-up work and no stale flight result.
void keep_motors_after_reload(ProgramState& state, const MotorTable& previous, Notifier& notifier) {
    refind_rocket_motors(state.document.rocket, previous, state.catalogues.motors, notifier);
    const int browser = same_motor(previous, state.session.browser_motor, state.catalogues.motors);
    state.session.browser_motor = browser >= 0 ? browser : 0;
    keep_motor_indices_valid(state.document.rocket, state.catalogues.motors);
    prepare_stages_in_use(state);
    recompute_rocket(state.rocket_records(), notifier);
    discard_flight(state);
}

}  // namespace

void change_motor_file(ProgramState& state, const std::string& path, Notifier& notifier) {
    // What is there is read, so that a pipe or a device gets the reader's own message.
    const InputFile probe = open_input_file(path);
    if (!probe && !probe.not_regular()) {
        notifier.warn(kFileCaption, with_kept_note("Motor file not found..."));
        return;
    }
    // A damaged file leaves the catalogue, the rocket, the settings and the title as they were.
    const MotorTable previous = state.catalogues.motors;
    const std::string previous_file = state.document.settings.motor_file;
    const std::string previous_title = state.session.window_title;
    state.document.settings.motor_file = path;
    HeldWarnings held(notifier);
    // The reader (of either format) replaces the whole table; the user's own motors follow it.
    if (!reload_motor_tables(state, held)) {
        state.catalogues.motors = previous;
        state.document.settings.motor_file = previous_file;
        state.session.window_title = previous_title;
        notifier.warn(kFileCaption, with_kept_note(held.first()));
        return;
    }
    discard_flight(state);
    held.show();
    keep_motors_after_reload(state, previous, notifier);
}

UserMotorImport import_motor_files_command(ProgramState& state,
                                           const std::vector<std::string>& files,
                                           Notifier& notifier) {
    UserMotorImport result = import_user_motor_files(state, files);
    if (!result.saved) return result;
    const MotorTable previous = state.catalogues.motors;
    // The motor file's own messages were shown when it was chosen or at start-up; read again it
    // says nothing new, and a file that no longer reads gives the built-in motor as it did then.
    HeldWarnings held(notifier);
    reload_motor_tables(state, held);
    keep_motors_after_reload(state, previous, notifier);
    return result;
}

void finish_config_load(ProgramState& state, Notifier& notifier) {
    prepare_stages_in_use(state);
    recompute_rocket(state.rocket_records(), notifier);
    discard_flight(state);
}

}  // namespace altiq
