// The text panels around the large chart: rocket, state, delay, environment and results.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/conversions.h"
#include "common/text_format.h"
#include "display/page_parts.h"
#include "display/text_lines.h"
#include "sim/flight_records.h"

namespace altiq {

namespace {

const std::string& motor_name(const MotorTable& motors, int index) {
    static const std::string kNone;
    if (index < 0 || index >= static_cast<int>(motors.names.size())) return kNone;
    return motors.names[static_cast<size_t>(index)];
}

}  // namespace

void paint_rocket_panel(PageContext& ctx) {
    Surface& surface = ctx.surface;
    const Rocket& rocket = ctx.in.rocket;
    const UnitChoice& units = ctx.units();
    const int line = ctx.Y(250);
    const int left = ctx.X(150) - ctx.sx;
    const int x = left + ctx.X(125);
    int y = ctx.Y(6125) + ctx.sy + ctx.page_offset;
    const int stages = stages_in_use(rocket);

    surface.set_text_color(kBlue);
    // A long name ends with "…" inside the panel's box instead of running into the chart.
    surface.text_out(x, y, elide_to_width(surface, rocket.name, ctx.X(2850) - 2 * ctx.X(125)));
    surface.set_text_color(kBlack);
    y -= line;

    if (stages == 1) {
        y = draw_value_line(surface, x, y, -line, 3, "Drag Coefficient: ", rocket.stages[0].cd, "");
    } else {
        const std::string others =
            stages == 2 ? format(" %.3lf", rocket.stages[1].cd)
                        : format(" %.3lf %.3lf", rocket.stages[1].cd, rocket.stages[2].cd);
        y = draw_value_line(surface, x, y, -line, 3, "CDs: ", rocket.stages[0].cd, others);
    }

    const int weight_line = y;
    const char* stage_word = stages == 1 ? " stage" : " stages";
    y = draw_int_line(surface, x, y, -line, "", stages, stage_word);
    // The weight sits 0.75 inch (1.5 inch on paper) right of the panel's edge, but a blank
    // after the stage count at the latest: on a large page the font outgrows the fixed offset.
    const int after_count = x + surface.text_extent(format("%d%s ", stages, stage_word)).width;
    draw_value_line(surface, std::max(left + (ctx.to_screen ? 750 : 1500), after_count),
                    weight_line, 0, 3,
                    "wt: ", to_display(Quantity::weight, units, ctx.in.results.liftoff_mass),
                    unit_suffix(Quantity::weight, units));

    const int step_back = ctx.Y(25);
    for (int i = 0; i < stages; ++i) {
        const Stage& stage = rocket.stages[static_cast<size_t>(i)];
        y -= ctx.Y(100);
        int motors = stage.core_count;
        if (stage.complex == 1) {
            for (int count : stage.group_count) motors += count;
        }
        y = draw_text_line(surface, x, y, -line, "motor type: ",
                           stage.complex == 1 ? std::string("(complex)")
                                              : motor_name(ctx.in.motors, stage.core_motor),
                           "") +
            step_back;
        y = draw_int_line(surface, x, y, -line, "number of motors: ", motors, "") + step_back;
        y = draw_value_line(surface, x, y, -line, 3, "empty weight: ",
                            to_display(Quantity::weight, units, stage.empty_weight),
                            unit_suffix(Quantity::weight, units)) +
            step_back;
        y = draw_value_line(surface, x, y, -line, 3, "stage weight: ",
                            to_display(Quantity::weight, units, stage.loaded_weight),
                            unit_suffix(Quantity::weight, units)) +
            step_back;
        y = draw_value_line(surface, x, y, -line, 3,
                            "max diameter: ", to_display(Quantity::diameter, units, stage.diameter),
                            unit_suffix(Quantity::diameter, units)) +
            step_back;
    }
}

void paint_state_panel(PageContext& ctx) {
    Surface& surface = ctx.surface;
    const Rocket& rocket = ctx.in.rocket;
    const UnitChoice& units = ctx.units();
    const int line = ctx.Y(250);
    const int left = ctx.X(3250) - ctx.sx;
    const int x = left + ctx.X(125);
    const int margin = left + ctx.X(3250) - ctx.X(125);
    int y = ctx.Y(3000) + ctx.sy + ctx.page_offset;

    draw_value_line(surface, x, y, 0, 3, "time: ", ctx.in.flight.flight_time, " sec");
    const int cd_width = surface.text_extent(format("CD: %.3lf", rocket.current_cd)).width;
    y = draw_value_line(surface, margin - cd_width, y, -line, 3, "CD: ", rocket.current_cd, "");

    draw_int_line(surface, x, y, 0, "stage: ", ctx.in.flight.current_stage + 1, "");
    draw_text_aligned(surface, 2, margin, y, kBlue, rocket.impulse_class_text);
    surface.set_text_color(kBlack);
    y -= line;

    y = draw_value_line(surface, x, y, -line, 3,
                        "Rocket Weight: ", to_display(Quantity::weight, units, rocket.total_weight),
                        unit_suffix(Quantity::weight, units));
    draw_value_line(surface, x, y, -line, 3, "max diameter: ",
                    to_display(Quantity::diameter, units,
                               stage_at(rocket, ctx.in.flight.current_stage).diameter),
                    unit_suffix(Quantity::diameter, units));
}

void paint_delay_panel(PageContext& ctx) {
    Surface& surface = ctx.surface;
    const FlightResults& results = ctx.in.results;
    const UnitChoice& units = ctx.units();
    const int line = ctx.Y(250);
    const int left = ctx.X(7000) - ctx.sx;
    const int x = left + ctx.X(125);
    int y = ctx.delay_panel_base();

    surface.set_text_color(kBlue);
    // The heading stands above the box's top edge (Y(50) over the base) even when the font
    // of a large page is taller than the fixed offset.
    const char* heading = "delay velocity";
    surface.text_out(left + 300, y + std::max(275, ctx.Y(50) + surface.text_extent(heading).height),
                     heading);
    surface.set_text_color(kBlack);

    const Motor* top = find_motor_record(ctx.in.motors, top_core_motor(ctx.in));
    if (!top) return;
    const int count = std::clamp(top->delay_count, 0, kMaxDelays);
    const int best = best_delay_index(results, count);
    const DelayPanelRows rows = delay_panel_rows(ctx);
    for (int i = rows.first; i < rows.first + rows.shown; ++i) {
        const std::string label = delay_label(*top, i) + ": ";
        // The results keep fewer delay events than a motor may list; the rest never occurred.
        const bool occurred = i < kDelayEvents && results.delay_time[static_cast<size_t>(i)] > 0;
        if (!occurred) {
            y = draw_text_line(surface, x, y, -line, label, "", "");
            continue;
        }
        const double velocity =
            to_display(Quantity::velocity, units,
                       results.delay_velocity_ft[static_cast<size_t>(i)] / kFeetPerMetre);
        const char* suffix = unit_suffix(Quantity::velocity, units);
        y = i == best
                ? draw_value_line_highlighted(surface, x, y, -line, 1, label, velocity, suffix)
                : draw_value_line(surface, x, y, -line, 1, label, velocity, suffix);
    }
    if (rows.hidden > 0) {
        draw_text_line(surface, x, y, -line, format("\u2026 %d more", rows.hidden), "", "");
    }
}

DelayPanelRows delay_panel_rows(const PageContext& ctx) {
    DelayPanelRows rows;
    const Motor* top = find_motor_record(ctx.in.motors, top_core_motor(ctx.in));
    if (!top) return rows;
    const int count = std::clamp(top->delay_count, 0, kMaxDelays);
    // The panel's base and the motor chart's title, as their painters place them.
    const int base = ctx.delay_panel_base();
    const int title = ctx.motor_chart_bottom() + ctx.Y(1000) + ctx.Y(250);
    const int fit = std::max((base - ctx.Y(50) - title) / std::max(ctx.Y(250), 1), 2);
    if (count <= fit) {
        rows.shown = rows.lines = count;
        return rows;
    }
    rows.shown = fit - 1;
    rows.hidden = count - rows.shown;
    rows.lines = fit;
    const int best = best_delay_index(ctx.in.results, count);
    rows.first = std::clamp(best - rows.shown / 2, 0, count - rows.shown);
    return rows;
}

std::string delay_label(const Motor& motor, int index) {
    if (motor.plugged) return "P";
    return format("d%d", motor.delays[static_cast<size_t>(std::clamp(index, 0, kMaxDelays - 1))]);
}

std::string environment_model_text(int calc_method, int constant_density, int model) {
    if (calc_method == kOwnMethod) {
        switch (model) {
            case kIcaoModel:
                return "Altiq ICAO std day";
            case kHotDayModel:
                return "Altiq hot day";
            case kColdDayModel:
                return "Altiq cold day";
            default:
                return "original TOVA model";
        }
    }
    if (calc_method == kKorvalinMethod) {
        return constant_density == 1 ? "Korvalin (const rho)" : "Korvalin model";
    }
    return format("method = %d", calc_method);
}

void paint_environment_panel(PageContext& ctx) {
    Surface& surface = ctx.surface;
    const Environment& environment = ctx.in.environment;
    const Settings& settings = ctx.in.settings;
    const UnitChoice& units = ctx.units();
    const int line = ctx.Y(250);
    const int left = ctx.X(4150) - ctx.sx;
    const int x = left + ctx.X(50);
    int y = ctx.Y(1500) + ctx.sy + ctx.page_offset;

    surface.set_text_color(kBlue);
    surface.text_out(left + ctx.X(250), y + ctx.Y(275), "Environment");
    surface.set_text_color(kBlack);

    y = draw_value_line(surface, x, y, -line, 1, "base alt: ",
                        to_display(Quantity::linear, units, environment.base_altitude),
                        unit_suffix(Quantity::linear, units));
    y = draw_value_line(surface, x, y, -line, 1,
                        "temp: ", temperature_to_display(units, environment.sea_level_temperature),
                        temperature_suffix(units));
    if (environment.model == kConstantAirModel) {
        y -= line;
    } else {
        y = draw_value_line(surface, x, y, -line, 2, "press: ",
                            to_display(Quantity::pressure, units, environment.sea_level_pressure),
                            unit_suffix(Quantity::pressure, units));
    }

    const int model_y = y;
    surface.text_out(
        x, model_y,
        environment_model_text(settings.calc_method, settings.constant_density, environment.model));

    const int hint_x = left + ctx.X(250);
    const int first_hint = model_y - ctx.Y(250) - ctx.Y(50);
    const int second_hint = model_y - 2 * ctx.Y(250);
    surface.set_text_color(kYellow);
    if (ctx.in.run_state == RunState::paused) {
        surface.text_out(hint_x, first_hint, "Left Mouse - Select");
        surface.text_out(hint_x, second_hint, "Right Mouse - Step");
    } else if (ctx.to_screen) {
        if (ctx.in.flight.flight_time > 0)
            surface.text_out(hint_x, first_hint, "Left Mouse - Select");
        surface.text_out(hint_x, second_hint,
                         settings.data_below == 1 ? "More Data v" : "More Data ==>");
    }
    surface.set_text_color(kBlack);
}

void paint_results_panel(PageContext& ctx) {
    Surface& surface = ctx.surface;
    const FlightResults& results = ctx.in.results;
    const UnitChoice& units = ctx.units();
    const int line = ctx.Y(250);
    const int x = ctx.X(150) - ctx.sx + ctx.X(125);
    int y = ctx.Y(1600) + ctx.sy + ctx.page_offset;

    const double apogee_m = results.apogee_altitude_ft != 0
                                ? results.apogee_altitude_ft / kFeetPerMetre
                                : ctx.in.flight.altitude;
    y = draw_value_line_two_suffixes(
        surface, x, y, -line, 1,
        "max altitude: ", to_display(Quantity::linear, units, apogee_m + ctx.altitude_offset()),
        unit_suffix(Quantity::linear, units), altitude_reference_suffix(units));
    y = draw_value_line(surface, x, y, -line, 3, "time to max alt: ",
                        results.apogee_time != 0 ? results.apogee_time : ctx.in.flight.flight_time,
                        " sec");
    y = draw_value_line(surface, x, y, -line, 1, "delay time to max alt: ", results.coast_time,
                        " sec");
    y = draw_value_paren_line(surface, x, y, -line, 1, "launch rod vel: ",
                              to_display(Quantity::velocity, units, results.rod_clear_velocity),
                              unit_suffix(Quantity::velocity, units),
                              to_display(Quantity::linear, units, results.rod_clear_altitude),
                              unit_suffix(Quantity::linear, units));
    y = draw_value_pair_line(
        surface, x, y, -line, 1,
        "max velocity: ", to_display(Quantity::velocity, units, results.max_velocity),
        unit_suffix(Quantity::velocity, units), ", Mach ", results.max_mach, "");
    draw_value_pair_line(surface, x, y, -line, 1, "max accel'n: ",
                         to_display(Quantity::acceleration, units, results.max_acceleration),
                         unit_suffix(Quantity::acceleration, units), ", ",
                         results.max_acceleration * kGeesPerMetrePerSecondSquared, "G's");
}

}  // namespace altiq
