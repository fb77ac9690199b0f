#include "shell/rocket_entry.h"

#include <algorithm>

#include "common/input_file.h"
#include "common/text_format.h"
#include "model/physical_ranges.h"
#include "motors/motor_table.h"
#include "shell/program_state.h"
#include "sim/korvalin_stage_preparation.h"

namespace altiq {

namespace {

double motor_loaded_weight(const MotorTable& motors, int index) {
    const Motor* motor = find_motor_record(motors, index);
    return motor != nullptr ? motor->loaded_weight : 0.0;
}

// The list row of a motor; an unknown index shows motor 0, an empty table no row.
int motor_row(const MotorTable& motors, int motor) {
    if (!is_motor_index(motors, motor)) motor = 0;
    return is_motor_index(motors, motor) ? motors.motors[motor].sort_rank : -1;
}

MotorGroupEntry motor_type_entry(const MotorTable& motors, int motor, int count, double delay) {
    return {motor_row(motors, motor), count_field(count), seconds_field(delay)};
}

}  // namespace

const char* stage_dialog_caption(int stage) {
    static constexpr const char* kCaptions[kMaxStages] = {"First Stage", "Second Stage",
                                                          "Third Stage"};
    return kCaptions[std::clamp(stage, 0, kMaxStages - 1)];
}

std::array<std::string, kMaxStages> stage_range_labels(int stage_count) {
    if (stage_count == 2) return {"Stages 1+2", "Stage 2", ""};
    if (stage_count == 3) return {"Stages 1+2+3", "Stages 2+3", "Stage 3"};
    return {"", "", ""};
}

std::string one_line_text(const std::string& text, size_t limit) {
    std::string line = text;
    for (char& c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) c = ' ';
    }
    if (line.size() > limit) {
        size_t cut = limit;
        // Step back over continuation bytes so that no character is cut in half.
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        line.resize(cut);
    }
    return line;
}

std::string rocket_name_from_entry(const std::string& typed, const std::string& current) {
    std::string name = one_line_text(typed, kRocketNameMax);
    if (name.find_first_not_of(' ') == std::string::npos) return current;
    return name;
}

RocketDataEntry open_rocket(const ProgramDocument& document) {
    const Rocket& rocket = document.rocket;
    const KorvalinData& korvalin = document.korvalin;
    RocketDataEntry entry;
    entry.name = rocket.name;
    entry.stage_count = std::clamp(rocket.stage_count, 1, kMaxStages);
    entry.nose_sharp = rocket.nose_sharp == 1;
    double shown_cd = rocket.stages[0].cd;
    for (int s = 0; s < kMaxStages; ++s) {
        entry.complex[s] = rocket.stages[s].complex == 1 ? 1 : 0;
        if (s > 0 && rocket.stage_count > s && rocket.stages[s].cd > 0) {
            shown_cd = rocket.stages[s].cd;
        }
        StageDragEntry& drag = entry.drag[s];
        drag.cd = three_decimals_field(shown_cd);
        drag.drag_profile_used = korvalin.drag_profile_used[s] != 0;
        drag.drag_profile_file = korvalin.drag_profile_file[s];
        drag.mach_correct = korvalin.mach_correct[s] != 0;
    }
    for (int s = 0; s < 2; ++s) {
        entry.separation_delay[s] = seconds_field(rocket.stages[s].separation_delay);
    }
    return entry;
}

void store_rocket_entry(ProgramDocument& document, const RocketDataEntry& entry,
                        float sea_level_temperature_k) {
    Rocket& rocket = document.rocket;
    const int stages_before = std::clamp(rocket.stage_count, 1, kMaxStages);
    rocket.stage_count = std::clamp(entry.stage_count, 1, kMaxStages);
    // A stage added here starts with the motor of the stage below it.
    for (int s = stages_before; s < rocket.stage_count; ++s) {
        rocket.stages[s].core_motor = rocket.stages[s - 1].core_motor;
    }
    rocket.nose_sharp = entry.nose_sharp ? 1 : 0;
    for (int s = 0; s < kMaxStages; ++s) rocket.stages[s].complex = entry.complex[s] == 1 ? 1 : 0;
    rocket.stages[0].separation_delay = entry.separation_delay[0].value;
    rocket.stages[1].separation_delay = entry.separation_delay[1].value;
    rocket.name = rocket_name_from_entry(entry.name, rocket.name);

    KorvalinData& data = document.korvalin;
    for (int s = 0; s < rocket.stage_count; ++s) {
        const StageDragEntry& drag = entry.drag[s];
        rocket.stages[s].cd = drag.cd.value;
        data.drag_profile_used[s] = drag.drag_profile_used ? 1 : 0;
        data.drag_profile_file[s] = one_line_text(drag.drag_profile_file, kRocketNameMax);
        if (data.drag_profile_used[s] == 0) {
            data.drag_table[s].fill(static_cast<float>(drag.cd.value));
        }
        if (drag.mach_correct) {
            mach_correct_drag_table(data.drag_table[s], sea_level_temperature_k, rocket.nose_sharp,
                                    document.settings.mach_transition);
            data.mach_correct[s] = 1;
            data.mach_table_built[s] = 1;
        } else {
            data.mach_correct[s] = 0;
            data.mach_table_built[s] = 0;
        }
    }
}

