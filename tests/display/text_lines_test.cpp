#include "display/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/recording_surface.h"

namespace altiq {
namespace {

struct Piece {
    int x;
    std::string text;
    Rgb color;
};

std::vector<Piece> pieces(const RecordingSurface& surface) {
    std::vector<Piece> out;
    for (const RecordedCall& c : surface.texts()) out.push_back({c.x, c.text, c.color});
    return out;
}

TEST(TextLinesTest, ValueLineDrawsLabelValueAndSuffixOneAfterAnother) {
    RecordingSurface surface;
    surface.char_width = 10;
    const int next = draw_value_line(surface, 100, 500, -175, 3, "wt: ", 1.5, " oz.");
    EXPECT_EQ(next, 325);
    const std::vector<Piece> drawn = pieces(surface);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].x, 100);
    EXPECT_EQ(drawn[0].text, "wt: ");
    EXPECT_EQ(drawn[0].color, kBlack);
    EXPECT_EQ(drawn[1].x, 140);
    EXPECT_EQ(drawn[1].text, "1.500");
    EXPECT_EQ(drawn[1].color, kBlue);
    EXPECT_EQ(drawn[2].x, 190);
    EXPECT_EQ(drawn[2].text, " oz.");
    EXPECT_EQ(drawn[2].color, kBlack);
    for (const RecordedCall& c : surface.texts()) EXPECT_EQ(c.y, 500);
    EXPECT_EQ(surface.text_align(), TextAlign::top_left);
    EXPECT_EQ(surface.text_color(), kBlack);
}

TEST(TextLinesTest, EachOperationColoursItsPieces) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, Rgb>> expected;
        void (*draw)(Surface&);
    };
    const Case cases[] = {
        {"highlighted",
         {{"d5: ", kGreen}, {"-3.2", kBlue}, {" ft/sec", kBlack}},
         [](Surface& s) { draw_value_line_highlighted(s, 0, 0, -1, 1, "d5: ", -3.24, " ft/sec"); }},
        {"two suffixes",
         {{"max altitude: ", kBlack}, {"480.0", kBlue}, {" ft.", kBlack}, {" AGL", kBlack}},
         [](Surface& s) {
             draw_value_line_two_suffixes(s, 0, 0, -1, 1, "max altitude: ", 480, " ft.", " AGL");
         }},
        {"pair",
         {{"max velocity: ", kBlack},
          {"400.1", kBlue},
          {" ft/sec", kBlack},
          {", Mach ", kBlack},
          {"0.36", kBlue},
          {"", kBlack}},
         [](Surface& s) {
             draw_value_pair_line(s, 0, 0, -1, 1, "max velocity: ", 400.06, " ft/sec", ", Mach ",
                                  0.357, "");
         }},
        {"parentheses",
         {{"launch rod vel: ", kBlack},
          {"41.3", kBlue},
          {" ft/sec", kBlack},
          {" (3.0  ft.)", kBlue}},
         [](Surface& s) {
             draw_value_paren_line(s, 0, 0, -1, 1, "launch rod vel: ", 41.27, " ft/sec", 3.0,
                                   " ft.");
         }},
        {"integer",
         {{"number of motors: ", kBlack}, {"6", kBlue}, {"", kBlack}},
         [](Surface& s) { draw_int_line(s, 0, 0, -1, "number of motors: ", 6, ""); }},
        {"text",
         {{"motor type: ", kBlack}, {"(complex)", kBlue}, {"", kBlack}},
         [](Surface& s) { draw_text_line(s, 0, 0, -1, "motor type: ", "(complex)", ""); }},
        {"caption",
         {{"time", kBlue}, {"   1.250 sec", kBlack}, {"", kBlack}},
         [](Surface& s) { draw_caption_line(s, 0, 0, -1, "time", "   1.250 sec", ""); }},
    };
    for (const Case& c : cases) {
        RecordingSurface surface;
        c.draw(surface);
        const std::vector<Piece> drawn = pieces(surface);
        ASSERT_EQ(drawn.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].text, c.expected[i].first) << c.name;
            EXPECT_EQ(drawn[i].color, c.expected[i].second) << c.name << " " << drawn[i].text;
        }
        EXPECT_EQ(surface.text_color(), kBlack) << c.name;
        EXPECT_EQ(surface.text_align(), TextAlign::top_left) << c.name;
    }
}

TEST(TextLinesTest, AlignedTextStartsCentresOrEndsAtX) {
    RecordingSurface surface;
    surface.char_width = 101;
    draw_text_aligned(surface, 1, 1000, 70, 0, 0, 255, "A");
    draw_text_aligned(surface, 0, 1000, 70, 0, 0, 255, "A");
    draw_text_aligned(surface, 2, 1000, 70, 0, 0, 255, "A");
    draw_text_aligned(surface, 7, 1000, 70, 255, 0, 0, "A", "B", "C");
    const std::vector<RecordedCall> drawn = surface.texts();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].x, 950);
    EXPECT_EQ(drawn[1].x, 1000);
    EXPECT_EQ(drawn[2].x, 899);
    EXPECT_EQ(drawn[3].x, 1000 - 303);
    EXPECT_EQ(drawn[3].text, "ABC");
    EXPECT_EQ(drawn[3].color, kRed);
    EXPECT_EQ(drawn[0].y, 70);
    // The colour stays as set.
    EXPECT_EQ(surface.text_color(), kRed);
}

TEST(TextLinesTest, AlignedTextKeepsAtMost95Characters) {
    RecordingSurface surface;
    draw_text_aligned(surface, 0, 0, 0, kBlack, std::string(60, 'a'), std::string(60, 'b'));
    EXPECT_EQ(surface.texts().at(0).text.size(), 95u);
    // Characters are counted, not bytes: the degree sign is one of the 95.
    surface.clear();
    draw_text_aligned(surface, 0, 0, 0, kBlack, std::string(94, 'a'), "°C");
    EXPECT_EQ(surface.texts().at(0).text, std::string(94, 'a') + "°");
    surface.clear();
    draw_text_aligned(surface, 0, 0, 0, kBlack, std::string(90, 'a'), " m/sec²", "x");
    EXPECT_EQ(surface.texts().at(0).text, std::string(90, 'a') + " m/se");
}

}  // namespace
}  // namespace altiq
