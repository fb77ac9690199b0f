// The motor data browser's picture: one motor's thrust curve in a box with its name, impulse
// class, burn time, peak thrust, total impulse and average thrust. It borrows the scaling of the
// most recent main-page paint, so it grows and shrinks with the main window, not its own size.
#pragma once

#include "display/flight_display.h"

namespace altiq {

// Paints motor `browser_motor` of the table onto a window `client_height` device pixels tall.
// Paints nothing while `layout` is not valid (no main page painted yet); a motor index outside
// the table gets the empty box.
void paint_motor_browser(Surface& surface, const MotorTable& motors, int browser_motor,
                         const UnitChoice& units, const PageLayout& layout, int client_height);

}  // namespace altiq
