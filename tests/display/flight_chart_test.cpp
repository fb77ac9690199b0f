#include <gtest/gtest.h>

#include <cmath>

#include "common/conversions.h"
#include "common/message_log.h"
#include "display/page_parts.h"
#include "display_fixture.h"
#include "motors/motor_catalogue.h"
#include "output/flight_report.h"

namespace altiq {
namespace {

using display_fixture::PaintedPage;
using display_fixture::Sample;
using display_fixture::set_flight;
using display_fixture::use_motor;

// Chart geometry of the 620 × 420 page at 96 pixels per inch.
struct Chart {
    int left, bottom, width, height;
    explicit Chart(const PageLayout& l)
        : left(l.X(4000)), bottom(l.Y(3500)), width(l.X(5000)), height(l.Y(2500)) {}
};

// Ticks left of the chart: lines ending at left − X(50) that start on the axis.
std::vector<int> altitude_ticks(const RecordingSurface& surface, const PageLayout& l) {
    const Chart chart(l);
    std::vector<int> ys;
    for (const RecordedCall& c : surface.of(SurfaceCall::line_to)) {
        if (c.x2 == chart.left && c.x == chart.left - l.X(50) && c.y == c.y2) ys.push_back(c.y);
    }
    return ys;
}

std::vector<int> velocity_ticks(const RecordingSurface& surface, const PageLayout& l) {
    const Chart chart(l);
    std::vector<int> ys;
    for (const RecordedCall& c : surface.of(SurfaceCall::line_to)) {
        if (c.x2 == chart.left + chart.width && c.x == chart.left + chart.width + l.X(50)) {
            ys.push_back(c.y);
        }
    }
    return ys;
}

TEST(FlightChartTest, AltitudeAxisTopAndStepFollowThePeak) {
    struct Case {
        double peak_ft;
        double top;
        double step;
        size_t ticks;
        const char* label;
    };
    const Case cases[] = {
        {480, 500, 100, 5, "500.0"},        {-30, 500, 100, 5, "500.0"},
        {700, 1000, 100, 10, "1000.0"},     {1200, 1500, 500, 3, "1500.0"},
        {12000, 15000, 5000, 3, "15000.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(altitude_axis(c.peak_ft).top, c.top) << c.peak_ft;
        EXPECT_EQ(altitude_axis(c.peak_ft).step, c.step) << c.peak_ft;

        PaintedPage page;
        set_flight(page.state, {{0, 0, 0, 5}, {1, c.peak_ft, 10, 0}}, 1.0);
        page.state.flight.results.apogee_time = 1.0;
        page.state.flight.results.apogee_altitude_ft = c.peak_ft;
        page.paint();
        const PageLayout l = page.layout();
        const Chart chart(l);
        const double ka = chart.height * 0.98 / c.top;
        const std::vector<int> ticks = altitude_ticks(page.surface, l);
        ASSERT_EQ(ticks.size(), c.ticks) << c.peak_ft;
        for (size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_EQ(ticks[i],
                      chart.bottom + static_cast<int>(static_cast<double>(i) * c.step * ka))
                << c.peak_ft;
        }
        const RecordedCall* top = page.surface.find_text(c.label);
        ASSERT_NE(top, nullptr) << c.label;
        EXPECT_EQ(top->y, chart.bottom + chart.height + l.Y(125));
        EXPECT_EQ(top->x + page.surface.text_extent(c.label).width, chart.left - l.X(65));
    }
}

// Each boundary of the rule, with a foot either side: the bands change at 500, 1000 and 5000 ft,
// and inside a band the top rises to the next multiple of its step only once the peak passes it.
TEST(FlightChartTest, AltitudeAxisAtEveryBoundaryOfItsRule) {
    struct Case {
        double peak_ft;
        double top;
        double step;
    };
    const Case cases[] = {
        {499, 500, 100},      {500, 1000, 100},     {501, 1000, 100},    {999, 1000, 100},
        {1000, 1000, 500},    {1001, 1500, 500},    {1499, 1500, 500},   {1500, 1500, 500},
        {1501, 2000, 500},    {2499, 2500, 500},    {2500, 2500, 500},   {2501, 3000, 500},
        {4999, 5000, 500},    {5000, 5000, 5000},   {5001, 10000, 5000}, {9999, 10000, 5000},
        {10000, 10000, 5000}, {10001, 15000, 5000},
    };
    for (const Case& c : cases) {
        const AxisScale axis = altitude_axis(c.peak_ft);
        EXPECT_EQ(axis.top, c.top) << c.peak_ft;
        EXPECT_EQ(axis.step, c.step) << c.peak_ft;
    }
}

TEST(FlightChartTest, VelocityAxisAtEveryBoundaryOfItsRule) {
    struct Case {
        double velocity_ft;
        double top;
        double step;
    };
    const Case cases[] = {
        {199, 200, 50},   {200, 500, 100},  {499, 500, 100},
        {500, 1000, 100}, {999, 1000, 100}, {1000, 2000, 500},
    };
    for (const Case& c : cases) {
        const AxisScale axis = velocity_axis(c.velocity_ft);
        EXPECT_EQ(axis.top, c.top) << c.velocity_ft;
        EXPECT_EQ(axis.step, c.step) << c.velocity_ft;
    }
}

TEST(FlightChartTest, VelocityAxisTopsAt200_500_1000Or2000FeetPerSecond) {
    EXPECT_EQ(velocity_axis(150).top, 200);
    EXPECT_EQ(velocity_axis(150).step, 50);
    EXPECT_EQ(velocity_axis(499).top, 500);
    EXPECT_EQ(velocity_axis(700).top, 1000);
    EXPECT_EQ(velocity_axis(700).step, 100);
    EXPECT_EQ(velocity_axis(2500).top, 2000);
    EXPECT_EQ(velocity_axis(2500).step, 500);

    PaintedPage page;
    set_flight(page.state, {{0, 0, 0, 5}, {1, 100, 2500, 0}}, 1.0);
    page.state.flight.results.max_velocity = 2500 / kFeetPerMetre;
    page.paint();
    const PageLayout l = page.layout();
    const Chart chart(l);
    EXPECT_EQ(velocity_ticks(page.surface, l).size(), 4u);
    ASSERT_NE(page.surface.find_text("2000.0"), nullptr);
    // The curve runs past the top of the chart.
    bool above = false;
    for (const RecordedCall& c : page.surface.of(SurfaceCall::line_to)) {
        if (c.pen == Pen::blue && c.y > chart.bottom + chart.height) above = true;
    }
    EXPECT_TRUE(above);

    page.state.flight.results.max_velocity = 700 / kFeetPerMetre;
    page.paint();
    EXPECT_EQ(velocity_ticks(page.surface, l).size(), 10u);
    EXPECT_NE(page.surface.find_text("1000.0"), nullptr);
}

TEST(FlightChartTest, TimeAxisCoversTheLastDelayAndGrowsWithTheFlight) {
    PaintedPage page;
    use_motor(page.state, 0, {0.1f, 0.8f}, {5, 0}, {3, 5, 7, -1});
    EXPECT_NEAR(planned_time_axis_span(display_inputs(page.state, RunState::idle)), 7.8, 1e-6);
    set_flight(page.state, {{0, 0, 0, 5}, {5, 100, 10, 0}}, 5.0);
    page.paint();
    EXPECT_EQ(page.state.session.display.time_axis_span, 8.0);
    EXPECT_NE(page.surface.find_text("8.0"), nullptr);
    EXPECT_TRUE(page.state.session.display.full_repaint_requested);  // the first flight paint

    page.state.session.display.full_repaint_requested = false;
    page.paint();
    EXPECT_FALSE(page.state.session.display.full_repaint_requested);

    page.state.flight.state.flight_time = 9.2;
    page.paint();
    EXPECT_EQ(page.state.session.display.time_axis_span, 10.0);
    EXPECT_TRUE(page.state.session.display.full_repaint_requested);
    page.state.session.display.full_repaint_requested = false;
    page.paint();
    EXPECT_FALSE(page.state.session.display.full_repaint_requested);

    // Ten ticks below the axis, one per second, none at its end.
    const PageLayout l = page.layout();
    const Chart chart(l);
    int ticks = 0;
    for (const RecordedCall& c : page.surface.of(SurfaceCall::line_to)) {
        if (c.y2 == chart.bottom && c.y == chart.bottom - l.Y(50) && c.x == c.x2) ++ticks;
    }
    EXPECT_EQ(ticks, 10);
}

TEST(FlightChartTest, UpperStagesLengthenTheTimeAxis) {
    PaintedPage page;
    page.state.document.rocket.stage_count = 3;
    use_motor(page.state, 0, {0.1f, 1.0f}, {5, 0});
    use_motor(page.state, 1, {0.1f, 2.0f}, {5, 0});
    use_motor(page.state, 2, {0.1f, 0.5f}, {5, 0}, {4, -1});
    EXPECT_NEAR(planned_time_axis_span(display_inputs(page.state, RunState::idle)),
                4 + 1.0 + (2.0 + 1.0) + (0.5 + 2.0), 1e-6);
}

TEST(FlightChartTest, AltitudeCurveIsRedWhilePoweredAndBlackWhileCoasting) {
    PaintedPage page;
    page.state.document.rocket.stage_count = 2;
    const std::vector<Sample> samples = {{0.0, 0, 0, 5},  {0.1, 10, 1, 5}, {0.2, 20, 2, 0},
                                         {0.3, 30, 3, 0}, {0.4, 40, 4, 6}, {0.5, 50, 5, 0},
                                         {0.6, 60, 6, 0}};
    set_flight(page.state, samples, 0.6);
    page.paint();
    const PageLayout l = page.layout();
    const Chart chart(l);
    const std::vector<RecordedCall> curve = display_fixture::curve_from(
        page.surface, chart.left, chart.bottom, Pen::red, static_cast<int>(samples.size()));
    ASSERT_EQ(curve.size(), samples.size());
    const double kx = chart.width / page.state.session.display.time_axis_span;
    const double ka = chart.height * 0.98 / 500;
    const Pen expected[] = {Pen::red,   Pen::red, Pen::red,  Pen::plain,
                            Pen::plain, Pen::red, Pen::plain};
    for (size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(curve[i].x, static_cast<int>(chart.left + kx * samples[i].time)) << i;
        EXPECT_EQ(curve[i].y, static_cast<int>(chart.bottom + samples[i].altitude_ft * ka)) << i;
        EXPECT_EQ(curve[i].pen, expected[i]) << i;
    }
}

TEST(FlightChartTest, MslReferenceLiftsTheCurveAxisAndMarkers) {
    PaintedPage page;
    page.state.document.settings.units.altitude_reference = 1;
    page.state.document.environment.base_altitude = 1000;
    set_flight(page.state, {{0, 0, 0, 5}, {1, 480, 0, 0}}, 1.0);
    page.state.flight.results.apogee_time = 1.0;
    page.state.flight.results.apogee_altitude_ft = 480;
    page.state.session.display.selected_index = 1;
    page.state.session.display.selected_time = 1.0;
    page.paint();
    const PageLayout l = page.layout();
    const Chart chart(l);
    const double offset = 1000 * kFeetPerMetre;
    const double ka = chart.height * 0.98 / 4000;  // (480 + 3280.84 + 499) / 500 → 4000
    EXPECT_NE(page.surface.find_text("4000.0"), nullptr);
    EXPECT_NE(page.surface.find_text("MSL"), nullptr);
    // The selected altitude readout in feet above sea level.
    EXPECT_NE(page.surface.find_text("3760.8"), nullptr);
    const std::vector<RecordedCall> curve =
        display_fixture::curve_from(page.surface, chart.left, chart.bottom, Pen::red, 2);
    ASSERT_EQ(curve.size(), 2u);
    EXPECT_EQ(curve[1].y, static_cast<int>(chart.bottom + (offset + 480) * ka));
    EXPECT_EQ(page.state.session.display.altitude_offset, 1000);
    // The apogee marker line reaches the lifted apogee.
    const int apogee_x = static_cast<int>(
        chart.left + 1.0 * chart.width / page.state.session.display.time_axis_span);
    bool marker = false;
    for (const RecordedCall& c : page.surface.of(SurfaceCall::line_to)) {
        if (c.x == apogee_x && c.x2 == apogee_x && c.y2 == chart.bottom + l.Y(25) &&
            c.y == static_cast<int>(chart.bottom + (offset + 480) * ka)) {
            marker = true;
        }
    }
    EXPECT_TRUE(marker);
}

TEST(FlightChartTest, SelectionFollowsTheNewestSampleWhileRunning) {
    PaintedPage page;
    set_flight(page.state, {{0, 0, 0, 5}, {0.1, 3, 30, 5}, {0.2, 9, 60, 5}}, 0.25);
    page.run_state = RunState::running;
    page.paint();
    EXPECT_EQ(page.state.session.display.selected_index, 2);
    EXPECT_EQ(page.state.session.display.selected_time, 0.25);
    const PageLayout l = page.layout();
    EXPECT_NE(page.surface.line_at(l.Y(3500) - l.Y(25)).find("time   0.200 sec"),
              std::string::npos);

    // Paused: a selection made by a click stays.
    page.run_state = RunState::paused;
    page.state.session.display.selected_index = 1;
    page.state.session.display.selected_time = 0.1;
    page.paint();
    EXPECT_EQ(page.state.session.display.selected_index, 1);
}

TEST(FlightChartTest, WithNoSelectionTheReadoutsShowNoValueAndTheMarkersUseSampleZero) {
    PaintedPage page;
    set_flight(page.state, {{0, 0, 12, 5}, {0.1, 3, 30, 5}}, 0.1);
    page.state.session.display.selected_index = -1;
    page.state.session.display.selected_time = 0;
    page.paint();
    // The caption alone, centred below the chart.
    const PageLayout l = page.layout();
    const Chart chart(l);
    const std::vector<RecordedCall> texts = page.surface.texts();
    const auto caption = std::find_if(texts.begin(), texts.end(), [&](const RecordedCall& c) {
        return c.text == "time" && c.y == chart.bottom - l.Y(25);
    });
    ASSERT_NE(caption, texts.end());
    EXPECT_EQ(caption->color, kBlue);
    EXPECT_EQ(caption->x,
              chart.left + chart.width / 2 - page.surface.text_extent("time").width / 2);
    EXPECT_EQ((caption + 1)->text, "");
    // Velocity readout of sample 0: 12 ft/s.
    EXPECT_NE(page.surface.find_text("12.0"), nullptr);
    // No altitude value beside "Alt": the next text is the linear suffix.
    EXPECT_EQ(display_fixture::text_after(page.surface, "Alt")->text, " ft.");
}

TEST(FlightChartTest, EventMarkersAndTheBestDelayLabel) {
    PaintedPage page;
    use_motor(page.state, 0, {0.1f, 0.8f}, {5, 0}, {3, 5, 7, -1});
    set_flight(page.state, {{0, 0, 0, 5}, {6, 100, 0, 0}}, 6.0);
    page.state.flight.results.burnout_time[0] = 0.8;
    page.state.flight.results.burnout_altitude_ft[0] = 40;
    page.state.flight.results.apogee_time = 4.0;
    page.state.flight.results.apogee_altitude_ft = 300;
    page.state.flight.results.delay_time = {3.8, 5.8, 0};
    page.state.flight.results.delay_altitude_ft = {280, 270, 0};
    page.paint();
    for (const char* label : {"bo", "apo"}) {
        const RecordedCall* text = page.surface.find_text(label);
        ASSERT_NE(text, nullptr) << label;
        EXPECT_EQ(text->color, kRed);
    }
    ASSERT_NE(page.surface.find_text("d3"), nullptr);
    EXPECT_EQ(page.surface.find_text("d3")->color, kGreen);
    ASSERT_NE(page.surface.find_text("d5"), nullptr);
    EXPECT_EQ(page.surface.find_text("d7"), nullptr);  // did not occur
    int green_lines = 0;
    for (const RecordedCall& c : page.surface.of(SurfaceCall::line_to)) {
        if (c.pen == Pen::green) ++green_lines;
    }
    EXPECT_EQ(green_lines, 2);
}

// The green texts drawn: the delay labels on the chart and the best delay in the panel.
std::vector<std::string> green_texts(const RecordingSurface& surface) {
    std::vector<std::string> texts;
    for (const RecordedCall& c : surface.texts()) {
        if (c.color == kGreen) texts.push_back(c.text);
    }
    return texts;
}

// The shipped catalogue's Klima C6 is sold with delays of 0, 3, 5 and 7 s and plugged
// ("0-3-5-7-P"). On the sustainer its flight has four delays: the plug adds no fifth "d0".
TEST(FlightChartTest, APlugInTheDelayListAddsNoDelay) {
    PaintedPage page;
    MessageLog log;
    ProgramCatalogues& catalogues = page.state.catalogues;
    ASSERT_TRUE(install_motor_read(
        catalogues.motors, read_motor_file(ALTIQ_BIN_DIR "/tova.eng", catalogues.vendors, log)));
    const int booster = find_motor(catalogues.motors, catalogues.vendors, "ES", "A8");
    const int c6 = find_motor(catalogues.motors, catalogues.vendors, "Klima", "C6");
    ASSERT_LT(c6, motor_count(catalogues.motors));
    Rocket& rocket = page.state.document.rocket;
    rocket.stage_count = 2;
    rocket.stages[0].core_motor = booster;
    rocket.stages[1] = rocket.stages[0];
    rocket.stages[1].core_motor = c6;
    page.fly();
    page.paint();

    const std::vector<std::string> chart_labels = {"d0", "d3", "d5", "d7"};
    std::vector<std::string> drawn;
    for (const RecordedCall& c : page.surface.texts()) {
        if (c.text.size() == 2 && c.text[0] == 'd' && c.color == kGreen) drawn.push_back(c.text);
    }
    EXPECT_EQ(drawn, chart_labels);
    for (const char* row : {"d0: ", "d3: ", "d5: ", "d7: "}) {
        EXPECT_NE(page.surface.find_text(row), nullptr) << row;
    }
    EXPECT_EQ(page.state.flight.results.delay_time[4], 0);
    // The report's ejection table: one row per delay.
    const std::string summary = flight_summary_text(page.state.report_inputs());
    std::vector<std::string> rows;
    for (std::size_t at = summary.find(" sec delay"); at != std::string::npos;
         at = summary.find(" sec delay", at + 1)) {
        rows.push_back(summary.substr(at - 2, 2));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{" 0", " 3", " 5", " 7"}));
}

// A motor without an ejection charge ("P" alone): its flight ends at burnout, marked "P".
TEST(FlightChartTest, APluggedMotorIsMarkedWhereItsFlightEnds) {
    PaintedPage page;
    const int motor = use_motor(page.state, 0, {0.1f, 0.8f}, {5, 0}, {0, -1});
    page.state.catalogues.motors.motors[static_cast<size_t>(motor)].plugged = true;
    set_flight(page.state, {{0, 0, 0, 5}, {0.8, 40, 80, 0}}, 0.8);
    page.state.flight.results.burnout_time[0] = 0.8;
    page.state.flight.results.burnout_altitude_ft[0] = 40;
    page.state.flight.results.delay_time[0] = 0.8;
    page.state.flight.results.delay_altitude_ft[0] = 40;
    page.state.flight.results.delay_velocity_ft[0] = 80;
    page.paint();
    EXPECT_EQ(green_texts(page.surface), (std::vector<std::string>{"P: ", "P"}));
    EXPECT_EQ(page.surface.find_text("d0"), nullptr);
    EXPECT_EQ(page.surface.find_text("d0: "), nullptr);
}

TEST(MotorChartTest, ShowsTheCurrentMotorAndMarksTheMomentOfItsBurn) {
    PaintedPage page;
    page.fly();
    page.state.flight.state.flight_time = 0.2;  // inside the A8's 0.45 s burn
    page.state.flight.state.current_stage = 0;
    page.paint();
    const PageLayout l = page.layout();
    const int left = l.X(7000);
    const int bottom = l.Y(550);
    const RecordedCall* title = page.surface.find_text("ES  A8 (18mm)");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->color, kBlue);
    EXPECT_EQ(title->x, left + l.X(2000) / 2 - page.surface.text_extent(title->text).width / 2);
    EXPECT_NE(page.surface.find_text("0.450"), nullptr);
    const double kx = l.X(2000) / page.state.catalogues.motors.motors[0].burn_time;
    const int x = static_cast<int>(left + 0.2 * kx);
    bool marker = false;
    for (const RecordedCall& c : page.surface.of(SurfaceCall::line_to)) {
        if (c.pen == Pen::blue && c.x == x && c.x2 == x && c.y2 == bottom &&
            c.y == bottom + l.Y(1000)) {
            marker = true;
        }
    }
    EXPECT_TRUE(marker);
}

TEST(DragChartTest, SpansFiveHundredOrAThousandMetresPerSecondWithMachLines) {
    PaintedPage page;
    page.state.document.settings.units.velocity = 1;
    page.state.flight.state.speed_of_sound = 340;
    page.state.flight.results.max_velocity = 600;
    page.paint();
    EXPECT_NE(page.surface.find_text("1000"), nullptr);
    EXPECT_NE(page.surface.find_text("mach1"), nullptr);
    EXPECT_NE(page.surface.find_text("mach2"), nullptr);
    const PageLayout l = page.layout();
    const Chart chart(l);
    EXPECT_EQ(page.surface.find_text("mach1")->color, kRed);
    EXPECT_EQ(page.surface.find_text("mach1")->y, chart.bottom + chart.height + l.Y(250) - l.Y(25));

    page.state.flight.results.max_velocity = 0;
    page.paint();
    EXPECT_NE(page.surface.find_text("500"), nullptr);
    EXPECT_EQ(page.surface.find_text("mach2"), nullptr);
    // Twenty-one ticks on the drag axis, the long ones at 0, 1 and 2.
    int long_ticks = 0;
    int short_ticks = 0;
    for (const RecordedCall& c : page.surface.of(SurfaceCall::line_to)) {
        if (c.x2 != chart.left || c.y != c.y2) continue;
        if (c.x == chart.left - 2 * l.X(50)) ++long_ticks;
        if (c.x == chart.left - l.X(50)) ++short_ticks;
    }
    EXPECT_EQ(long_ticks, 3);
    EXPECT_EQ(short_ticks, 18);
}

// The text drawn with this content and colour; nullptr when there is none.
const RecordedCall* text_in(const RecordingSurface& surface, std::string_view text, Rgb color,
                            int y) {
    for (const RecordedCall& c : surface.calls) {
        if (c.call == SurfaceCall::text_out && c.text == text && c.color == color && c.y == y) {
            return &c;
        }
    }
    return nullptr;
}

TEST(MotorChartTest, LabelsSitAroundTheBoxInTheThrustUnit) {
    PaintedPage page;
    page.state.document.settings.units.thrust = 1;  // pounds
    const int index = use_motor(page.state, 0, {0.1f, 0.5f, 1.0f}, {10, 20, 0});
    page.state.catalogues.motors.motors[static_cast<size_t>(index)].average_thrust = 12.5;
    page.paint();
    const PageLayout l = page.layout();
    const RecordingSurface& s = page.surface;
    const int left = l.X(7000);
    const int bottom = l.Y(550);
    const int width = l.X(2000);
    const int height = l.Y(1000);
    auto right_end = [&](const RecordedCall* c) { return c->x + s.text_extent(c->text).width; };

    const RecordedCall* time = text_in(s, "time", kBlue, bottom - l.Y(25));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->x, left + width / 2 - l.X(250));
    const RecordedCall* zero_time = text_in(s, "0", kBlack, bottom - l.Y(25));
    ASSERT_NE(zero_time, nullptr);
    EXPECT_EQ(zero_time->x, left - l.X(25));
    const RecordedCall* burn = text_in(s, "1.000", kBlack, bottom - l.Y(25));
    ASSERT_NE(burn, nullptr);
    EXPECT_EQ(right_end(burn), left + width + l.X(125));
    const RecordedCall* thrust = text_in(s, "Thrust", kBlue, bottom + height / 2 + l.Y(250));
    ASSERT_NE(thrust, nullptr);
    EXPECT_EQ(right_end(thrust), left - l.X(125));
    const RecordedCall* suffix = text_in(s, " lb.", kBlack, bottom + height / 2);
    ASSERT_NE(suffix, nullptr);
    EXPECT_EQ(right_end(suffix), left - l.X(125));
    const RecordedCall* zero_thrust = text_in(s, "0", kBlack, bottom + l.Y(125));
    ASSERT_NE(zero_thrust, nullptr);
    EXPECT_EQ(zero_thrust->x, left - l.X(250));
    // 20 N ÷ 4.4482 = 4.496 lb.
    const RecordedCall* peak = text_in(s, "4.5", kBlack, bottom + height + l.Y(125));
    ASSERT_NE(peak, nullptr);
    EXPECT_EQ(right_end(peak), left - l.X(125));
    // 5 N·s and 12.5 N in pounds.
    const RecordedCall* totals = text_in(s, "TI = 1.1, Tavg = 2.8", kBlack, bottom - l.Y(250));
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(right_end(totals), left + width);

