// The charts of the main page: the motor's thrust curve, the drag chart before a flight and the
// altitude and velocity chart of a flight.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/conversions.h"
#include "common/text_format.h"
#include "display/page_parts.h"
#include "display/text_lines.h"

namespace altiq {

namespace {

// No axis gets more ticks than this, whatever the values.
constexpr int kMaxTicks = 10000;

// A scale divisor that is never zero, negative or not a number.
double usable_range(double value, double fallback) {
    return std::isfinite(value) && value > 0 ? value : fallback;
}

// The history sample the readouts show (sample 0 when none is selected), kept inside the arrays.
size_t readout_sample(int selected_index) {
    return static_cast<size_t>(std::clamp(selected_index, 0, kHistoryCapacity - 1));
}

// Rows of labels along the time axis: a label takes the first row where it keeps `gap` to every
// label already there, and is left out when each row is taken there.
class LabelRows {
  public:
    LabelRows(int rows, int gap) : rows_(static_cast<size_t>(rows)), gap_(gap) {}

    // The row of a label from `left`, `width` wide, or -1.
    int place(int left, int width) {
        for (size_t r = 0; r < rows_.size(); ++r) {
            const bool free = std::none_of(rows_[r].begin(), rows_[r].end(), [&](const Span& s) {
                return left < s.right + gap_ && left + width + gap_ > s.left;
            });
            if (free) {
                rows_[r].push_back({left, left + width});
                return static_cast<int>(r);
            }
        }
        return -1;
    }

