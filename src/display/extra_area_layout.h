// Where the parts of the extra data area sit, in logical units (thousandths of an inch, y up):
// the three charts from the bottom up, the timeline rows above them and the stage label lines.
// Shared by the area's painter and the printed page 2, whose summary starts at the timeline.
#pragma once

#include "display/page_context.h"

namespace altiq {

struct ExtraAreaLayout {
    int x0 = 0;             // left edge of the charts
    int width = 0;          // WX: width of the charts and the timeline
    int thrust_bottom = 0;  // yT
    int accel_bottom = 0;   // yA
    int cd_bottom = 0;      // yC
    int row_bottom = 0;     // r0: bottom of the delay blocks
    int row_top = 0;        // r1: top of the delay blocks
    int stage_name_y = 0;   // yS: the "Stage %d" labels, level with the large chart's top
    int stage_cd_y = 0;     // yD: each stage's drag coefficient, inside the Cd chart
};

// The layout for horizontal offset ax (extra_area_offset).
ExtraAreaLayout extra_area_layout(const PageContext& ctx, int ax);

}  // namespace altiq
