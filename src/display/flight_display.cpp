/*
 * Turns a device's measurements into a scaled page and paints the display on it, as one window
 * paint or as a whole print job. paint_flight_display builds the PageLayout and hands it to
 * paint_screen or paint_printer, which wrap it in a PageContext and set the origin before drawing.
 * Both take their boxes from page_boxes and run paint_main_page, so window and paper share one
 * geometry. Only the screen path stores the layout and the device rectangles in DisplayState; the
 * print path sets state.printing, which makes a paint arriving meanwhile return at once.
 */
#include "display/flight_display.h"

#include <algorithm>
#include <cstdlib>

#include "common/conversions.h"
#include "common/text_format.h"
#include "display/extra_data_area.h"
#include "display/page_context.h"
#include "display/page_parts.h"
#include "display/printed_pages.h"

namespace altiq {

int PageLayout::X(int n) const {
    return scale_units(static_cast<unsigned>(layout_width), static_cast<unsigned>(design_width),
                       static_cast<unsigned>(n));
}

int PageLayout::Y(int n) const {
    return scale_units(static_cast<unsigned>(layout_height), static_cast<unsigned>(design_height),
                       static_cast<unsigned>(n));
}

// A printer at 600 pixels per inch with 4800 × 6600 printable pixels gets a 4500 × 6000 layout on
// a 5700 × 3750 design page, so X(250) is 197 and Y(250) is 400; text is sized for 197.
int text_line_height(const PageLayout& page) {
    return std::min(page.Y(250), page.X(250));
}

namespace {

// Some displays report a physical size that disagrees with their logical resolution; along such
// an axis the page follows the physical size. A device that reports no size is taken as it is.
// `tolerance`: the pixels of disagreement still accepted.
int corrected_extent(int extent, int size_mm, int resolution, int pixels_per_inch, int tolerance) {
    if (size_mm <= 0 || resolution <= 0) return extent;
    // 600 mm at 96 pixels per inch is 2267 pixels. Against a resolution of 1920 the gap of 347
    // exceeds the tolerance, and an extent of 620 grows to 732.
    const int physical = static_cast<int>(size_mm / kMillimetresPerInch * pixels_per_inch);
    if (std::abs(resolution - physical) <= tolerance) return extent;
    return scale_units(static_cast<unsigned>(physical), static_cast<unsigned>(resolution),
                       static_cast<unsigned>(extent));
}

}  // namespace

PageLayout make_page_layout(const DeviceCaps& caps, bool to_screen, int full_screen,
                            int client_width, int client_height) {
    PageLayout page;
    page.design_width = static_cast<int>(caps.logpixels_x * 9.5);
    page.design_height = static_cast<int>(caps.logpixels_y * 6.25);
    if (to_screen) {
        page.layout_width = corrected_extent(full_screen == 1 ? client_width : 620, caps.horz_size,
                                             caps.horz_res, caps.logpixels_x, 25);
        page.layout_height = corrected_extent(full_screen == 1 ? client_height : 420,
                                              caps.vert_size, caps.vert_res, caps.logpixels_y, 21);
    } else {
        page.layout_width = caps.horz_res - caps.logpixels_x / 2;
        page.layout_height = caps.vert_res - caps.logpixels_y;
    }
    // A printable area smaller than the margins would give a negative extent, which the unsigned
    // casts in X and Y would turn into a huge one.
    page.layout_width = std::max(page.layout_width, 0);
    page.layout_height = std::max(page.layout_height, 0);
    // A device that reports 0 pixels per inch leaves a design side at 0, which X or Y would divide
    // by; the painters return on an invalid page before they scale anything.
    page.valid = page.design_width > 0 && page.design_height > 0;
    return page;
}

int top_core_motor(const DisplayInputs& in) {
    const int index = top_stage(in.rocket).core_motor;
    return find_motor_record(in.motors, index) ? index : -1;
}

namespace {

// Edges in logical units, with y growing upwards from the viewport origin, so top is the larger
// number; to_device turns that round.
struct LogicalRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The boxes of the main page in paint order.
struct PageBoxes {
    LogicalRect rocket, state, results, chart, motor_chart, delay, environment;
};

PageBoxes page_boxes(const PageContext& ctx) {
    const int sx = ctx.sx;
    // Scrolling and the lift for extra data below the page both add to y. chart_bottom,
    // motor_chart_bottom and delay_panel_base already include the two, so adding shift to those
    // would move their boxes twice.
    const int shift = ctx.sy + ctx.page_offset;
    const int line = ctx.Y(250);
    PageBoxes b;

    const int stages = stages_in_use(ctx.in.rocket);
    int left = ctx.X(150) - sx;
    int base = ctx.Y(6125) + shift;
    // Each stage takes five rows of 225 and a gap of 100. In design units one stage puts the
    // bottom at 6125 - 1125 - 100 - 750 - 50 = 4100; three stages put it at 1650, just above the
    // results box, whose top is at 1625.
    b.rocket = {left, base + ctx.Y(25), left + ctx.X(2850),
                base - 5 * ctx.Y(225) * stages - ctx.Y(100) * stages - 3 * line - ctx.Y(50)};

    left = ctx.X(3250) - sx;
    base = ctx.Y(3000) + shift;
    b.state = {left, base + ctx.Y(25), left + ctx.X(3250), base - 4 * line - ctx.Y(50)};

    left = ctx.X(150) - sx;
    base = ctx.Y(1600) + shift;
    b.results = {left, base + ctx.Y(25), left + ctx.X(3850), base - 6 * line - ctx.Y(50)};

    left = ctx.chart_left();
    base = ctx.chart_bottom();
    b.chart = {left, base + ctx.Y(2500), left + ctx.X(5000), base - 5};

    left = ctx.X(7000) - sx;
    base = ctx.motor_chart_bottom();
    b.motor_chart = {left, base + ctx.Y(1000), left + ctx.X(2000), base};

    // The delay box reuses the motor chart's left edge, so this block must follow that one. Its
    // height depends on the row count: four rows from a base of 3000 end at 3000 - 1000 - 50 =
    // 1950.
    const int delays = delay_panel_rows(ctx).lines;
    base = ctx.delay_panel_base();
    b.delay = {left, base + ctx.Y(50), left + ctx.X(2000), base - line * delays - ctx.Y(50)};

    left = ctx.X(4150) - sx;
    base = ctx.Y(1500) + shift;
    b.environment = {left, base + ctx.Y(50), left + ctx.X(2125), base - 4 * line - ctx.Y(50)};
    return b;
}

void draw_box(Surface& surface, const LogicalRect& r) {
    surface.rectangle(r.left, r.top, r.right, r.bottom);
}

DeviceRect to_device(const Surface& surface, int left, int top, int right, int bottom) {
    const DevicePoint a = surface.logical_to_device({left, top});
    const DevicePoint b = surface.logical_to_device({right, bottom});
    // Device y grows downwards, so the corners swap vertically. Taking the smaller and the larger
    // of each coordinate gives left <= right and top <= bottom whichever way the axes run.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

DeviceRect to_device(const Surface& surface, const LogicalRect& r) {
    return to_device(surface, r.left, r.top, r.right, r.bottom);
}

// Call this after the viewport origin is set, because logical_to_device converts through it. The
// two burn charts are placed with the same offset that paint_screen passes to
// paint_extra_data_area.
void record_device_rects(PageContext& ctx, const PageBoxes& boxes) {
    DisplayRects& rects = ctx.state.rects;
    rects.chart_rect = to_device(ctx.surface, boxes.chart);
    rects.state_panel_rect = to_device(ctx.surface, boxes.state);
    rects.results_panel_rect = to_device(ctx.surface, boxes.results);
    rects.delay_panel_rect = to_device(ctx.surface, boxes.delay);
    rects.motor_chart_rect = to_device(ctx.surface, boxes.motor_chart);
    const ExtraAreaCharts charts = extra_area_charts(ctx, extra_area_offset(ctx));
    rects.burn_thrust_rect =
        to_device(ctx.surface, charts.left, charts.thrust_top, charts.right, charts.thrust_bottom);
    rects.burn_accel_rect =
        to_device(ctx.surface, charts.left, charts.accel_top, charts.right, charts.accel_bottom);
}

// Boxes, text panels, the motor chart and the large chart: the first page on paper.
void paint_main_page(PageContext& ctx, const PageBoxes& boxes) {
    const double flight_time = ctx.in.flight.flight_time;
    draw_box(ctx.surface, boxes.rocket);
    draw_box(ctx.surface, boxes.state);
    draw_box(ctx.surface, boxes.results);
    draw_box(ctx.surface, boxes.chart);
    draw_box(ctx.surface, boxes.motor_chart);
    if (flight_time > 0) draw_box(ctx.surface, boxes.delay);
    draw_box(ctx.surface, boxes.environment);

    // A print job without page 1 does not pass through here, so it does not refresh the stored
    // offset at this point.
    ctx.state.altitude_offset = ctx.altitude_offset();

    if (!ctx.to_screen) paint_print_titles(ctx);

    paint_rocket_panel(ctx);
    paint_state_panel(ctx);
    if (flight_time > 0) paint_delay_panel(ctx);
    paint_environment_panel(ctx);
    paint_results_panel(ctx);

    paint_motor_chart(ctx);

    // With no search running, a flight time above 0 selects the flight chart and exactly 0 the
    // drag chart; a negative time leaves the box empty.
    if (shows_flight_chart(ctx.in)) {
        paint_flight_chart(ctx);
    } else if (flight_time == 0 || ctx.in.korvalin_state.search_mode > 0) {
        paint_drag_chart(ctx);
    }
}

void paint_screen(Surface& surface, const DisplayInputs& in, DisplayState& state,
                  const PaintTarget& target, const PageLayout& page) {
    // Printing does not store its layout: the motor browser borrows this one for a window, and a
    // printer's scale would not fit there.
    state.layout = page;
    const bool below = in.settings.data_below == 1;
    PageContext ctx{.surface = surface,
                    .in = in,
                    .state = state,
                    .page = page,
                    .to_screen = true,
                    .sx = target.sx,
                    .sy = target.sy,
                    .page_offset = below ? page.Y(6250) : 0};
    surface.set_text_line_height(text_line_height(page));

    // Logical y = 0 at the bottom of the layout area: the client's bottom edge when the page
    // fills the window, 420 pixels down for the fixed 620 × 420 page. The vertical scroll offset
    // is not added here as well: it is already added to every y, and moving the origin down by
    // it would cancel the scroll for the page and carry the extra data area below the page
    // away from view.
    const int origin_y = in.settings.full_screen == 1 ? target.client_height : 420;
    surface.set_viewport_origin(0, origin_y);
    // The origin drops by a second page height while page_offset raises the main page by one, so
    // the page stays in place and room opens beneath it. For 420 pixels at 96 per inch, Y(6250) is
    // 4375 thousandths of an inch, again 420 pixels.
    if (below) surface.offset_viewport_origin(0, origin_y);

    const PageBoxes boxes = page_boxes(ctx);
    record_device_rects(ctx, boxes);

    surface.select_pen(Pen::plain);
    const bool saved_background = surface.set_transparent_background(true);
    paint_main_page(ctx, boxes);
    paint_extra_data_area(ctx, extra_area_offset(ctx));

    surface.set_transparent_background(saved_background);
    surface.select_pen(Pen::plain);
}

void paint_printer(Surface& surface, const DisplayInputs& in, DisplayState& state,
                   const PageLayout& page, const DeviceCaps& caps) {
    PageContext ctx{.surface = surface,
                    .in = in,
                    .state = state,
                    .page = page,
                    .to_screen = false,
                    .sx = 0,
                    .sy = 0,
                    .page_offset = 0};
    surface.set_text_line_height(text_line_height(page));
    // The origin is the bottom of the printable area, not layout_height, so the inch taken off the
    // layout stays free at the top of the paper.
    surface.set_viewport_origin(0, caps.vert_res);

    ++state.print_job_count;
    surface.begin_document(format("Altiq%d", state.print_job_count));
    state.printing = 1;

    surface.select_pen(Pen::plain);
    const bool saved_background = surface.set_transparent_background(true);

    if (in.settings.print_page1 == 1) {
        surface.begin_page();
        // The boxes are not recorded here: the stored rectangles must keep describing the window,
        // where clicks are mapped.
        paint_main_page(ctx, page_boxes(ctx));
        surface.end_page();
    }
    if (in.settings.print_page2 == 1) {
        surface.begin_page();
        const int ax = extra_area_offset(ctx);
        // Set again so that this page does not depend on the origin left by the first page.
        surface.set_viewport_origin(0, caps.vert_res);
        paint_print_titles(ctx);
        paint_extra_data_area(ctx, ax);
        paint_print_summary(ctx, ax);
        surface.end_page();
    }

    surface.set_transparent_background(saved_background);
    surface.select_pen(Pen::plain);
    state.printing = 0;
    surface.end_document();
}

}  // namespace

bool shows_flight_chart(const DisplayInputs& in) {
    return in.flight.flight_time > 0 && in.korvalin_state.search_mode <= 0;
}

// Repeats the conditions under which paint_flight_display returns early, plus the page 1 switch,
// since paint_main_page draws the chart. A new early return there needs its match here, or the
// answer and the paint disagree.
bool paint_draws_flight_chart(const DeviceCaps& caps, const DisplayInputs& in,
                              const DisplayState& state, const PaintTarget& target) {
    if (state.printing != 0 || !shows_flight_chart(in)) return false;
    if (!target.to_screen && in.settings.print_page1 != 1) return false;
    return make_page_layout(caps, target.to_screen, in.settings.full_screen, target.client_width,
                            target.client_height)
        .valid;
}

void paint_flight_display(Surface& surface, const DisplayInputs& in, DisplayState& state,
                          const PaintTarget& target) {
    // Tested before the surface is used, so a refused call changes neither surface nor state. It
    // also keeps a second print job from starting inside the first.
    if (state.printing != 0 || in.korvalin_state.search_mode > 0) return;
    const DeviceCaps caps = surface.device_caps();
    const PageLayout page = make_page_layout(caps, target.to_screen, in.settings.full_screen,
                                             target.client_width, target.client_height);
    if (!page.valid) return;
    if (target.to_screen) {
        paint_screen(surface, in, state, target, page);
    } else {
        paint_printer(surface, in, state, page, caps);
    }
}

}  // namespace altiq