  private:
    struct Span {
        int left, right;
    };
    std::vector<std::vector<Span>> rows_;
    int gap_;
};

}  // namespace

int to_coordinate(double value) {
    constexpr double kLimit = 1'000'000.0;  // a thousand inches
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

void draw_thrust_curve_labels(Surface& surface, const PageLayout& page, int left, int bottom,
                              int width, int height, const Motor& motor, const UnitChoice& units) {
    const auto X = [&page](int n) { return page.X(n); };
    const auto Y = [&page](int n) { return page.Y(n); };
    draw_text_aligned(surface, 0, left + width / 2 - X(250), bottom - Y(25), kBlue, "time");
    draw_text_aligned(surface, 0, left - X(25), bottom - Y(25), kBlack, "0");
    draw_text_aligned(surface, 2, left + width + X(125), bottom - Y(25), kBlack,
                      format("%.3f", motor.burn_time));
    draw_text_aligned(surface, 2, left - X(125), bottom + height / 2 + Y(250), kBlue, "Thrust");
    draw_text_aligned(surface, 2, left - X(125), bottom + height / 2, kBlack,
                      unit_suffix(Quantity::thrust, units));
    draw_text_aligned(surface, 0, left - X(250), bottom + Y(125), kBlack, "0");
    draw_text_aligned(surface, 2, left - X(125), bottom + height + Y(125), kBlack,
                      format("%.1f", to_display(Quantity::thrust, units, motor.peak_thrust)));
    draw_text_aligned(
        surface, 2, left + width, bottom - Y(250), kBlack,
        format("TI = %.1f, Tavg = %.1f", to_display(Quantity::thrust, units, motor.total_impulse),
               to_display(Quantity::thrust, units, motor.average_thrust)));
}

void paint_motor_chart(PageContext& ctx) {
    Surface& surface = ctx.surface;
    const DisplayInputs& in = ctx.in;
    const int left = ctx.X(7000) - ctx.sx;
    const int bottom = ctx.motor_chart_bottom();
    const int width = ctx.X(2000);
    const int height = ctx.Y(1000);
    const int index = stage_at(in.rocket, in.stage_index).core_motor;
    const Motor* motor = find_motor_record(in.motors, index);
    if (!motor) return;
    const UnitChoice& units = ctx.units();
    const std::string name = index < static_cast<int>(in.motors.names.size())
                                 ? in.motors.names[static_cast<size_t>(index)]
                                 : motor->designation;

    draw_text_aligned(surface, 1, left + width / 2, bottom + height + ctx.Y(250), kBlue,
                      format("%s (%dmm)", name.c_str(), motor->diameter_mm));
    draw_thrust_curve_labels(surface, ctx.page, left, bottom, width, height, *motor, units);
    surface.set_text_color(kBlack);

    // A motor with no burn time or no thrust would give infinite scales: the curve then spans
    // its own last time and highest point instead, or a unit range.
    const int points = std::max(motor->point_count, 0);
    const size_t available = std::min(in.motors.point_times.size(), in.motors.point_thrusts.size());
    double last_time = 0;
    double highest = 0;
    for (int j = 0; j < points; ++j) {
        const size_t p = static_cast<size_t>(motor->first_point) + static_cast<size_t>(j);
        if (motor->first_point < 0 || p >= available) break;
        last_time = std::max(last_time, static_cast<double>(in.motors.point_times[p]));
        highest = std::max(highest, static_cast<double>(in.motors.point_thrusts[p]));
    }
    const double kx = width / usable_range(motor->burn_time, usable_range(last_time, 1.0));
    const double ky = height * 0.98 / usable_range(motor->peak_thrust, usable_range(highest, 1.0));

    surface.select_pen(Pen::red);
    surface.move_to(left, bottom);
    for (int j = 0; j < points; ++j) {
        const size_t p = static_cast<size_t>(motor->first_point) + static_cast<size_t>(j);
        if (motor->first_point < 0 || p >= available) break;
        surface.line_to(to_coordinate(left + in.motors.point_times[p] * kx),
                        to_coordinate(bottom + in.motors.point_thrusts[p] * ky));
    }

    const double flight_time = in.flight.flight_time;
    if (flight_time > 0) {
        const Stage& current =
            stage_at(in.rocket, std::min(in.flight.current_stage, stages_in_use(in.rocket) - 1));
        const Motor* burning = find_motor_record(in.motors, current.core_motor);
        const double ignition = current.burnout_time - (burning ? burning->burn_time : 0.0);
        if (ignition < flight_time && flight_time < current.burnout_time) {
            const int x = to_coordinate(left + (flight_time - ignition) * kx);
            surface.select_pen(Pen::blue);
            surface.move_to(x, bottom);
            surface.line_to(x, bottom + height);
        }
    }
    surface.select_pen(Pen::plain);
}

void paint_drag_chart(PageContext& ctx) {
    Surface& surface = ctx.surface;
    const DisplayInputs& in = ctx.in;
    const UnitChoice& units = ctx.units();
    const int left = ctx.chart_left();
    const int bottom = ctx.chart_bottom();
    const int width = ctx.X(5000);
    const int height = ctx.Y(2500);
    const double speeds = in.results.max_velocity > 500 ? 1000 : 500;  // m/s
    const double kx = width / speeds;
    const double ky = height / 2.0;

    draw_text_aligned(surface, 2, left - ctx.X(65), bottom + height / 2 + ctx.Y(500), kBlue, " CD");
    const int label_x = left - surface.text_extent(" CD").width - ctx.X(65);
    draw_text_aligned(surface, 0, label_x, bottom + ctx.Y(125), kBlack, "0.0");
    draw_text_aligned(surface, 0, label_x, bottom + height / 2 + ctx.Y(125), kBlack, "1.0");
    draw_text_aligned(surface, 0, label_x, bottom + height + ctx.Y(125), kBlack, "2.0");

    surface.select_pen(Pen::plain);
    for (int i = 0; i <= 20; ++i) {
        const int y = to_coordinate(bottom + i * 0.1 * ky);
        surface.move_to(left, y);
        surface.line_to(i % 10 == 0 ? left - 2 * ctx.X(50) : left - ctx.X(50), y);
    }

    draw_text_aligned(surface, 1, left + width / 2, bottom - ctx.Y(25), kBlue, "Velocity, ",
                      unit_suffix(Quantity::velocity, units));
    draw_text_aligned(surface, 0, left - ctx.X(25), bottom - ctx.Y(25), kBlack, "0");
    draw_text_aligned(surface, 1, left + width, bottom - ctx.Y(25), kBlack,
                      format("%.0lf", to_display(Quantity::velocity, units, speeds)));

    const double sound = std::isfinite(in.flight.speed_of_sound) ? in.flight.speed_of_sound : 0.0;
    surface.select_pen(Pen::red);
    auto mach_line = [&](double speed, const char* label) {
        const int x = to_coordinate(left + speed * kx);
        surface.move_to(x, bottom + height);
        surface.line_to(x, bottom);
        draw_text_aligned(surface, 1, x, bottom + height + ctx.Y(250) - ctx.Y(25), kRed, label);
    };
    mach_line(sound, "mach1");
    if (2 * sound < speeds) mach_line(2 * sound, "mach2");

    const auto& drag = in.korvalin.drag_table[0];
    surface.select_pen(Pen::blue);
    surface.move_to(left, to_coordinate(bottom + drag[0] * ky));
    for (int i = 1; i < speeds && i < kDragTableSize; i += 2) {
        surface.line_to(to_coordinate(left + i * kx),
                        to_coordinate(bottom + drag[static_cast<size_t>(i)] * ky));
    }
    surface.select_pen(Pen::plain);
    surface.set_text_color(kBlack);
}

void paint_flight_chart(PageContext& ctx) {
    Surface& surface = ctx.surface;
    const DisplayInputs& in = ctx.in;
    const FlightHistory& history = in.history;
    const FlightResults& results = in.results;
    const DisplayState& state = ctx.state;
    const FlightChartScale& scale = state.chart_scale;
    const UnitChoice& units = ctx.units();
    const int left = ctx.chart_left();
    const int bottom = ctx.chart_bottom();
    const int width = ctx.X(5000);
    const int height = ctx.Y(2500);
    const double flight_time = in.flight.flight_time;
    const int count = samples_in_history(history);
    const double offset_ft = ctx.altitude_offset() * kFeetPerMetre;

    const int selected = state.selected_index;
    const size_t sample = readout_sample(selected);

    // Time axis.
    const double span = scale.time_span;
    const int time_ticks = std::min(static_cast<int>(span + 0.001), kMaxTicks);
    const double kx = width / span;

    const int text_y = bottom - ctx.Y(25);
    if (selected >= 0) {
        const std::string value = format("   %.3lf sec", history.time[sample]);
        const int whole = surface.text_extent("time" + value).width;
        draw_caption_line(surface, left + width / 2 - whole / 2, text_y, 0, "time", value, "");
    } else {
        const int whole = surface.text_extent("time").width;
        draw_caption_line(surface, left + width / 2 - whole / 2, text_y, 0, "time", "", "");
    }
    draw_text_aligned(surface, 0, left - ctx.X(25), text_y, kBlack, "0");
    draw_text_aligned(surface, 2, left + width + ctx.X(125), text_y, kBlack, format("%.1f", span));

    // Altitude axis.
    const AxisScale& altitude = scale.altitude;
    const int altitude_ticks = std::min(
        static_cast<int>(altitude.top + 0.001) / static_cast<int>(altitude.step), kMaxTicks);
    const double ka = height * 0.98 / altitude.top;

    // Velocity axis.
    const AxisScale& velocity = scale.velocity;
    const int velocity_ticks =
        static_cast<int>(velocity.top + 0.001) / static_cast<int>(velocity.step);
    const double kv = height * 0.98 / velocity.top;

    // Left axis texts.
    const int axis_right = left - ctx.X(65);
    const int middle = bottom + height / 2;
    draw_text_aligned(surface, 2, axis_right, middle + ctx.Y(500), kRed, "Alt");
    if (selected >= 0) {
        draw_text_aligned(surface, 2, axis_right, middle + ctx.Y(250), kBlack,
                          format("%.1lf", to_display(Quantity::linear, units,
                                                     history.altitude_ft[sample] / kFeetPerMetre +
                                                         ctx.altitude_offset())));
    }
    draw_text_aligned(surface, 2, axis_right, middle, kBlack, unit_suffix(Quantity::linear, units));
    draw_text_aligned(surface, 2, axis_right, middle - ctx.Y(250), kBlack,
                      units.altitude_reference == kAltitudeMsl ? "MSL" : "AGL");
    draw_text_aligned(
        surface, 2, axis_right, bottom + height + ctx.Y(125), kBlack,
        format("%.1f", to_display(Quantity::linear, units, altitude.top / kFeetPerMetre)));
    draw_text_aligned(surface, 0, left - ctx.X(250), bottom + ctx.Y(125), kBlack, "0");

    // Altitude curve: red while a motor burns, black while coasting.
    surface.move_to(left, bottom);
    Pen pen = Pen::red;
    surface.select_pen(pen);
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<size_t>(i);
        surface.line_to(to_coordinate(left + kx * history.time[k]),
                        to_coordinate(bottom + (offset_ft + history.altitude_ft[k]) * ka));
        const Pen next = history.thrust[k] > 0 ? Pen::red : Pen::plain;
        if (next != pen) {
            pen = next;
            surface.select_pen(pen);
        }
    }

    // Square selection markers; the vertical step gives both half-widths.
    const int half = ctx.Y(50);
    const int marker_x = to_coordinate(left + state.selected_time * kx);
    auto marker = [&](double y) {
        const int cy = to_coordinate(y);
        surface.rectangle(marker_x - half, cy + half, marker_x + half, cy - half);
    };
    // Without a sample there is nothing to mark: the chart shows its axes, labels and the
    // current time only.
    const bool sampled = count > 0;
    surface.select_pen(Pen::red);
    if (sampled) marker(bottom + ka * (offset_ft + history.altitude_ft[sample]));

    // Right axis texts.
    const int axis_left = left + width + ctx.X(65);
    draw_text_aligned(surface, 0, axis_left, middle + ctx.Y(500), kBlue, " |Vel|");
    draw_text_aligned(surface, 0, axis_left, middle + ctx.Y(250), kBlack,
                      format("%.1lf", to_display(Quantity::velocity, units,
                                                 history.velocity_ft[sample] / kFeetPerMetre)));
    draw_text_aligned(surface, 0, axis_left, middle, kBlack,
                      unit_suffix(Quantity::velocity, units));
    draw_text_aligned(surface, 0, axis_left, bottom + ctx.Y(125), kBlack, "0");
    draw_text_aligned(
        surface, 0, axis_left, bottom + height + ctx.Y(125), kBlack,
        format("%.1f", to_display(Quantity::velocity, units, velocity.top / kFeetPerMetre)));

    // Velocity curve: the magnitude, so a descent rises again.
    surface.select_pen(Pen::blue);
    surface.move_to(left, bottom);
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<size_t>(i);
        surface.line_to(to_coordinate(left + kx * history.time[k]),
                        to_coordinate(std::fabs(history.velocity_ft[k]) * kv + bottom));
    }
    if (sampled) marker(std::fabs(history.velocity_ft[sample]) * kv + bottom);

