// The keyed block of a version 2.1 configuration: after the last stage block, one "key=value"
// line per field, readable and editable by hand, until the empty line that ends the file. A
// stage's components use "stageN.<part>.<field>" with the unit in the name (lengths in m):
//   stageN.nose.shape=conical|ogive|parabolic|elliptical   stageN.nose.length_m=
//   stageN.body.length_m=
//   stageN.transition.place=fore|aft   stageN.transition.fore_diameter_m=
//   stageN.transition.aft_diameter_m=  stageN.transition.length_m=
//   stageN.fins.count=3..8   stageN.fins.root_chord_m=   stageN.fins.tip_chord_m=
//   stageN.fins.span_m=      stageN.fins.sweep_m=        stageN.fins.position_m=
//   stageN.fins.thickness_m=
//   stageN.cg_m= (from the nose tip)   stageN.inertia_kg_m2=   stageN.motor_overhang_m=
// The launch rod, the wind and the recovery join the same block under "launch.", "wind." and
// "recovery." (model/recovery_config_block.h). A key the reader does not know, or a component's
// value outside its range, is a warning naming it, and the line is skipped.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/rocket.h"

namespace altiq {

// The block's lines for the stages in use; empty when no stage has components, and the file is
// then written as version 2.0.
std::vector<std::string> config_block_lines(const Rocket& rocket);

// `text` without the blanks around it (a hand-edited "key = value" has them).
std::string trimmed(std::string_view text);

// A value as one number; blanks around it (a hand-edited "key = value") are allowed.
bool parse_block_number(std::string_view text, double& value);

using StageComponentSet = std::array<StageComponents, kMaxStages>;

// Reads one block line into `components` (stages below `stage_count` only). Returns why the line
// was skipped, empty when it was taken.
std::string read_config_block_line(const std::string& line, int stage_count,
                                   StageComponentSet& components);

// After the block: a part whose needed fields are missing or out of range is left out; each
// one left out adds a warning.
void finish_config_block(int stage_count, StageComponentSet& components,
                         std::vector<std::string>& warnings);

}  // namespace altiq
