// The main window's command follow-up work, free of any toolkit: what the window does after a
// data dialog closes, after a configuration is loaded and after a new motor table, and the Motor
// Data File command itself. The window calls these; the tests call them directly.
#pragma once

#include <string>
#include <vector>

#include "shell/user_motors.h"

namespace altiq {

class Notifier;
struct MotorTable;
struct ProgramState;
struct Rocket;

// The data commands whose dialogs change the model, by their command numbers.
enum class DataCommand {
    stage1 = 104,
    stage2 = 105,
    stage3 = 106,
    environment = 107,
    rocket = 113,
    browse_database = 114,
    recovery = 133,
};

// The stage command of stage 0, 1 or 2.
DataCommand stage_command(int stage);

// What the window does once a data command's dialog has closed: stage preparation for the second
// method, the consistency pass and clearing the shown flight result, each as that command needs.
// A dialog's apply_x runs it on OK; the window runs it itself when the dialog was cancelled. The
// caller refreshes the window and the stage menu items.
void finish_data_command(ProgramState& state, DataCommand command, Notifier& notifier);

// Which of the Stage menu items are enabled: "Stage &2..." for two or more stages, "Stage &3..."
// for three (the first is always enabled).
struct StageMenuItems {
    bool stage2 = false;
    bool stage3 = false;
};
StageMenuItems stage_menu_items(const Rocket& rocket);

// Prepares stage `stage` (0 to 2) for the second method from the document and writes its
// airstart file beside the output file: the one way the window's commands and dialogs prepare a
// stage. An empty paths.output_path names no file: then nothing is written.
void prepare_stage(ProgramState& state, int stage);
// The same for every stage in use.
void prepare_stages_in_use(ProgramState& state);
// The airstart files of the stages in use, written from the curves already prepared; returns the
// paths written. altiq-fly writes them so once its checks have passed.
std::vector<std::string> write_airstart_files_in_use(const ProgramState& state);

// After the Rocket dialog: an upper stage in use whose weight, diameter or drag coefficient is
// still 0 takes 0.001 kg and the stage below's diameter and drag coefficient.
void fill_upper_stage_defaults(Rocket& rocket);

// Every motor index the rocket holds made a valid index of `motors` (indices past the end and
// negative ones become 0), so that a smaller table never leaves a stage pointing past its end.
void keep_motor_indices_valid(Rocket& rocket, const MotorTable& motors);

// Follow-up of a new motor table (a file just loaded, or the built-in motor): the default rocket
// on stage 1, valid indices everywhere, the consistency pass and no stale flight result.
void finish_motor_table_change(ProgramState& state, Notifier& notifier);

// Each motor of `rocket`, an index into `from`, made the index of the motor of the same maker and
// designation in `to`. A motor `to` lacks becomes its first motor; those of the stages in use are
// named in one message ("Motor <...> not found... replaced by <maker> <designation>").
void refind_rocket_motors(Rocket& rocket, const MotorTable& from, const MotorTable& to,
                          Notifier& notifier);

// "Motor Data File..." once a file was chosen. A file (of either motor file format) that reads
// becomes the settings' motor file, its table (followed by the user's own motors) the catalogue
// and its name the title; the rocket keeps its stages with each motor
// found again by name (refind_rocket_motors), and the stages' follow-up runs. A file that cannot
// be opened or read changes nothing: its message says the motor file in use is kept.
void change_motor_file(ProgramState& state, const std::string& path, Notifier& notifier);

// "Import Motor Files..." once files were chosen (also files dropped on the window or named when
// it starts): the files imported into the user's catalogue (import_user_motor_files). When the
// catalogue was written, the program's table is read afresh (the settings' motor file followed
// by the user's motors), the rocket keeps its stages with each motor found again by name and the
// stages' follow-up runs. Returns the import, for its summary.
UserMotorImport import_motor_files_command(ProgramState& state,
                                           const std::vector<std::string>& files,
                                           Notifier& notifier);

// After a configuration was loaded (or its dialog cancelled): every stage in use prepared for the
// second method, the consistency pass, no stale flight result.
void finish_config_load(ProgramState& state, Notifier& notifier);

}  // namespace altiq