    // Grid ticks (none at the axis tops).
    surface.select_pen(Pen::plain);
    for (int i = 0; i < time_ticks; ++i) {
        const int x = to_coordinate(left + i * kx);
        surface.move_to(x, bottom);
        surface.line_to(x, bottom - ctx.Y(50));
    }
    for (int i = 0; i < altitude_ticks; ++i) {
        const int y = to_coordinate(bottom + i * altitude.step * ka);
        surface.move_to(left, y);
        surface.line_to(left - ctx.X(50), y);
    }
    for (int i = 0; i < velocity_ticks; ++i) {
        const int y = to_coordinate(bottom + i * velocity.step * kv);
        surface.move_to(left + width, y);
        surface.line_to(left + width + ctx.X(50), y);
    }

    // The current time, then the event markers.
    surface.select_pen(Pen::red);
    surface.set_text_color(kRed);
    const int top_line = bottom + height - 5;
    int x = to_coordinate(left + flight_time * kx);
    surface.move_to(x, bottom + ctx.Y(25));
    surface.line_to(x, top_line);
    if (!sampled) {
        surface.set_text_color(kBlack);
        surface.select_pen(Pen::plain);
        return;
    }

    // An event's label stands right of its line, or left of it where it would run past the
    // chart into the velocity axis' labels; one that would touch another goes a row up.
    const int right = left + width;
    const int label_gap = ctx.X(25);
    const int row_height = std::max(ctx.Y(250), surface.text_extent("bo").height);
    LabelRows event_rows(2, label_gap);
    const auto event_label = [&](int line_x, const char* text) {
        const int w = surface.text_extent(text).width;
        int label_left = line_x + label_gap;
        if (label_left + w > right) label_left = line_x - label_gap - w;
        const int row = event_rows.place(label_left, w);
        if (row >= 0) surface.text_out(label_left, bottom + ctx.Y(250) + row * row_height, text);
    };
    const int stages = stages_in_use(in.rocket);
    for (int i = 0; i < stages; ++i) {
        const auto k = static_cast<size_t>(i);
        if (!(results.burnout_time[k] > 0)) continue;
        x = to_coordinate(left + kx * results.burnout_time[k]);
        surface.move_to(x, bottom + ctx.Y(25));
        surface.line_to(x,
                        to_coordinate(bottom + (offset_ft + results.burnout_altitude_ft[k]) * ka));
        event_label(x, "bo");
    }
    if (results.apogee_time > 0) {
        x = to_coordinate(left + results.apogee_time * kx);
        surface.move_to(x, bottom + ctx.Y(25));
        surface.line_to(x, to_coordinate(bottom + (offset_ft + results.apogee_altitude_ft) * ka));
        event_label(x, "apo");
    }

