// The page's texts keep clear of each other: the chart's event and delay labels, its axis labels,
// the delay panel against the motor chart's title and a long rocket name against the chart, on
// flights whose labels would otherwise fall on top of each other.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "display/page_parts.h"
#include "display_fixture.h"

namespace altiq {
namespace {

using display_fixture::PaintedPage;
using display_fixture::set_flight;
using display_fixture::use_motor;

struct TextBox {
    std::string text;
    int left, bottom, right, top;
    bool watched;
};

// Every drawn text as the surface measures it (y grows upward: a text hangs below its y). The
// watched ones are the labels placed around other texts: the rocket's name (the page's first
// text) and the chart's red and green event and delay labels.
std::vector<TextBox> text_boxes(const RecordingSurface& surface) {
    std::vector<TextBox> boxes;
    for (const RecordedCall& c : surface.texts()) {
        if (c.text.empty()) continue;
        const TextExtent size = surface.text_extent(c.text);
        const bool watched = boxes.empty() || c.color == kRed || c.color == kGreen;
        boxes.push_back({c.text, c.x, c.y - size.height, c.x + size.width, c.y, watched});
    }
    return boxes;
}

// The pairs of texts, one of them watched, whose boxes overlap, as "a / b".
std::vector<std::string> overlapping_texts(const RecordingSurface& surface) {
    const std::vector<TextBox> boxes = text_boxes(surface);
    std::vector<std::string> pairs;
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const TextBox& a = boxes[i];
            const TextBox& b = boxes[j];
            if (!a.watched && !b.watched) continue;
            if (a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top) {
                pairs.push_back(a.text + " / " + b.text);
            }
        }
    }
    return pairs;
}

// A finished flight made by hand: burnout at 0.8 s, apogee, the delays of `delays` running out
// at `delay_times` (s), the flight's end at `end` s.
void hand_flight(PaintedPage& page, std::vector<int> delays, std::vector<double> delay_times,
                 double apogee_time, double end) {
    delays.push_back(-1);
    use_motor(page.state, 0, {0.1f, 0.8f}, {5, 0}, delays);
    set_flight(page.state,
               {{0, 0, 0, 5}, {0.8, 40, 80, 0}, {apogee_time, 300, 0, 0}, {end, 280, 20, 0}}, end);
    FlightResults& r = page.state.flight.results;
    r.burnout_time[0] = 0.8;
    r.burnout_altitude_ft[0] = 40;
    r.apogee_time = apogee_time;
    r.apogee_altitude_ft = 300;
    for (size_t i = 0; i < delay_times.size(); ++i) {
        r.delay_time[i] = delay_times[i];
        r.delay_altitude_ft[i] = 290;
        r.delay_velocity_ft[i] = -10 - static_cast<double>(i);
    }
    page.state.session.display.selected_time = end;
    page.state.session.display.selected_index = page.state.flight.history.count - 1;
}

