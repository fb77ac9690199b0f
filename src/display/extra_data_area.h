// The extra data area: thrust, acceleration and drag-coefficient charts over the powered
// flight, the stage sections, the MOTORS heading and the timeline of delays and burns. On the
// screen it lies right of the main page or below it (Settings.data_below); on paper it is page 2.
#pragma once

#include "display/page_context.h"

namespace altiq {

// The area's horizontal offset ax: sx on the screen with the area to the right, sx + X(9500)
// with the area below, X(9250) on the printer's second page.
int extra_area_offset(const PageContext& ctx);

// Logical rectangles of the thrust and acceleration charts (left, top, right, bottom), which the
// main window repaints during the powered flight.
struct ExtraAreaCharts {
    int left = 0, right = 0;
    int thrust_top = 0, thrust_bottom = 0;
    int accel_top = 0, accel_bottom = 0;
};
ExtraAreaCharts extra_area_charts(const PageContext& ctx, int ax);

// Paints the whole area with the page's pens, colours and scaling.
void paint_extra_data_area(PageContext& ctx, int ax);

}  // namespace altiq
