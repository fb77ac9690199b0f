/*
 * Draws the browser window in one pass: it prepares the surface, draws the box and, if the motor
 * is found, adds centred captions, labels and a red curve, then puts pen and background back. The
 * box is sized by the borrowed layout, while the curve is scaled to the motor's own burn time and
 * peak thrust, so weak and strong motors fill the same box.
 */
#include "display/motor_browser.h"

#include <algorithm>
#include <string>

#include "common/text_format.h"
#include "display/page_context.h"
#include "display/page_parts.h"
#include "display/text_lines.h"
#include "model/rocket_model.h"

namespace altiq {

void paint_motor_browser(Surface& surface, const MotorTable& motors, int browser_motor,
                         const UnitChoice& units, const PageLayout& layout, int client_height) {
    if (!layout.valid) return;
    const auto X = [&layout](int n) { return layout.X(n); };
    const auto Y = [&layout](int n) { return layout.Y(n); };

    surface.set_viewport_origin(0, client_height);
    surface.set_text_line_height(text_line_height(layout));
    const Pen saved_pen = surface.select_pen(Pen::plain);
    const bool saved_background = surface.set_transparent_background(true);

    const int left = X(750);
    const int bottom = Y(500);
    const int width = X(2000);
    const int height = Y(1000);
    surface.rectangle(left, bottom + height, left + width, bottom);

    const Motor* motor = find_motor_record(motors, browser_motor);
    if (motor) {
        const auto index = static_cast<size_t>(browser_motor);
        // The names are a separate list that may be shorter than the motor records; a motor
        // without an entry gets an empty name.
        const std::string name = index < motors.names.size() ? motors.names[index] : "";
        const std::string title = format("%s (%dmm)", name.c_str(), motor->diameter_mm);
        const std::string impulse_class = format_impulse_class(motor->total_impulse);
        // Half the spare width goes on each side. A title wider than the box makes this negative
        // and sticks out equally left and right.
        draw_text_aligned(surface, 0, (width - surface.text_extent(title).width) / 2 + left,
                          bottom + height + Y(500), kBlue, title);
        draw_text_aligned(surface, 0, (width - surface.text_extent(impulse_class).width) / 2 + left,
                          bottom + height + Y(250), kBlue, impulse_class);

        draw_thrust_curve_labels(surface, layout, left, bottom, width, height, *motor, units);

        // The curve fills the whole box. A motor without burn time or thrust is drawn on a
        // scale of 1 s or 1 N so that its points stay on the page.
        const double burn = motor->burn_time > 0 ? motor->burn_time : 1.0;
        const double peak = motor->peak_thrust > 0 ? motor->peak_thrust : 1.0;
        // In a box 2000 wide and 1000 high, a burn of 2.5 s gives 800 units per second and a peak
        // of 20 N gives 50 per newton, so 10 N at 1.25 s lands in the middle.
        const double kx = width / burn;
        const double ky = height / peak;
        surface.move_to(left, bottom);
        surface.select_pen(Pen::red);
        const size_t points = std::min(motors.point_times.size(), motors.point_thrusts.size());
        for (int j = 0; j < motor->point_count; ++j) {
            // Added as long long so that a large first_point cannot overflow int. The curve ends
            // at the first index outside either list.
            const long long point = static_cast<long long>(motor->first_point) + j;
            if (point < 0 || static_cast<size_t>(point) >= points) break;
            const auto p = static_cast<size_t>(point);
            surface.line_to(left + to_coordinate(motors.point_times[p] * kx),
                            bottom + to_coordinate(motors.point_thrusts[p] * ky));
        }
    }

    surface.select_pen(saved_pen);
    surface.set_transparent_background(saved_background);
    surface.set_text_color(kBlack);
}

}  // namespace altiq
