// What the rocket and stage dialogs store on OK, without the dialogs: the values as the user
// typed them (in the display units, already read from their fields) turned into the model's
// units and rules. Weights in kg internally, diameters in inches, delays in s.
#pragma once

#include <array>
#include <string>

#include "model/rocket.h"

namespace altiq {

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
    double cd = 0;
    int drag_profile_used = 0;
    std::string drag_profile_file;
    int mach_correct = 0;
};

// The rocket dialog's values on OK.
struct RocketDataEntry {
    std::string name;
    int stage_count = 1;
    int nose_sharp = 1;
    std::array<int, kMaxStages> complex{};
    std::array<double, 2> separation_delay{};  // s, stages 1 and 2
    std::array<StageDragEntry, kMaxStages> drag{};
};

// Stores the rocket dialog's values: stage count, nose, kinds, separation delays, the name (as
// rocket_name_from_entry), then the
// drag settings of every stage in use (cd, drag profile, the stage's drag table flat at the new cd
// unless a profile is used, and the Mach correction when asked); clears flight_time.
void apply_rocket_data_entry(ProgramState& state, const RocketDataEntry& entry);

struct MotorGroupEntry {
    int motor = 0;  // motor table index
    int count = 0;
    double delay = 0;  // s
};

// A stage dialog's values on OK; weights and diameter in the display units of `units`.
struct StageEntry {
    int core_motor = 0;
    int core_count = 1;
    bool complex = false;  // the groups are read only from the complex dialog
    std::array<MotorGroupEntry, kMotorGroups> groups{};
    int ignite_from_launch = 1;
    bool weight_includes_motors = false;
    double weight = 0;    // in the weight unit: without motors, or with them
    double diameter = 0;  // inches, or millimetres when the linear unit is metres
    double airstart_delay = 0;
};

// Stores a stage dialog's values into stage `stage`: counts forced into range (core at least 1,
// groups at least 0), a group's motor and delay only when it counts, negative delays ignored,
// the weight converted to kg with the loaded motors taken off in the "including" mode, the
// diameter back to inches. loaded_weight is left to the consistency pass.
void apply_stage_entry(ProgramState& state, int stage, const StageEntry& entry);

}  // namespace altiq
