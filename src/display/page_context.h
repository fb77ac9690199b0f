// What every part of one paint shares: the surface, the inputs, the state written, the scaled
// layout and the offsets. Built once by paint_flight_display and handed to each part of the page
// (panels, charts, extra data area, printed titles).
#pragma once

#include "display/flight_display.h"

namespace altiq {

// m added to every altitude shown: the base altitude when altitudes are shown above sea level.
inline double shown_altitude_offset(const DisplayInputs& in) {
    return in.settings.units.altitude_reference == kAltitudeMsl ? in.environment.base_altitude
                                                                : 0.0;
}

struct PageContext {
    Surface& surface;
    const DisplayInputs& in;
    DisplayState& state;
    const PageLayout& page;
    bool to_screen = true;
    int sx = 0;           // horizontal scroll offset, subtracted from every x
    int sy = 0;           // vertical scroll offset, added to every y
    int page_offset = 0;  // P: added to every y of the main page (extra data below the page)

    int X(int n) const { return page.X(n); }
    int Y(int n) const { return page.Y(n); }
    const UnitChoice& units() const { return in.settings.units; }
    double altitude_offset() const { return shown_altitude_offset(in); }
    // Rectangle of the large chart and its base, as every part of the page places it.
    int chart_left() const { return X(4000) - sx; }
    int chart_bottom() const { return Y(3500) + sy + page_offset; }
    // The bases of the motor chart and of the delay panel below the large chart.
    int motor_chart_bottom() const { return Y(550) + sy + page_offset; }
    int delay_panel_base() const { return chart_bottom() - Y(500); }
};

// The index of the top stage's core motor in the motor table, or -1 when the rocket names none
// that exists.
int top_core_motor(const DisplayInputs& in);

}  // namespace altiq
