#include "display/printed_pages.h"

#include <algorithm>
#include <string>

#include "common/conversions.h"
#include "common/program_title.h"
#include "common/text_format.h"
#include "display/extra_area_layout.h"
#include "display/text_lines.h"

namespace altiq {

namespace {

// The summary's line naming the air and the method.
const char* summary_model_text(int model, int calc_method) {
    switch (model) {
        case kIcaoModel:
            return "Altiq: ICAO standard day:";
        case kHotDayModel:
            return "Altiq: hot day:";
        case kConstantAirModel:
            if (calc_method == kOwnMethod) return "original TOVA model";
            if (calc_method == kKorvalinMethod) return "Korvalin model";
            return "";
        default:
            return "Altiq: cold day:";
    }
}

void draw_plain(Surface& surface, int x, int y, const std::string& text) {
    surface.set_text_color(kBlack);
    if (!text.empty()) surface.text_out(x, y, text);
}

}  // namespace

void paint_print_titles(PageContext& ctx) {
    Surface& surface = ctx.surface;
    const int span = ctx.chart_left() + ctx.X(5000) + ctx.X(250);
    const int y = ctx.chart_bottom() + ctx.Y(2500) + ctx.Y(250) + ctx.Y(500);
    const std::string& motor_file = ctx.in.settings.motor_file;
    surface.set_text_color(kBlack);
    surface.text_out((span - surface.text_extent(kWindowTitle).width) / 2, y, kWindowTitle);
    surface.text_out((span - surface.text_extent(motor_file).width) / 2, y - ctx.Y(250),
                     motor_file);
}

void paint_print_summary(PageContext& ctx, int ax) {
    Surface& surface = ctx.surface;
    const DisplayInputs& in = ctx.in;
    const UnitChoice& units = ctx.units();
    const ExtraAreaLayout area = extra_area_layout(ctx, ax);
    const int x = area.x0 + ctx.X(5000) + ctx.X(1000);
    const int line = ctx.Y(250);
    int y = area.row_top;

    // A long name ends with "…" at the page's right edge.
    draw_plain(surface, x, y,
               elide_to_width(surface, in.rocket.name, std::max(ctx.X(9500) - x, ctx.X(500))));
    y -= line;
    draw_plain(surface, x, y, format("time: %.3lf sec", in.flight.flight_time));
    y -= line;
    draw_plain(surface, x, y, format("stage: %d", in.flight.current_stage + 1));
    y -= line;
    draw_plain(surface, x, y, format("rocket TI: %s", in.rocket.impulse_class_text.c_str()));
    y -= line;

    const double apogee_m = in.results.apogee_altitude_ft != 0
                                ? in.results.apogee_altitude_ft / kFeetPerMetre
                                : in.flight.altitude;
    draw_plain(surface, x, y,
               format("max altitude: %.1lf%s%s",
                      to_display(Quantity::linear, units, apogee_m + ctx.altitude_offset()),
                      unit_suffix(Quantity::linear, units), altitude_reference_suffix(units)));
    y -= line;
    draw_plain(surface, x, y, summary_model_text(in.environment.model, in.settings.calc_method));
    y -= line;

    y = draw_value_line(surface, x, y, -line, 1, "base alt: ",
                        to_display(Quantity::linear, units, in.environment.base_altitude),
                        unit_suffix(Quantity::linear, units));
    y = draw_value_line(surface, x, y, -line, 1, "temp: ",
                        temperature_to_display(units, in.environment.sea_level_temperature),
                        temperature_suffix(units));
    if (in.environment.model < 3) {
        draw_value_line(surface, x, y, -line, 2, "press: ",
                        to_display(Quantity::pressure, units, in.environment.sea_level_pressure),
                        unit_suffix(Quantity::pressure, units));
    }
}

}  // namespace altiq
