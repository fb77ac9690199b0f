// The parts of the main page, each painted from the shared page context: the five text panels
// and the two charts. paint_flight_display calls them in the page's paint order.
#pragma once

#include <string>

#include "display/flight_chart_scale.h"
#include "display/page_context.h"

namespace altiq {

// Text panels, each from its box's left edge and base as the page places them. The rocket
// panel's "wt: " sits 0.75 inch right of the panel's edge on the screen, 1.5 inch on paper.
void paint_rocket_panel(PageContext& ctx);
void paint_state_panel(PageContext& ctx);
void paint_delay_panel(PageContext& ctx);
void paint_environment_panel(PageContext& ctx);
void paint_results_panel(PageContext& ctx);

// The thrust curve of the current stage's core motor, lower right, with its time marker.
void paint_motor_chart(PageContext& ctx);
// The labels around a thrust curve's box (left, bottom, width, height), shared with the motor
// browser: the time axis with the burn time, the thrust axis with the peak thrust in the chosen
// unit, and the total impulse and average thrust below the box.
void draw_thrust_curve_labels(Surface& surface, const PageLayout& page, int left, int bottom,
                              int width, int height, const Motor& motor, const UnitChoice& units);
// The large chart before a flight: the first stage's drag coefficient against speed.
void paint_drag_chart(PageContext& ctx);
// The large chart once a flight has started: altitude and |velocity| against time, to the scale
// decided before the paint (DisplayState::chart_scale) and with the selection as it stands.
void paint_flight_chart(PageContext& ctx);

// The delay panel's best delay is best_delay_index (sim/flight_records.h), shared with the motor
// guide.

// The lines of the delay panel: the top motor's delays from `first` on, `shown` of them, as many
// as fit between the chart and the motor chart's title; when some are left out (`hidden`), they
// are counted on one last line and the shown ones are those around the best delay.
struct DelayPanelRows {
    int first = 0;
    int shown = 0;
    int hidden = 0;
    int lines = 0;  // shown, and the counting line
};
DelayPanelRows delay_panel_rows(const PageContext& ctx);

// The name a delay of the top motor goes by on the chart and in the delay panel: "d5" for a
// delay of 5 s, "P" for a plugged motor (no ejection charge: the flight ends at burnout).
std::string delay_label(const Motor& motor, int index);

// The environment panel's model line for the calculation method, the constant-density switch and
// the atmosphere model.
std::string environment_model_text(int calc_method, int constant_density, int model);

// Truncates a computed position toward zero, keeping it finite and within the range any device
// takes (NaN becomes 0).
int to_coordinate(double value);

}  // namespace altiq
