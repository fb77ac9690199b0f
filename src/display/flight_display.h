// The page painter: the main window's page of boxes, text panels, the motor chart and the large
// chart (drag chart before a flight, altitude and velocity after), then the extra data area. The
// same code paints the screen, the printer and the tests' recording surface. Layout positions
// are thousandths of an inch on a 9.5 × 6.25 inch design page stretched to the output.
#pragma once

#include <string>
#include <vector>

#include "display/flight_chart_scale.h"
#include "display/surface.h"
#include "display/units.h"
#include "model/korvalin_records.h"
#include "model/rocket.h"
#include "model/settings.h"
#include "motors/motor_table.h"
#include "sim/flight_records.h"

namespace altiq {

// The run control's state, which the painter shows (hints while paused, the selection following
// the flight while it runs): idle, running on the timer, or paused for single steps.
enum class RunState : int { idle = 0, running = 1, paused = 2 };

// A line the extra data area lists after a flight on a path: a figure of the descent, or a warning
// (drawn in red).
struct PageNote {
    std::string text;
    bool warning = false;
};

// Everything the painter reads. The records belong to the program state; the painter never
// changes them.
struct DisplayInputs {
    const Rocket& rocket;
    const Environment& environment;
    const Settings& settings;
    const MotorTable& motors;
    const FlightState& flight;     // flight_time, altitude, current_stage, speed_of_sound
    const FlightResults& results;  // liftoff_mass is the launch weight the rocket panel shows
    const FlightHistory& history;
    const KorvalinData& korvalin;         // the first stage's drag table
    const KorvalinState& korvalin_state;  // search_mode > 0 while a search runs
    int stage_index = 0;                  // stage whose core motor the motor chart shows
    RunState run_state = RunState::idle;
    std::vector<PageNote> descent_notes;  // empty: the flight had no path to the ground
};

// The design page scaled to the output: X(n) and Y(n) turn design thousandths of an inch into
// logical units of the output, truncating.
struct PageLayout {
    bool valid = false;     // false until a main page has been painted
    int layout_width = 0;   // W, device pixels
    int layout_height = 0;  // H, device pixels
    int design_width = 0;   // DW = LOGPIXELSX × 9.5, truncated
    int design_height = 0;  // DH = LOGPIXELSY × 6.25, truncated

    int X(int n) const;
    int Y(int n) const;
};

// The line height a surface sizes its font for: Y(250), the panels' line pitch, or X(250) when
// the page is stretched less across than up (a tall window, a printer's printable area), so that
// panel lines fit their boxes' width as well.
int text_line_height(const PageLayout& page);

// Builds the layout for a device. Screen: W × H is the client area when full_screen is 1, else
// 620 × 420, corrected for a display whose physical size disagrees with its resolution. Printer:
// the printable area less half an inch at the right and one inch at the top.
PageLayout make_page_layout(const DeviceCaps& caps, bool to_screen, int full_screen,
                            int client_width, int client_height);

// Device-pixel rectangles of the boxes the main window repaints during a flight and maps mouse
// clicks with. Recomputed at every screen paint, never on the printer.
struct DisplayRects {
    DeviceRect chart_rect;  // the large chart (clicks map its left..right to 0..span)
    DeviceRect state_panel_rect;
    DeviceRect results_panel_rect;
    DeviceRect delay_panel_rect;  // computed even when the panel is not drawn
    DeviceRect motor_chart_rect;
    DeviceRect burn_thrust_rect;  // thrust chart of the extra data area
    DeviceRect burn_accel_rect;   // acceleration chart of the extra data area
    friend bool operator==(const DisplayRects&, const DisplayRects&) = default;
};

// What the painter reads besides its inputs, what it records, and the little kept between
// paints. The selection and the flight chart's scale are set before a paint (shell/page_display:
// the selection follows the newest sample while a flight runs, and a click on the chart sets it
// through the run control); the painter only reads them.
struct DisplayState {
    double time_axis_span = 10.0;  // s, right end of the flight chart's time axis as last drawn
    double selected_time = 0;      // s
    int selected_index = -1;       // history sample shown by the readouts; -1 none
    double altitude_offset = 0;    // m added to every altitude shown (base altitude for MSL)
    FlightChartScale chart_scale;  // of the flight chart's latest paint; all 0 before the first
    // Set when a paint's chart scale differs from the one before: after that paint the caller
    // repaints the whole window, erasing, and clears the flag.
    bool full_repaint_requested = false;
    DisplayRects rects;
    PageLayout layout;        // of the most recent main-page paint; the motor browser borrows it
    int printing = 0;         // 1 while a print job renders: paints of the window draw nothing
    int print_job_count = 0;  // grows with every print job; names it "Altiq%d"
};

// Where a paint goes. Screen: scroll offsets in thousandths of an inch (the window's scroll
// positions in mm × 39.37, truncated) and the window's client size in device pixels. Printer:
// both offsets 0; the pages printed follow Settings.print_page1 and print_page2.
struct PaintTarget {
    bool to_screen = true;
    int sx = 0;  // subtracted from every x
    int sy = 0;  // added to every y
    int client_width = 0;
    int client_height = 0;
};

// Paints the whole display (or, on a printer, runs the whole print job) onto the surface. Paints
// nothing while a print job renders or a search runs. The flight chart is drawn to
// state.chart_scale: decide it first (shell/page_display.h paints through both).
void paint_flight_display(Surface& surface, const DisplayInputs& in, DisplayState& state,
                          const PaintTarget& target);

// The large chart shows the flight (rather than the drag chart): a flight has started and no
// search runs.
bool shows_flight_chart(const DisplayInputs& in);

// Whether paint_flight_display(surface, in, state, target) on a surface with these capabilities
// draws the flight chart.
bool paint_draws_flight_chart(const DeviceCaps& caps, const DisplayInputs& in,
                              const DisplayState& state, const PaintTarget& target);

}  // namespace altiq