EntryProblem rocket_entry_problem(const RocketDataEntry& entry) {
    const int stages = std::clamp(entry.stage_count, 1, kMaxStages);
    for (int s = 0; s < stages; ++s) {
        EntryProblem problem =
            field_problem(format("Stage %d drag coefficient", s + 1), kDragCoefficientRange,
                          entry.drag[static_cast<size_t>(s)].cd, EntryField::cd, s);
        if (!problem.message.empty()) return problem;
    }
    for (int s = 0; s + 1 < stages; ++s) {
        EntryProblem problem = field_problem(
            format("Stage %d separation delay", s + 1), kSeparationDelayRange,
            entry.separation_delay[static_cast<size_t>(s)], EntryField::separation_delay, s);
        if (!problem.message.empty()) return problem;
    }
    return {};
}

EntryProblem drag_profile_problem(const RocketDataEntry& entry, const std::string& directory) {
    const int stages = std::clamp(entry.stage_count, 1, kMaxStages);
    for (int s = 0; s < stages; ++s) {
        const StageDragEntry& drag = entry.drag[static_cast<size_t>(s)];
        if (!drag.drag_profile_used) continue;
        const std::string name = one_line_text(drag.drag_profile_file, kRocketNameMax);
        std::string reason;
        if (name.find_first_not_of(' ') == std::string::npos) {
            reason = "no file is named";
        } else {
            const std::string path = name.front() == '/' ? name : directory + name;
            const InputFile file = open_input_file(path);
            if (file) continue;
            reason = file.reason();
        }
        return {format("Stage %d drag profile file <%s> cannot be read: %s.", s + 1,
                       printable_text(name).c_str(), reason.c_str()),
                EntryField::drag_profile, s};
    }
    return {};
}

StageMenuItems apply_rocket(ProgramState& state, const RocketDataEntry& entry, Notifier& notifier) {
    discard_flight(state);
    store_rocket_entry(state.document, entry, state.flight.atmosphere.sl_temperature_k);
    finish_data_command(state, DataCommand::rocket, notifier);
    return stage_menu_items(state.document.rocket);
}

StageEntry open_stage(const ProgramDocument& document, const ProgramCatalogues& catalogues,
                      int stage_number) {
    const int index = std::clamp(stage_number, 0, kMaxStages - 1);
    const Stage& stage = document.rocket.stages[index];
    const MotorTable& motors = catalogues.motors;
    const UnitChoice& units = document.settings.units;
    StageEntry entry;
    entry.caption = stage_dialog_caption(index);
    for (int motor : motors.sorted_order) {
        entry.motor_labels.push_back(is_motor_index(motors, motor) ? motors.list_labels[motor]
                                                                   : std::string());
    }
    entry.motor_rows = motor_rows(motors, catalogues.vendors, units);
    entry.core = motor_type_entry(motors, stage.core_motor, stage.core_count, stage.airstart_delay);
    entry.complex = stage.complex == 1;
    for (int g = 0; g < kMotorGroups; ++g) {
        entry.groups[g] = motor_type_entry(motors, stage.group_motor[g], stage.group_count[g],
                                           stage.group_delay[g]);
    }
    entry.ignite_from_launch = stage.ignite_from_launch == 1;
    entry.upper_stage = index != 0;
    entry.empty_weight = weight_field(stage.empty_weight, units);
    entry.loaded_weight = weight_field(stage.loaded_weight, units);
    entry.diameter = diameter_field(stage.diameter, units);
    return entry;
}

namespace {

// Stores the entry into `stage` as store_stage_entry describes; returns the loaded motors' weight
// (kg).
double store_stage_values(Stage& stage, const MotorTable& motors, int stage_number,
                          const StageEntry& entry, const UnitChoice& units) {
    const int core_motor = motor_at_row(motors, entry.core.row);
    if (is_motor_index(motors, core_motor)) stage.core_motor = core_motor;
    stage.core_count = std::max(static_cast<int>(entry.core.count.value), 1);
    double motor_weight = stage.core_count * motor_loaded_weight(motors, stage.core_motor);

    if (entry.complex) {
        for (int g = 0; g < kMotorGroups; ++g) {
            const MotorGroupEntry& group = entry.groups[g];
            stage.group_count[g] = std::max(static_cast<int>(group.count.value), 0);
            if (stage.group_count[g] == 0) continue;
            const int motor = motor_at_row(motors, group.row);
            if (is_motor_index(motors, motor)) stage.group_motor[g] = motor;
            motor_weight +=
                stage.group_count[g] * motor_loaded_weight(motors, stage.group_motor[g]);
            if (group.delay.value >= 0) stage.group_delay[g] = group.delay.value;
        }
    }

    stage.ignite_from_launch = stage_number == 0 || entry.ignite_from_launch ? 1 : 0;
    const NumberField& weight =
        entry.weight_includes_motors ? entry.loaded_weight : entry.empty_weight;
    stage.empty_weight = kilograms_from_display(weight.value, units);
    if (entry.weight_includes_motors) stage.empty_weight -= motor_weight;
    stage.diameter = inches_from_display(entry.diameter.value, units);
    if (entry.core.delay.value >= 0) stage.airstart_delay = entry.core.delay.value;
    return motor_weight;
}

}  // namespace