    const Motor* top = find_motor_record(in.motors, top_core_motor(in));
    const int delays =
        top ? std::min(std::clamp(top->delay_count, 0, kMaxDelays), kDelayEvents) : 0;
    surface.select_pen(Pen::green);
    surface.set_text_color(kGreen);
    // Each delay's label is centred over its line and kept above the chart's span; one that
    // would touch another goes just inside the chart, and is left out when that is taken too
    // (the delay panel lists every delay).
    LabelRows delay_rows(2, label_gap);
    const int delay_row_y[2] = {bottom + height + ctx.Y(250), bottom + height - ctx.Y(25)};
    for (int i = 0; i < delays; ++i) {
        const auto k = static_cast<size_t>(i);
        if (!(results.delay_time[k] > 0)) continue;
        x = to_coordinate(left + kx * results.delay_time[k]);
        surface.move_to(x, to_coordinate(bottom + (offset_ft + results.delay_altitude_ft[k]) * ka));
        surface.line_to(x, top_line);
        const std::string label = delay_label(*top, i);
        const int w = surface.text_extent(label).width;
        const int label_left = std::max(std::min(x - w / 2, right - w), left);
        const int row = delay_rows.place(label_left, w);
        if (row >= 0) {
            draw_text_aligned(surface, 0, label_left, delay_row_y[row], kGreen, label);
        }
    }
    surface.set_text_color(kBlack);
    surface.select_pen(Pen::plain);
}

}  // namespace altiq
