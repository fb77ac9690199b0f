#include "display/extra_data_area.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/text_format.h"
#include "display/extra_area_layout.h"
#include "display/page_parts.h"
#include "display/text_lines.h"
#include "stability/stability.h"

namespace altiq {

namespace {

// The common time axis: launch to the burnout of the last stage in use. `span` is what the
// positions are scaled by; it stays 1 s when the burnout time is not positive, so that a rocket
// without a burning motor still paints.
struct TimeAxis {
    double end = 0;   // s, shown under the charts
    double span = 1;  // s
    int width = 0;    // logical units from x0 to the end

    int x(int x0, double t) const { return x0 + to_coordinate(t * (width / span)); }
    // WX × (t ÷ T), truncated: the widths of the timeline's blocks.
    int length(double t) const { return to_coordinate(width * (t / span)); }
};

const Stage& stage(const Rocket& rocket, int index) {
    return rocket.stages[static_cast<size_t>(index)];
}

// The last sample a powered-flight curve draws: the first whose time is at least the end of the
// axis, or the last sample when none is.
int last_powered_sample(const FlightHistory& history, double end) {
    const int count = samples_in_history(history);
    for (int i = 0; i < count; ++i) {
        if (history.time[static_cast<size_t>(i)] >= end) return i;
    }
    return count - 1;
}

int text_width(const Surface& surface, std::string_view text) {
    return surface.text_extent(text).width;
}

void draw_text_at(Surface& surface, int x, int y, Rgb color, std::string_view text) {
    surface.set_text_color(color);
    surface.text_out(x, y, text);
}

// "time", "0" and the axis end under a chart whose bottom is at `bottom`.
void draw_time_labels(PageContext& ctx, const ExtraAreaLayout& a, const TimeAxis& axis,
                      int bottom) {
    Surface& surface = ctx.surface;
    draw_text_at(surface, a.x0 + a.width / 2 - ctx.X(250), bottom - ctx.Y(25), kBlue, "time");
    draw_text_at(surface, a.x0 - ctx.X(25), bottom - ctx.Y(25), kBlack, "0");
    draw_text_aligned(surface, 2, a.x0 + a.width + ctx.X(125), bottom - ctx.Y(25), kBlack,
                      format("%.3f", axis.end));
}

// Ticks under a chart, one per history sample interval up to the end of the axis; whole
// seconds get a tick twice as long.
void draw_time_ticks(PageContext& ctx, const ExtraAreaLayout& a, const TimeAxis& axis, int bottom) {
    Surface& surface = ctx.surface;
    surface.select_pen(Pen::plain);
    const int count = samples_in_history(ctx.in.history);
    for (int i = 0; i < count; ++i) {
        const double t = i * ctx.in.flight.sample_interval;
        if (t > axis.end) break;
        const int x = axis.x(a.x0, t);
        surface.move_to(x, bottom);
        surface.line_to(x, std::floor(t) == t ? bottom - 2 * ctx.Y(50) : bottom - ctx.Y(50));
    }
}

void paint_thrust_chart(PageContext& ctx, const ExtraAreaLayout& a, const TimeAxis& axis) {
    Surface& surface = ctx.surface;
    const int bottom = a.thrust_bottom;
    const std::string title = "Motor Burn Timing";
    draw_text_aligned(surface, 0, a.x0 + (a.width - text_width(surface, title)) / 2,
                      bottom - ctx.Y(250), kRed, title);
    if (!(ctx.in.flight.flight_time > 0)) return;

    const FlightHistory& history = ctx.in.history;
    const int count = samples_in_history(history);
    double peak = count > 0 ? history.thrust[0] : 0.0;
    for (int i = 1; i < count; ++i) peak = std::max(peak, history.thrust[static_cast<size_t>(i)]);
    if (!(peak > 0)) peak = 1.0;

    draw_time_labels(ctx, a, axis, bottom);
    const int label_right = a.x0 - ctx.X(125);
    draw_text_aligned(surface, 2, label_right, bottom + ctx.Y(1000) / 2 + ctx.Y(250), kBlue,
                      "Thrust");
    draw_text_aligned(surface, 2, label_right, bottom + ctx.Y(1000) / 2, kBlack,
                      unit_suffix(Quantity::thrust, ctx.units()));
    draw_text_at(surface, a.x0 - ctx.X(250), bottom + ctx.Y(125), kBlack, "0");
    draw_text_aligned(surface, 2, label_right, bottom + ctx.Y(1000) + ctx.Y(125), kBlack,
                      format("%.1f", to_display(Quantity::thrust, ctx.units(), peak)));

    const double scale = ctx.Y(1000) * 0.98 / peak;
    surface.select_pen(Pen::red);
    surface.move_to(a.x0, bottom);
    const int last = last_powered_sample(history, axis.end);
    for (int i = 0; i <= last; ++i) {
        const auto k = static_cast<size_t>(i);
        surface.line_to(axis.x(a.x0, history.time[k]),
                        bottom + to_coordinate(scale * history.thrust[k]));
    }
    draw_time_ticks(ctx, a, axis, bottom);
}

void paint_acceleration_chart(PageContext& ctx, const ExtraAreaLayout& a, const TimeAxis& axis) {
    if (!(ctx.in.flight.flight_time > 0)) return;
    Surface& surface = ctx.surface;
    const FlightHistory& history = ctx.in.history;
    const int bottom = a.accel_bottom;
    const int last = last_powered_sample(history, axis.end);

    double high = last >= 0 ? history.acceleration[0] : 0.0;
    double low = high;
    for (int i = 1; i <= last; ++i) {
        high = std::max(high, history.acceleration[static_cast<size_t>(i)]);
        low = std::min(low, history.acceleration[static_cast<size_t>(i)]);
    }
    double range = high - low;
    if (!(range > 0)) {
        high = 1;
        low = 0;
        range = 1;
    }

    draw_time_labels(ctx, a, axis, bottom);
    const int label_right = a.x0 - ctx.X(125);
    // Shown in feet or metres per second squared by the linear unit.
    const UnitEntry& linear = unit_entry(Quantity::linear, ctx.units());
    const int acceleration = ctx.units().linear == kLinearMetres
                                 ? kAccelerationMetresPerSecondSquared
                                 : kAccelerationFeetPerSecondSquared;
    const char* suffix = kUnitTable.acceleration[static_cast<size_t>(acceleration)].suffix;
    draw_text_aligned(surface, 2, label_right, bottom + ctx.Y(1000) / 2 + ctx.Y(250), kBlue,
                      "Accel");
    draw_text_aligned(surface, 2, label_right, bottom + ctx.Y(1000) / 2, kBlack, suffix);
    draw_text_aligned(surface, 2, label_right, bottom + ctx.Y(125), kBlack,
                      format("%.1f", low * linear.factor));
    draw_text_aligned(surface, 2, label_right, bottom + ctx.Y(1000) + ctx.Y(125), kBlack,
                      format("%.1f", high * linear.factor));

    surface.select_pen(Pen::plain);
    const int zero = to_coordinate(-low / range * ctx.Y(1000));
    surface.move_to(a.x0, bottom + zero);
    surface.line_to(a.x0 + a.width, bottom + zero);

    const double scale = ctx.Y(1000) * 0.98 / range;
    surface.select_pen(Pen::blue);
    surface.move_to(a.x0, bottom + to_coordinate(-low * scale));
    for (int i = 0; i <= last; ++i) {
        const auto k = static_cast<size_t>(i);
        surface.line_to(axis.x(a.x0, history.time[k]),
                        bottom + to_coordinate((history.acceleration[k] - low) * scale));
    }
    draw_time_ticks(ctx, a, axis, bottom);
}

void paint_cd_chart(PageContext& ctx, const ExtraAreaLayout& a, const TimeAxis& axis) {
    Surface& surface = ctx.surface;
    const int bottom = a.cd_bottom;
    draw_text_aligned(surface, 2, a.x0 - ctx.X(125), bottom + ctx.Y(500) / 2 + ctx.Y(125), kBlue,
                      "Cdrag");
    if (!(ctx.in.flight.flight_time > 0)) return;

    const FlightHistory& history = ctx.in.history;
    const int last = last_powered_sample(history, axis.end);
    double highest = last >= 0 ? history.cd[0] : 0.0;
    for (int i = 1; i <= last; ++i) highest = std::max(highest, history.cd[static_cast<size_t>(i)]);
    const int top = highest <= 1 ? 1 : 2;

    const int label_x = a.x0 + a.width + ctx.X(25);
    draw_text_at(surface, label_x, bottom + ctx.Y(125), kBlack, "0");
    draw_text_at(surface, label_x, bottom + ctx.Y(500) + ctx.Y(125), kBlack, format("%d", top));

    if (last < 0) return;
    const double scale = ctx.Y(500) * 0.98 / top;
    surface.select_pen(Pen::blue);
    surface.move_to(a.x0, bottom + to_coordinate(scale * history.cd[0]));
    for (int i = 1; i <= last; ++i) {
        const auto k = static_cast<size_t>(i);
        surface.line_to(axis.x(a.x0, history.time[k]),
                        bottom + to_coordinate(scale * history.cd[k]));
    }
}

// "Stage %d" over the large chart's top line and the stage's drag coefficient inside the Cd
// chart, both centred on x.
void draw_stage_label(PageContext& ctx, const ExtraAreaLayout& a, int x, int number) {
    draw_text_aligned(ctx.surface, 1, x, a.stage_name_y, kBlue, format("Stage %d", number));
    draw_text_aligned(ctx.surface, 1, x, a.stage_cd_y, kBlack,
                      format("%.3lf", stage(ctx.in.rocket, number - 1).cd));
}

void paint_stage_sections(PageContext& ctx, const ExtraAreaLayout& a, const TimeAxis& axis) {
    Surface& surface = ctx.surface;
    const Rocket& rocket = ctx.in.rocket;
    const int stages = stages_in_use(rocket);
    const int x0 = a.x0;
    const int width = a.width;
    if (stages == 1) {
        draw_stage_label(ctx, a, x0 + width / 2, 1);
        return;
    }
    surface.select_pen(ctx.in.flight.flight_time > 0 ? Pen::blue : Pen::plain);
    const int d1 = axis.length(stage(rocket, 0).burnout_time);
    surface.move_to(x0 + d1, a.stage_name_y);
    surface.line_to(x0 + d1, a.cd_bottom);
    draw_stage_label(ctx, a, x0 + d1 / 2, 1);
    if (stages == 2) {
        draw_stage_label(ctx, a, x0 + d1 + (width - d1) / 2, 2);
        return;
    }
    const double end_of_second = stage(rocket, 1).burnout_time;
    const int d2 = axis.length(end_of_second);
    surface.move_to(x0 + d2, a.stage_name_y);
    surface.line_to(x0 + d2, a.cd_bottom);
    draw_stage_label(ctx, a,
                     x0 + to_coordinate((width * (end_of_second / axis.span) - d1) / 2 + d1), 2);
    draw_stage_label(ctx, a, x0 + d2 + (width - d2) / 2, 3);
}

// The vertical word MOTORS left of the timeline, one letter per motor row from the core row up.
void paint_motors_heading(PageContext& ctx, const ExtraAreaLayout& a) {
    const int bottom = a.row_top + ctx.Y(250) + ctx.Y(125);
    const int pitch = ctx.Y(125) / 2 + ctx.Y(250);
    constexpr std::array<const char*, 6> kLetters = {"S", "R", "O", "T", "O", "M"};
    for (size_t k = 0; k < kLetters.size(); ++k) {
        draw_text_aligned(ctx.surface, 1, a.x0 - ctx.X(250), bottom + static_cast<int>(k) * pitch,
                          kRed, kLetters[k]);
    }
}

std::string motor_label(const Motor& motor, int count) {
    return count == 1 ? motor.designation : format("%dx%s", count, motor.designation.c_str());
}

void paint_timeline(PageContext& ctx, const ExtraAreaLayout& a, const TimeAxis& axis) {
    Surface& surface = ctx.surface;
    const Rocket& rocket = ctx.in.rocket;
    const MotorTable& motors = ctx.in.motors;
    const int stages = stages_in_use(rocket);
    const int core_row = ctx.Y(250) + ctx.Y(125);
    const int group_pitch = ctx.Y(125) / 2 + ctx.Y(250);

    int section = a.x0;
    for (int i = 0; i < stages; ++i) {
        const Stage& st = stage(rocket, i);
        if (i > 0) section = a.x0 + axis.length(stage(rocket, i - 1).burnout_time);
        const double previous_burnout = i == 0 ? 0.0 : stage(rocket, i - 1).burnout_time;
        const double delay =
            st.ignite_from_launch == 1 ? st.airstart_delay - previous_burnout : st.airstart_delay;
        const int delay_width = axis.length(delay);
        surface.rectangle(section, a.row_top, section + delay_width, a.row_bottom);
        if (st.airstart_delay > 0) {
            const std::string text = format("%.1f sec", st.airstart_delay);
            draw_text_aligned(surface, 0, (delay_width - text_width(surface, text)) / 2 + section,
                              a.row_top, kBlue, text);
        }

        auto block = [&](int start, int motor_index, int count, int row) {
            const Motor* motor = find_motor_record(motors, motor_index);
            const int length = motor ? axis.length(motor->burn_time) : 0;
            surface.rectangle(section + start, a.row_top + row, section + start + length,
                              a.row_bottom + row);
            if (!motor) return;
            const std::string label = motor_label(*motor, count);
            draw_text_aligned(surface, 0,
                              (2 * start + length - text_width(surface, label)) / 2 + section,
                              a.row_top + row, kBlack, label);
        };
        block(delay_width, st.core_motor, st.core_count, core_row);
        if (st.complex != 1) continue;
        for (int k = 0; k < kMotorGroups; ++k) {
            const auto g = static_cast<size_t>(k);
            if (st.group_count[g] <= 0) continue;
            block(delay_width + axis.length(st.group_delay[g]), st.group_motor[g],
                  st.group_count[g], core_row + group_pitch * (k + 1));
        }
    }
}

// The whole rocket's static margin over the stage names, once the rocket has components; a
// rocket without them shows nothing here.
void paint_stability_line(PageContext& ctx, const ExtraAreaLayout& a) {
    const Rocket& rocket = ctx.in.rocket;
    if (!rocket_has_components(rocket)) return;
    const StabilityReport report = assess_stability(rocket, ctx.in.motors);
    const StackStability& stack = report.stacks[0];
    std::string text;
    Rgb color = kBlack;
    if (!stack.computed) {
        text = "Stability not worked out: " + stack.gap;
    } else if (!stack.aero.has_cp) {
        text = "No centre of pressure: unstable";
        color = kRed;
    } else {
        const double worst = worst_margin(stack);
        text = format("Margin %.2f cal at lift-off, %.2f cal at burnout", stack.margin_loaded,
                      stack.margin_burnout);
        if (worst < 0) {
            text += ": unstable";
            color = kRed;
        } else if (worst < kMarginalMargin) {
            text += ": marginally stable";
            color = kRed;
        }
    }
    draw_text_aligned(ctx.surface, 1, a.x0 + a.width / 2, a.stage_name_y + ctx.Y(250), color, text);
}

// The text of one note in lines no wider than `width`, broken between words.
std::vector<std::string> wrapped(const Surface& surface, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && text_width(surface, longer) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        start = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The descent's figures, and its warnings in red, under the stage names once a flight on a path
// has landed, down to the highest motor block of the timeline; a rocket flown without a path
// shows nothing here.
void paint_descent_notes(PageContext& ctx, const ExtraAreaLayout& a) {
    const std::vector<PageNote>& notes = ctx.in.descent_notes;
    if (notes.empty()) return;
    const Rocket& rocket = ctx.in.rocket;
    int rows = 0;  // group rows above the core row
    for (int i = 0; i < stages_in_use(rocket); ++i) {
        const Stage& st = stage(rocket, i);
        if (st.complex != 1) continue;
        for (int k = 0; k < kMotorGroups; ++k) {
            if (st.group_count[static_cast<size_t>(k)] > 0) rows = std::max(rows, k + 1);
        }
    }
    const int line_height = ctx.Y(250);
    const int lowest = a.row_top + ctx.Y(250) + ctx.Y(125) + rows * (ctx.Y(125) / 2 + ctx.Y(250));
    int y = a.stage_name_y - line_height;
    for (const PageNote& note : notes) {
        for (const std::string& line : wrapped(ctx.surface, note.text, a.width)) {
            if (y - line_height < lowest) return;
            draw_text_aligned(ctx.surface, 0, a.x0, y, note.warning ? kRed : kBlack, line);
            y -= line_height;
        }
    }
}

}  // namespace

ExtraAreaLayout extra_area_layout(const PageContext& ctx, int ax) {
    ExtraAreaLayout a;
    a.x0 = ctx.X(10250) - ax;
    a.width = ctx.X(5000);
    a.thrust_bottom = ctx.Y(550) + ctx.sy;
    a.accel_bottom = a.thrust_bottom + ctx.Y(1000) + 3 * ctx.Y(125);
    a.cd_bottom = a.accel_bottom + ctx.Y(1000) + ctx.Y(125);
    a.row_bottom = a.cd_bottom + ctx.Y(500) + ctx.Y(125);
    a.row_top = a.row_bottom + ctx.Y(250);
    a.stage_name_y = ctx.Y(3500) + ctx.Y(2500) + ctx.Y(125) + ctx.sy;
    a.stage_cd_y = a.cd_bottom + ctx.Y(500) / 2 + ctx.Y(125);
    return a;
}

int extra_area_offset(const PageContext& ctx) {
    if (!ctx.to_screen) return ctx.X(9250);
    return ctx.in.settings.data_below == 1 ? ctx.sx + ctx.X(9500) : ctx.sx;
}

ExtraAreaCharts extra_area_charts(const PageContext& ctx, int ax) {
    const ExtraAreaLayout a = extra_area_layout(ctx, ax);
    ExtraAreaCharts charts;
    charts.left = a.x0;
    charts.right = a.x0 + a.width;
    charts.thrust_bottom = a.thrust_bottom;
    charts.thrust_top = a.thrust_bottom + ctx.Y(1000);
    charts.accel_bottom = a.accel_bottom;
    charts.accel_top = a.accel_bottom + ctx.Y(1000);
    return charts;
}

void paint_extra_data_area(PageContext& ctx, int ax) {
    Surface& surface = ctx.surface;
    const ExtraAreaLayout a = extra_area_layout(ctx, ax);
    const Rocket& rocket = ctx.in.rocket;

    surface.select_pen(Pen::plain);
    surface.rectangle(a.x0, a.thrust_bottom + ctx.Y(1000), a.x0 + a.width, a.thrust_bottom);
    surface.rectangle(a.x0, a.accel_bottom + ctx.Y(1000), a.x0 + a.width, a.accel_bottom);
    surface.rectangle(a.x0, a.cd_bottom + ctx.Y(500), a.x0 + a.width, a.cd_bottom);

    TimeAxis axis;
    axis.end = top_stage(rocket).burnout_time;
    axis.span = axis.end > 0 && std::isfinite(axis.end) ? axis.end : 1.0;
    axis.width = a.width;

    paint_thrust_chart(ctx, a, axis);
    paint_acceleration_chart(ctx, a, axis);
    paint_cd_chart(ctx, a, axis);
    paint_stage_sections(ctx, a, axis);
    paint_motors_heading(ctx, a);
    // The timeline's blocks are outlined with the pen the stage sections leave: blue once a
    // flight exists, else black.
    surface.select_pen(ctx.in.flight.flight_time > 0 ? Pen::blue : Pen::plain);
    paint_timeline(ctx, a, axis);
    paint_stability_line(ctx, a);
    paint_descent_notes(ctx, a);

    surface.select_pen(Pen::plain);
    surface.set_text_color(kBlack);
}

}  // namespace altiq