TEST(PageLabelsTest, NoLabelOverlapsAnotherText) {
    struct Case {
        const char* name;
        std::function<void(PaintedPage&)> make;
    };
    const Case cases[] = {
        {"the default flight", [](PaintedPage& p) { p.fly(); }},
        {"apogee where the flight ends",
         [](PaintedPage& p) { hand_flight(p, {0}, {0.8}, 6.0, 6.0); }},
        {"burnout next to apogee", [](PaintedPage& p) { hand_flight(p, {3}, {3.8}, 0.85, 3.8); }},
        {"seven delays at one moment",
         [](PaintedPage& p) {
             hand_flight(p, {16, 15, 14, 13, 12, 11, 10, 9},
                         {16.8, 16.8, 16.8, 16.8, 16.8, 16.8, 16.8}, 5.0, 16.8);
         }},
        {"delays a second apart",
         [](PaintedPage& p) {
             hand_flight(p, {3, 4, 5, 6}, {3.8, 4.8, 5.8, 6.8}, 4.0, 30.0);
         }},
        {"a long rocket name",
         [](PaintedPage& p) {
             p.fly();
             p.state.document.rocket.name = "Estes Alpha III with a much longer name than fits";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaintedPage page;
        c.make(page);
        page.paint();
        EXPECT_EQ(overlapping_texts(page.surface), std::vector<std::string>{});
    }
}

// Of delays that run out together one label stands above the chart, the next just inside it and
// the rest are left out; each label stays within the chart's span.
TEST(PageLabelsTest, DelayLabelsThatWouldTouchTakeTheSecondRowOrAreLeftOut) {
    PaintedPage page;
    hand_flight(page, {7, 8, 9}, {7.8, 7.8, 7.8}, 5.0, 7.8);
    page.paint();
    const PageLayout l = page.layout();
    const int left = l.X(4000);
    const int right = left + l.X(5000);
    const int top = l.Y(3500) + l.Y(2500);
    std::vector<RecordedCall> labels;
    for (const RecordedCall& c : page.surface.texts()) {
        if (c.color == kGreen && c.text.size() == 2 && c.text[0] == 'd') labels.push_back(c);
    }
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "d7");
    EXPECT_EQ(labels[0].y, top + l.Y(250));
    EXPECT_EQ(labels[1].text, "d8");
    EXPECT_EQ(labels[1].y, top - l.Y(25));
    for (const RecordedCall& label : labels) {
        EXPECT_GE(label.x, left);
        EXPECT_LE(label.x + page.surface.text_extent(label.text).width, right);
    }
}

// An event label that would run past the chart's right edge stands left of its line.
TEST(PageLabelsTest, AnApogeeAtTheChartsEndIsLabelledLeftOfItsLine) {
    PaintedPage page;
    hand_flight(page, {0}, {0.8}, 6.0, 6.0);
    page.paint();
    const PageLayout l = page.layout();
    const double span = page.state.session.display.time_axis_span;
    ASSERT_LT(span, 6.5);  // the apogee is within the last 0.5 inch of the chart
    const int apogee_x = static_cast<int>(l.X(4000) + 6.0 * (l.X(5000) / span));
    const RecordedCall* apo = page.surface.find_text("apo");
    ASSERT_NE(apo, nullptr);
    EXPECT_EQ(apo->x, apogee_x - l.X(25) - page.surface.text_extent("apo").width);
    const RecordedCall* bo = page.surface.find_text("bo");
    ASSERT_NE(bo, nullptr);
    EXPECT_GT(bo->x, l.X(4000));  // right of its own line, as before
}

// Eight delays do not fit between the chart and the motor chart's title: the panel lists three
// around the best one and counts the rest; the box ends above the title.
TEST(PageLabelsTest, ADelayPanelTooLongForThePageCountsTheDelaysItLeavesOut) {
    PaintedPage page;
    hand_flight(page, {2, 3, 4, 5, 6, 7, 8, 9}, {2.8, 3.8, 4.8, 5.8, 6.8, 7.8, 8.8}, 5.0, 9.0);
    page.state.flight.results.delay_velocity_ft = {-30, -20, -10, 1, 10, 20, 30};  // best: d5
    page.paint();
    const PageLayout l = page.layout();
    const int base = l.Y(3500) - l.Y(500);
    const int line = l.Y(250);
    EXPECT_EQ(page.surface.line_at(base, l.X(7000)), "d4: -10.0 ft/sec");
    EXPECT_EQ(page.surface.line_at(base - line, l.X(7000)), "d5: 1.0 ft/sec");
    EXPECT_EQ(page.surface.find_text("d5: ")->color, kGreen);
    EXPECT_EQ(page.surface.line_at(base - 2 * line, l.X(7000)), "d6: 10.0 ft/sec");
    EXPECT_EQ(page.surface.line_at(base - 3 * line, l.X(7000)), "\u2026 5 more");
    EXPECT_EQ(page.surface.find_text("d2: "), nullptr);
    const RecordedCall* title = page.surface.find_text("T  M1 (24mm)");
    ASSERT_NE(title, nullptr);
    const DeviceRect box = page.state.session.display.rects.delay_panel_rect;
    const DevicePoint title_top = page.surface.logical_to_device({title->x, title->y});
    EXPECT_LE(box.bottom, title_top.y);
}

TEST(PageLabelsTest, ALongRocketNameEndsWithAnEllipsisInsideItsBox) {
    PaintedPage page;
    page.state.document.rocket.name = "Estes Alpha III with a much longer name than fits";
    page.paint();
    const PageLayout l = page.layout();
    const std::vector<RecordedCall> texts = page.surface.texts();
    ASSERT_FALSE(texts.empty());
    const RecordedCall& name = texts.front();
    EXPECT_TRUE(name.text.starts_with("Estes Alpha III with")) << name.text;
    EXPECT_TRUE(name.text.ends_with("\u2026")) << name.text;
    const int box_right = l.X(150) + l.X(2850);
    EXPECT_LE(name.x + page.surface.text_extent(name.text).width, box_right - l.X(125));
    EXPECT_GT(name.x + page.surface.text_extent(name.text).width + page.surface.char_width,
              box_right - l.X(125));
    // A name that fits stays whole.
    page.state.document.rocket.name = "Estes Alpha III";
    page.paint();
    EXPECT_EQ(page.surface.texts().front().text, "Estes Alpha III");
}

}  // namespace
}  // namespace altiq