EntryProblem stage_entry_problem(const ProgramDocument& document, const MotorTable& motors,
                                 int stage_number, const StageEntry& entry) {
    const int index = std::clamp(stage_number, 0, kMaxStages - 1);
    const std::string stage = format("Stage %d ", index + 1);
    const auto check = [&](const char* name, const FieldRange& range, const NumberField& field,
                           EntryField which, int slot) {
        return field_problem(stage + name, range, field, which, slot);
    };
    std::vector<EntryProblem> problems;
    problems.push_back(check(entry.complex ? "core motor number" : "number of motors",
                             kCoreCountRange, entry.core.count, EntryField::count, 0));
    if (entry.upper_stage) {
        problems.push_back(
            check("ignition delay", kAirstartDelayRange, entry.core.delay, EntryField::delay, 0));
    }
    if (entry.complex) {
        for (int g = 0; g < kMotorGroups; ++g) {
            const MotorGroupEntry& group = entry.groups[static_cast<size_t>(g)];
            const std::string type = format("motor type %d ", g + 1);
            problems.push_back(check((type + "number").c_str(), kGroupCountRange, group.count,
                                     EntryField::count, g + 1));
            if (group.count.value >= 1) {
                problems.push_back(check((type + "delay").c_str(), kGroupDelayRange, group.delay,
                                         EntryField::delay, g + 1));
            }
        }
    }
    for (const EntryProblem& problem : problems) {
        if (!problem.message.empty()) return problem;
    }

    const UnitChoice& units = document.settings.units;
    const bool including = entry.weight_includes_motors;
    const NumberField& weight = including ? entry.loaded_weight : entry.empty_weight;
    const char* weight_name = including ? "weight including motor(s)" : "weight without motor(s)";
    EntryProblem problem =
        check(weight_name, weight_range(kEmptyWeightRange, units), weight, EntryField::weight, 0);
    if (!problem.message.empty()) return problem;
    if (including) {
        // What is left for the stage itself once the motors are taken off must weigh something.
        Stage trial = document.rocket.stages[static_cast<size_t>(index)];
        const double motor_weight = store_stage_values(trial, motors, index, entry, units);
        if (!in_range(kEmptyWeightRange, trial.empty_weight)) {
            const FieldRange shown = weight_range(kEmptyWeightRange, units);
            return {format("%s%s must be more than the motors' %.3f %s, not %g.", stage.c_str(),
                           weight_name, weight_field(motor_weight, units).value, shown.unit,
                           weight.value),
                    EntryField::weight, 0};
        }
    }
    return check("body diameter", diameter_range(kDiameterRange, units), entry.diameter,
                 EntryField::diameter, 0);
}

void store_stage_entry(ProgramDocument& document, const MotorTable& motors, int stage_number,
                       const StageEntry& entry) {
    Stage& stage = document.rocket.stages[std::clamp(stage_number, 0, kMaxStages - 1)];
    store_stage_values(stage, motors, stage_number, entry, document.settings.units);
}

NumberField derived_stage_weight(const ProgramDocument& document, const MotorTable& motors,
                                 int stage_number, const StageEntry& entry) {
    Stage stage = document.rocket.stages[std::clamp(stage_number, 0, kMaxStages - 1)];
    const UnitChoice& units = document.settings.units;
    const double motor_weight = store_stage_values(stage, motors, stage_number, entry, units);
    return weight_field(
        entry.weight_includes_motors ? stage.empty_weight : stage.empty_weight + motor_weight,
        units);
}

void apply_stage(ProgramState& state, int stage, const StageEntry& entry, Notifier& notifier) {
    const int index = std::clamp(stage, 0, kMaxStages - 1);
    discard_flight(state);
    store_stage_entry(state.document, state.catalogues.motors, index, entry);
    finish_data_command(state, stage_command(index), notifier);
}

int motor_at_row(const MotorTable& motors, int row) {
    if (row < 0 || row >= static_cast<int>(motors.sorted_order.size())) return -1;
    return motors.sorted_order[row];
}

int row_of_motor(const MotorTable& motors, int motor) {
    return is_motor_index(motors, motor) ? motors.motors[motor].sort_rank : -1;
}

void point_motor_browser(ProgramSession& session, int motor) {
    session.browser_motor = motor < 0 ? 0 : motor;
}

}  // namespace altiq