    // The curve from the box's corner, scaled to the burn time and 98 % of the box to the peak.
    const double kx = width / 1.0;
    const double ky = height * 0.98 / 20;
    std::vector<RecordedCall> curve;
    for (const RecordedCall& c : s.of(SurfaceCall::line_to)) {
        if (c.pen == Pen::red && c.x >= left && c.x <= left + width && c.y >= bottom &&
            c.y <= bottom + height) {
            curve.push_back(c);
        }
    }
    ASSERT_GE(curve.size(), 3u);
    EXPECT_EQ(curve[0].x2, left);
    EXPECT_EQ(curve[0].y2, bottom);
    EXPECT_EQ(curve[0].x, static_cast<int>(left + 0.1f * kx));
    EXPECT_EQ(curve[0].y, static_cast<int>(bottom + 10 * ky));
    EXPECT_EQ(curve[1].y, static_cast<int>(bottom + 20 * ky));
    EXPECT_EQ(curve[2].x, left + width);
    EXPECT_EQ(curve[2].y, bottom);
}

TEST(FlightChartTest, SelectionSquaresMarkTheSelectedAltitudeAndSpeed) {
    PaintedPage page;
    set_flight(page.state, {{0, 0, 12, 5}, {0.5, 150, -80, 0}}, 0.5);
    page.state.session.display.selected_index = 1;
    page.state.session.display.selected_time = 0.5;
    page.paint();
    const PageLayout l = page.layout();
    const Chart chart(l);
    const double kx = chart.width / page.state.session.display.time_axis_span;
    const double ka = chart.height * 0.98 / 500;
    const double kv = chart.height * 0.98 / 200;
    const int half = l.Y(50);
    auto squares = [&](Pen pen) {
        std::vector<RecordedCall> found;
        for (const RecordedCall& c : page.surface.of(SurfaceCall::rectangle)) {
            if (c.pen == pen && c.x2 - c.x == 2 * half && c.y - c.y2 == 2 * half) {
                found.push_back(c);
            }
        }
        return found;
    };
    const int x = static_cast<int>(chart.left + 0.5 * kx);
    std::vector<RecordedCall> red = squares(Pen::red);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0].x, x - half);
    EXPECT_EQ(red[0].y, static_cast<int>(chart.bottom + 150 * ka) + half);
    std::vector<RecordedCall> blue = squares(Pen::blue);
    ASSERT_EQ(blue.size(), 1u);  // the magnitude of the descent speed
    EXPECT_EQ(blue[0].y, static_cast<int>(80 * kv + chart.bottom) + half);
    // Readouts: the signed speed, the altitude, the time centred as a whole.
    EXPECT_NE(page.surface.find_text("-80.0"), nullptr);
    EXPECT_NE(page.surface.find_text("150.0"), nullptr);
    const std::vector<RecordedCall> texts = page.surface.texts();
    const auto at = std::find_if(texts.begin(), texts.end(), [&](const RecordedCall& c) {
        return c.text == "time" && c.y == chart.bottom - l.Y(25);
    });
    ASSERT_NE(at, texts.end());
    EXPECT_EQ(at->x, chart.left + chart.width / 2 -
                         page.surface.text_extent("time   0.500 sec").width / 2);
    EXPECT_EQ((at + 1)->text, "   0.500 sec");

    // No selection: the squares stand at the selected time over sample 0.
    page.state.session.display.selected_index = -1;
    page.state.session.display.selected_time = 0.25;
    page.paint();
    red = squares(Pen::red);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0].x, static_cast<int>(chart.left + 0.25 * kx) - half);
    EXPECT_EQ(red[0].y, chart.bottom + half);
    blue = squares(Pen::blue);
    ASSERT_EQ(blue.size(), 1u);
    EXPECT_EQ(blue[0].y, static_cast<int>(12 * kv + chart.bottom) + half);
}

}  // namespace
}  // namespace altiq
