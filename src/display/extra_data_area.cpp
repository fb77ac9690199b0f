#include "display/extra_data_area.h"

namespace altiq {

int extra_area_offset(const PageContext& ctx) {
    if (!ctx.to_screen) return ctx.X(9250);
    return ctx.in.settings.data_below == 1 ? ctx.sx + ctx.X(9500) : ctx.sx;
}

ExtraAreaCharts extra_area_charts(const PageContext& ctx, int ax) {
    ExtraAreaCharts charts;
    charts.left = ctx.X(10250) - ax;
    charts.right = charts.left + ctx.X(5000);
    charts.thrust_bottom = ctx.Y(550) + ctx.sy;
    charts.thrust_top = charts.thrust_bottom + ctx.Y(1000);
    charts.accel_bottom = charts.thrust_top + 3 * ctx.Y(125);
    charts.accel_top = charts.accel_bottom + ctx.Y(1000);
    return charts;
}

void paint_extra_data_area(PageContext& ctx, int ax) {
    const ExtraAreaCharts charts = extra_area_charts(ctx, ax);
    const int drag_bottom = charts.accel_top + ctx.Y(125);
    Surface& surface = ctx.surface;
    surface.rectangle(charts.left, charts.thrust_top, charts.right, charts.thrust_bottom);
    surface.rectangle(charts.left, charts.accel_top, charts.right, charts.accel_bottom);
    surface.rectangle(charts.left, drag_bottom + ctx.Y(500), charts.right, drag_bottom);
}

}  // namespace altiq
