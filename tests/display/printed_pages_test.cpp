// The printed job on the recording surface: a landscape printable area of 3150 × 2400 pixels at
// 300 pixels per inch, so the layout is 3000 × 2100 (half an inch off the right, an inch off the
// top) on the 2850 × 1875 design page: X(n) = 3000n / 2850, Y(n) = 2100n / 1875, truncated.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "common/program_title.h"
#include "display_fixture.h"

namespace altiq {
namespace {

using display_fixture::PaintedPage;

int X(int n) {
    return 3000 * n / 2850;
}
int Y(int n) {
    return 2100 * n / 1875;
}

// Page 2 puts the extra data area at ax = X(9250): its charts start at X(10250) - X(9250), and
// the summary column X(5000) + X(1000) right of that, from the timeline's upper row down.
const int kAreaLeft = X(10250) - X(9250);
const int kSummaryX = kAreaLeft + X(5000) + X(1000);
const int kTimelineTop =
    Y(550) + Y(1000) + 3 * Y(125) + Y(1000) + Y(125) + Y(500) + Y(125) + Y(250);

struct PrintedJob : PaintedPage {
    PrintedJob() {
        surface.caps = {.horz_res = 3150,
                        .vert_res = 2400,
                        .logpixels_x = 300,
                        .logpixels_y = 300,
                        .horz_size = 267,
                        .vert_size = 203};
        target = {.to_screen = false, .sx = 0, .sy = 0, .client_width = 0, .client_height = 0};
    }

    // Index of the first call after the n-th begin_page (1-based); calls.size() when none.
    size_t page_start(int n) const {
        int seen = 0;
        for (size_t i = 0; i < surface.calls.size(); ++i) {
            if (surface.calls[i].call == SurfaceCall::begin_page && ++seen == n) return i + 1;
        }
        return surface.calls.size();
    }

    // The texts of page n drawn at height y from x onward, joined in drawing order.
    std::string line(int n, int x, int y) const {
        std::string out;
        for (size_t i = page_start(n); i < surface.calls.size(); ++i) {
            const RecordedCall& c = surface.calls[i];
            if (c.call == SurfaceCall::end_page) break;
            if (c.call == SurfaceCall::text_out && c.y == y && c.x >= x) out += c.text;
        }
        return out;
    }

    // The summary column of page 2, line by line.
    std::vector<std::string> summary(int lines = 9) const {
        std::vector<std::string> out;
        for (int i = 0; i < lines; ++i)
            out.push_back(line(2, kSummaryX, kTimelineTop - i * Y(250)));
        return out;
    }

    std::vector<SurfaceCall> document_calls() const {
        std::vector<SurfaceCall> out;
        for (const RecordedCall& c : surface.calls) {
            if (c.call == SurfaceCall::begin_document || c.call == SurfaceCall::begin_page ||
                c.call == SurfaceCall::end_page || c.call == SurfaceCall::end_document) {
                out.push_back(c.call);
            }
        }
        return out;
    }

