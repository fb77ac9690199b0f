// The main window's command follow-up work, free of any toolkit: what the window does after a
// data dialog closes, after a configuration is loaded and after a new motor table. The window
// calls these; the tests call them directly.
#pragma once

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
};

// What the window does once a data command's dialog has closed (whatever its answer): stage
// preparation for the second method, the consistency pass and clearing the shown flight result,
// each as that command needs. The caller refreshes the window and the stage menu items.
void finish_data_command(ProgramState& state, DataCommand command, Notifier& notifier);

// After the Rocket dialog: an upper stage in use whose weight, diameter or drag coefficient is
// still 0 takes 0.001 kg and the stage below's diameter and drag coefficient.
void fill_upper_stage_defaults(Rocket& rocket);

// Every motor index the rocket holds made a valid index of `motors` (indices past the end and
// negative ones become 0), so that a smaller table never leaves a stage pointing past its end.
void keep_motor_indices_valid(Rocket& rocket, const MotorTable& motors);

// Follow-up of a new motor table (a file just loaded, or the built-in motor): the default rocket
// on stage 1, valid indices everywhere, the consistency pass and no stale flight result.
void finish_motor_table_change(ProgramState& state, Notifier& notifier);

// After a configuration was loaded (or its dialog cancelled): every stage in use prepared for the
// second method, the consistency pass, no stale flight result.
void finish_config_load(ProgramState& state, Notifier& notifier);

}  // namespace altiq
