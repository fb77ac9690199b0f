// The rocket and stage dialogs without the dialogs: what each shows (texts in the display units)
// and what happens on OK (the typed values turned back into the model's units and rules, stored,
// and the follow-up the window runs after the dialog). Weights in kg internally, diameters in
// inches, delays in s.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/rocket.h"
#include "shell/entry_units.h"
#include "shell/motor_rows.h"
#include "shell/window_commands.h"

namespace altiq {

class Notifier;
struct MotorTable;
struct ProgramCatalogues;
struct ProgramDocument;
struct ProgramSession;
struct ProgramState;

// Caption of the stage dialog for stage 0, 1, 2: "First Stage", "Second Stage", "Third Stage".
const char* stage_dialog_caption(int stage);

// The drag-coefficient range labels 501, 502, 503 of the rocket dialog for a stage count.
std::array<std::string, kMaxStages> stage_range_labels(int stage_count);

// A name as the model keeps it: one line (line breaks and other control characters become
// blanks), at most `limit` bytes, never cut inside a UTF-8 character.
std::string one_line_text(const std::string& text, size_t limit);

// The rocket name a dialog stores: `typed` as one line of at most kRocketNameMax bytes, or the
// current name when that leaves nothing but blanks (a rocket always has a name to save).
std::string rocket_name_from_entry(const std::string& typed, const std::string& current);

// One stage's drag settings in the rocket dialog.
struct StageDragEntry {
    NumberField cd;
    bool drag_profile_used = false;
    std::string drag_profile_file;
    bool mach_correct = false;
};

// "General Rocket Data": the name, the stage count (1 to 3), the nose, each stage's kind (1
// complex) and drag settings, and the separation delays of stages 1 and 2 (s).
struct RocketDataEntry {
    std::string name;
    int stage_count = 1;
    bool nose_sharp = true;
    std::array<int, kMaxStages> complex{};
    std::array<NumberField, 2> separation_delay{};
    std::array<StageDragEntry, kMaxStages> drag{};
};

// What the dialog opens with. A stage above the first without a drag coefficient of its own
// shows the one of the stage below.
RocketDataEntry open_rocket(const ProgramDocument& document);

// Stores the values into the document: stage count (a stage added takes the core motor of the
// stage below), nose, kinds, separation delays, the name (as
// rocket_name_from_entry), then the drag settings of every stage in use (cd, drag profile, the
// stage's drag table flat at the new cd unless a profile is used, and the Mach correction for the
// launch site's sea-level temperature when asked).
void store_rocket_entry(ProgramDocument& document, const RocketDataEntry& entry,
                        float sea_level_temperature_k);

// The first value of the entry outside its physical range, for the dialog to refuse at OK: the
// drag coefficient of each stage in use, then the separation delays of the stages below the top.
EntryProblem rocket_entry_problem(const RocketDataEntry& entry);

// The first stage in use whose "Drag profile file" box is ticked on a file that cannot be read
// (none named, missing, not a regular file, unreadable); a relative name is looked for in
// `directory` (the registered path). The dialog unticks that box.
EntryProblem drag_profile_problem(const RocketDataEntry& entry, const std::string& directory);

// OK: stores the entry, clears the flight result and runs the Rocket command's follow-up (upper
// stage defaults, the consistency pass). Returns which stage menu items are now enabled.
StageMenuItems apply_rocket(ProgramState& state, const RocketDataEntry& entry, Notifier& notifier);

// One motor type of a stage: its row in the motor list (-1 none selected), its count and
// ignition delay (s).
struct MotorGroupEntry {
    int row = -1;
    NumberField count;
    NumberField delay;
};

// The simple and the clustered stage dialog. The core's delay is the airstart delay; the groups
// are shown and read only by the clustered dialog.
struct StageEntry {
    std::string caption;
    std::vector<std::string> motor_labels;  // every motor list's lines, in the sorted order
    std::vector<MotorRow> motor_rows;       // the motor table's rows, by motor table index
    MotorGroupEntry core;
    bool complex = false;
    std::array<MotorGroupEntry, kMotorGroups> groups{};
    bool ignite_from_launch = true;
    bool upper_stage = false;             // the airstart delay and "from stage separation" apply
    bool weight_includes_motors = false;  // which weight field holds the typed weight
    NumberField empty_weight;             // in the weight unit
    NumberField loaded_weight;
    NumberField diameter;  // inches, or millimetres when the linear unit is metres
};

StageEntry open_stage(const ProgramDocument& document, const ProgramCatalogues& catalogues,
                      int stage);

// Stores a stage dialog's values into stage `stage`: counts forced into range (core at least 1,
// groups at least 0), a group's motor and delay only when it counts, no motor selected keeping the
// motor, negative delays ignored, the weight converted to kg with the loaded motors taken off in
// the "including" mode, the diameter back to inches. loaded_weight is left to the consistency
// pass.
void store_stage_entry(ProgramDocument& document, const MotorTable& motors, int stage,
                       const StageEntry& entry);

// The first value of a stage dialog outside its physical range, for the dialog to refuse at OK:
// the core's count and (above the first stage) its ignition delay, each group's count and, when
// it counts, its delay, the weight typed (in the "including" mode also more than the motors) and
// the diameter, in the display units.
EntryProblem stage_entry_problem(const ProgramDocument& document, const MotorTable& motors,
                                 int stage, const StageEntry& entry);

// The weight field not being typed in, for the motors and counts the entry holds now, as OK would
// store them: the loaded weight (the typed empty weight plus the motors) or, in the "including"
// mode, the empty weight (the typed weight less the motors). In the weight unit.
NumberField derived_stage_weight(const ProgramDocument& document, const MotorTable& motors,
                                 int stage, const StageEntry& entry);

// OK: stores the entry and runs the stage command's follow-up (the motor chart on this stage,
// stage preparation, the consistency pass, no stale flight result).
void apply_stage(ProgramState& state, int stage, const StageEntry& entry, Notifier& notifier);

// The motor table index at a motor list row; -1 for no row or one past the list.
int motor_at_row(const MotorTable& motors, int row);
// The motor list row of a motor table index; -1 for an index that names no motor.
int row_of_motor(const MotorTable& motors, int motor);

// Points the motor data browser at a motor table index (0 for a negative one).
void point_motor_browser(ProgramSession& session, int motor);

}  // namespace altiq
