// The program state's page as the main window shows it: the scroll offsets of the window's two
// bars and one call that paints the page onto any surface the way a window paint does. The
// window, the offscreen screenshot, the Qt tests and the benchmarks paint through it.
#pragma once

#include "display/flight_display.h"

namespace altiq {

struct ProgramState;

// Positions of the main window's two scroll bars, each 0 to 160 (millimetres).
struct ScrollPositions {
    int horizontal = 0;
    int vertical = 0;
};

// Logical units the painter shifts the page by for a scroll position: position × 39.37 (a
// millimetre in thousandths of an inch), truncated, then scaled with the page like every design
// distance (X(n) across, Y(n) down). Scaled, the 0..160 range reaches the whole extra data area
// at any window size; unscaled, a maximised window could never scroll it fully into view.
int scroll_offset(int position);
PaintTarget screen_target(const PageLayout& layout, ScrollPositions scroll, int client_width,
                          int client_height);

// Paints the whole page onto `surface`, a client area of the given size in device pixels, with
// the state's display state and the run control's run state.
void paint_program_page(Surface& surface, ProgramState& state, ScrollPositions scroll,
                        int client_width, int client_height);

}  // namespace altiq