    // A finished flight set by hand, so that every summary figure is known.
    void set_results() {
        state.document.rocket.name = "Summary Test";
        state.document.rocket.impulse_class_text = "2.3 Ns, 92% A";
        state.flight.state.flight_time = 5.4512;
        state.flight.state.current_stage = 0;
        state.flight.results.apogee_time = 4.024;
        state.flight.results.apogee_altitude_ft = 256.04;
        state.document.environment.model = 0;
        state.document.environment.base_altitude = 100;
        state.document.environment.sea_level_temperature = 15;
        state.document.environment.sea_level_pressure = 1013.25f;
    }
};

TEST(PrintedPagesTest, AJobIsOneNamedDocumentOfTheChosenPages) {
    PrintedJob job;
    job.paint();
    using C = SurfaceCall;
    EXPECT_EQ(job.document_calls(), (std::vector<C>{C::begin_document, C::begin_page, C::end_page,
                                                    C::begin_page, C::end_page, C::end_document}));
    EXPECT_EQ(job.surface.of(C::begin_document).front().text, "Altiq1");
    EXPECT_EQ(job.state.session.display.printing, 0);
    EXPECT_EQ(job.state.session.display.print_job_count, 1);

    job.state.document.settings.print_page1 = 0;
    job.paint();
    EXPECT_EQ(job.surface.of(C::begin_document).front().text, "Altiq2");
    EXPECT_EQ(job.document_calls(),
              (std::vector<C>{C::begin_document, C::begin_page, C::end_page, C::end_document}));
    // The one page printed is the extra data page.
    EXPECT_NE(job.surface.find_text("Motor Burn Timing"), nullptr);
    EXPECT_EQ(job.surface.find_text("Environment"), nullptr);
}

TEST(PrintedPagesTest, BothPagesCarryTheTwoTitleLinesCentredOverTheChartSpan) {
    PrintedJob job;
    job.state.document.settings.motor_file = "/usr/share/altiq/tova.eng";
    job.paint();
    const int span = X(4000) + X(5000) + X(250);
    const int top = Y(3500) + Y(2500) + Y(250) + Y(500);
    const int width = job.surface.char_width;
    for (int page = 1; page <= 2; ++page) {
        EXPECT_EQ(job.line(page, (span - 26 * width) / 2, top), kWindowTitle) << page;
        EXPECT_EQ(job.line(page, (span - 25 * width) / 2, top - Y(250)),
                  "/usr/share/altiq/tova.eng")
            << page;
    }
    EXPECT_EQ(job.surface.find_text(kWindowTitle)->color, kBlack);
}

TEST(PrintedPagesTest, TheSummaryColumnListsTheFlightAndTheAir) {
    PrintedJob job;
    job.set_results();
    job.paint();
    EXPECT_EQ(job.summary(),
              (std::vector<std::string>{"Summary Test", "time: 5.451 sec", "stage: 1",
                                        "rocket TI: 2.3 Ns, 92% A", "max altitude: 256.0 ft. AGL",
                                        "Altiq: ICAO standard day:", "base alt: 328.1 ft.",
                                        "temp: 59.0 °F", "press: 29.92 in.Hg"}));
    // The air's values are blue, their labels black.
    const RecordedCall* base = job.surface.find_text("328.1");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->color, kBlue);
    EXPECT_EQ(job.surface.find_text("base alt: ")->color, kBlack);
}

TEST(PrintedPagesTest, ALongRocketNameEndsWithAnEllipsisAtThePagesRightEdge) {
    PrintedJob job;
    job.set_results();
    job.state.document.rocket.name = "Summary Test of a rocket whose name runs far past the page";
    job.paint();
    const std::string name = job.summary(1)[0];
    EXPECT_TRUE(name.starts_with("Summary Test of a")) << name;
    EXPECT_TRUE(name.ends_with("\u2026")) << name;
    EXPECT_LE(kSummaryX + job.surface.text_extent(name).width, X(9500));
}

TEST(PrintedPagesTest, TheSummaryAltitudeIncludesTheBaseAltitudeAboveSeaLevel) {
    PrintedJob job;
    job.set_results();
    job.state.document.settings.units.altitude_reference = 1;
    job.state.document.settings.units.linear = 1;
    job.paint();
    // 256.04 ft is 78.04 m above a site 100 m above sea level.
    EXPECT_EQ(job.summary()[4], "max altitude: 178.0 m. MSL");
}

TEST(PrintedPagesTest, TheSummaryModelLineFollowsTheAtmosphereAndTheMethod) {
    const std::vector<std::tuple<int, int, std::string>> cases = {
        {0, 0, "Altiq: ICAO standard day:"},
        {0, 1, "Altiq: ICAO standard day:"},
        {1, 2, "Altiq: hot day:"},
        {2, 0, "Altiq: cold day:"},
        {7, 1, "Altiq: cold day:"},
        {-1, 0, "Altiq: cold day:"},
        {3, 0, "original TOVA model"},
        {3, 1, "Korvalin model"},
        {3, 2, ""},
    };
    for (const auto& [model, method, text] : cases) {
        PrintedJob job;
        job.set_results();
        job.state.document.environment.model = model;
        job.state.document.settings.calc_method = method;
        job.paint();
        const std::vector<std::string> lines = job.summary();
        EXPECT_EQ(lines[5], text) << model << " " << method;
        // The pressure line only for the three standard-day models (and below).
        EXPECT_EQ(lines[8].empty(), model >= 3) << model << " " << method;
    }
}

TEST(PrintedPagesTest, PageOneSetsTheWeightFurtherRightAndPrintsNoMouseHints) {
    PrintedJob job;
    job.fly();
    job.paint();
    const RecordedCall* weight = job.surface.find_text("wt: ");
    ASSERT_NE(weight, nullptr);
    EXPECT_EQ(weight->x, X(150) + 1500);
    EXPECT_EQ(job.surface.find_text("Left Mouse - Select"), nullptr);
    EXPECT_EQ(job.surface.find_text("More Data ==>"), nullptr);
    EXPECT_EQ(job.surface.find_text("Right Mouse - Step"), nullptr);

    job.run_state = RunState::paused;
    job.paint();
    for (const char* hint : {"Left Mouse - Select", "Right Mouse - Step"}) {
        const RecordedCall* text = job.surface.find_text(hint);
        ASSERT_NE(text, nullptr) << hint;
        EXPECT_EQ(text->color, kYellow) << hint;
    }
    EXPECT_EQ(job.surface.find_text("More Data ==>"), nullptr);
}

TEST(PrintedPagesTest, PageTwoAloneKeepsTheColouredPensAndTransparentText) {
    PrintedJob job;
    job.fly();
    job.state.document.settings.print_page1 = 0;
    job.paint();
    bool red = false;
    bool blue = false;
    for (const RecordedCall& c : job.surface.of(SurfaceCall::line_to)) {
        red = red || c.pen == Pen::red;
        blue = blue || c.pen == Pen::blue;
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
    for (const RecordedCall& c : job.surface.texts()) EXPECT_TRUE(c.transparent) << c.text;
    // Nothing of the printer's paint goes into the window's rectangles.
    EXPECT_EQ(job.state.session.display.rects.chart_rect, DeviceRect{});
    display_fixture::expect_sane_coordinates(job.surface);
}

TEST(PrintedPagesTest, PrintingBeforeAFlightShowsTheDragChartAndTheEmptyFrames) {
    PrintedJob job;
    job.paint();
    EXPECT_NE(job.surface.find_text(" CD"), nullptr);
    EXPECT_NE(job.surface.find_text("Cdrag"), nullptr);
    EXPECT_EQ(job.line(2, kSummaryX, kTimelineTop - Y(250)), "time: 0.000 sec");
}

}  // namespace
}  // namespace altiq
