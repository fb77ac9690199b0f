// The extra data area on the recording surface: its charts, stage sections, MOTORS heading and
// timeline at the 620 × 420 layout of a 96 pixel-per-inch screen (full_screen 0), where
// X(n) = 620n / 912 and Y(n) = 420n / 600, both truncated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "common/text_format.h"
#include "display/recording_surface.h"
#include "display/units.h"
#include "shell/descent_notes.h"
#include "shell/page_display.h"
#include "shell/program_state.h"
#include "shell/run_control.h"
#include "stability/stability.h"
#include "support/started_program.h"
#include "support/test_motor.h"

namespace altiq {
namespace {

int X(int n) {
    return 620 * n / 912;
}
int Y(int n) {
    return 420 * n / 600;
}

// The area to the right of the page: x0 = X(10250), and from the bottom up the thrust chart at
// Y(550), the acceleration chart 3·Y(125) above it, the Cd chart Y(125) above that, then the
// timeline rows.
const int kX0 = X(10250);
const int kWidth = X(5000);
const int kThrustBottom = Y(550);
const int kAccelBottom = kThrustBottom + Y(1000) + 3 * Y(125);
const int kCdBottom = kAccelBottom + Y(1000) + Y(125);
const int kRowBottom = kCdBottom + Y(500) + Y(125);
const int kRowTop = kRowBottom + Y(250);
const int kStageNameY = Y(3500) + Y(2500) + Y(125);
const int kCoreRow = Y(250) + Y(125);
const int kGroupPitch = Y(125) / 2 + Y(250);

class ExtraDataArea : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::start_offline(state());
        state().document.settings.full_screen = 0;
    }

    ProgramState& state() { return *state_; }
    Rocket& rocket() { return state_->document.rocket; }

    RecordingSurface paint() {
        RecordingSurface surface;
        paint_program_page(surface, state(), {}, 1920, 1080);
        return surface;
    }

    // A motor of the given burn time named `designation`; returns its index.
    int add_motor(const std::string& designation, float burn_time) {
        testing::TestMotor wanted;
        wanted.times = {0.0f, burn_time / 2, burn_time};
        wanted.thrusts = {0.0f, 10.0f, 0.0f};
        wanted.impulse = 5;
        const int index = testing::append_test_motor(state().catalogues.motors, wanted);
        state().catalogues.motors.motors[static_cast<size_t>(index)].designation = designation;
        build_motor_lists(state().catalogues.motors);
        return index;
    }

    std::unique_ptr<ProgramState> state_ = std::make_unique<ProgramState>();
};

// Vertical lines of the stage dividers: from the stage-name line down to the Cd chart's bottom.
std::vector<int> divider_xs(const RecordingSurface& surface) {
    std::vector<int> xs;
    for (const RecordedCall& c : surface.of(SurfaceCall::line_to)) {
        if (c.x == c.x2 && c.y2 == kStageNameY && c.y == kCdBottom) xs.push_back(c.x);
    }
    return xs;
}

// The text drawn right-aligned to `right` at height y; empty when there is none.
std::string text_ending_at(const RecordingSurface& surface, int right, int y) {
    for (const RecordedCall& c : surface.texts()) {
        if (c.y == y && c.x + utf8_length(c.text) * surface.char_width == right) return c.text;
    }
    return {};
}

bool has_rectangle(const RecordingSurface& surface, int left, int top, int right, int bottom) {
    for (const RecordedCall& c : surface.of(SurfaceCall::rectangle)) {
        if (c.x == left && c.y == top && c.x2 == right && c.y2 == bottom) return true;
    }
    return false;
}

TEST_F(ExtraDataArea, BeforeAFlightOnlyFramesTitlesSectionsHeadingAndTimeline) {
    const RecordingSurface surface = paint();
    EXPECT_TRUE(has_rectangle(surface, kX0, kThrustBottom + Y(1000), kX0 + kWidth, kThrustBottom));
    EXPECT_TRUE(has_rectangle(surface, kX0, kAccelBottom + Y(1000), kX0 + kWidth, kAccelBottom));
    EXPECT_TRUE(has_rectangle(surface, kX0, kCdBottom + Y(500), kX0 + kWidth, kCdBottom));

    const RecordedCall* title = surface.find_text("Motor Burn Timing");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->color, kRed);
    EXPECT_EQ(title->x, kX0 + (kWidth - 17 * surface.char_width) / 2);
    EXPECT_EQ(title->y, kThrustBottom - Y(250));
    ASSERT_NE(surface.find_text("Cdrag"), nullptr);
    EXPECT_EQ(surface.find_text("Stage 1")->x, kX0 + kWidth / 2 - 7 * surface.char_width / 2);
    EXPECT_NE(surface.find_text("A8"), nullptr);
    // Curves and their labels come with a flight.
    EXPECT_EQ(text_ending_at(surface, kX0 - X(125), kThrustBottom + Y(1000) / 2 + Y(250)), "");
    EXPECT_EQ(surface.find_text("Accel"), nullptr);
    EXPECT_TRUE(divider_xs(surface).empty());
}

TEST_F(ExtraDataArea, MotorsHeadingReadsDownwardFromTheTop) {
    const RecordingSurface surface = paint();
    std::vector<RecordedCall> letters;
    for (const RecordedCall& c : surface.texts()) {
        if (c.color == kRed && c.text.size() == 1 && c.x == kX0 - X(250) - surface.char_width / 2) {
            letters.push_back(c);
        }
    }
    ASSERT_EQ(letters.size(), 6u);
    std::sort(letters.begin(), letters.end(),
              [](const RecordedCall& a, const RecordedCall& b) { return a.y > b.y; });
    std::string word;
    for (const RecordedCall& c : letters) word += c.text;
    EXPECT_EQ(word, "MOTORS");
    EXPECT_EQ(letters.back().y, kRowTop + Y(250) + Y(125));
    EXPECT_EQ(letters.front().y, kRowTop + Y(250) + Y(125) + 5 * kGroupPitch);
}

TEST_F(ExtraDataArea, TwoStagesAreDividedAtTheFirstBurnout) {
    rocket().stage_count = 2;
    rocket().stages[0].burnout_time = 1.0;
    rocket().stages[1].burnout_time = 4.0;
    rocket().stages[1].core_motor = 0;
    rocket().stages[1].cd = 0.55;
    const RecordingSurface surface = paint();
    const int d1 = kWidth / 4;
    EXPECT_EQ(divider_xs(surface), std::vector<int>{kX0 + d1});
    const RecordedCall* second = surface.find_text("Stage 2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->x, kX0 + d1 + (kWidth - d1) / 2 - 7 * surface.char_width / 2);
    EXPECT_EQ(second->color, kBlue);
    const RecordedCall* cd = surface.find_text("0.550");
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(cd->y, kCdBottom + Y(500) / 2 + Y(125));
    EXPECT_EQ(cd->color, kBlack);
}

TEST_F(ExtraDataArea, ThreeStagesGetTwoDividersAndCentredLabels) {
    rocket().stage_count = 3;
    rocket().stages[0].burnout_time = 1.0;
    rocket().stages[1].burnout_time = 2.5;
    rocket().stages[2].burnout_time = 5.0;
    const RecordingSurface surface = paint();
    const int d1 = static_cast<int>(kWidth * (1.0 / 5.0));
    const int d2 = static_cast<int>(kWidth * (2.5 / 5.0));
    EXPECT_EQ(divider_xs(surface), (std::vector<int>{kX0 + d1, kX0 + d2}));
    const int half = 7 * surface.char_width / 2;
    EXPECT_EQ(surface.find_text("Stage 1")->x, kX0 + d1 / 2 - half);
    EXPECT_EQ(surface.find_text("Stage 2")->x,
              kX0 + static_cast<int>((kWidth * (2.5 / 5.0) - d1) / 2 + d1) - half);
    EXPECT_EQ(surface.find_text("Stage 3")->x, kX0 + d2 + (kWidth - d2) / 2 - half);
}

TEST_F(ExtraDataArea, AnAirstartDelayFromSeparationPrecedesTheMotorBlock) {
    const int motor = add_motor("C6", 2.0f);
    rocket().stage_count = 2;
    rocket().stages[0].burnout_time = 1.0;
    Stage& sustainer = rocket().stages[1];
    sustainer.core_motor = motor;
    sustainer.core_count = 1;
    sustainer.ignite_from_launch = 0;
    sustainer.airstart_delay = 2.0;
    sustainer.burnout_time = 5.0;
    const RecordingSurface surface = paint();

    const int section = kX0 + static_cast<int>(kWidth * (1.0 / 5.0));
    const int delay = static_cast<int>(kWidth * (2.0 / 5.0));
    EXPECT_TRUE(has_rectangle(surface, section, kRowTop, section + delay, kRowBottom));
    const RecordedCall* label = surface.find_text("2.0 sec");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->color, kBlue);
    EXPECT_EQ(label->x, (delay - 7 * surface.char_width) / 2 + section);
    EXPECT_EQ(label->y, kRowTop);

    const int burn = static_cast<int>(kWidth * (2.0 / 5.0));
    EXPECT_TRUE(has_rectangle(surface, section + delay, kRowTop + kCoreRow, section + delay + burn,
                              kRowBottom + kCoreRow));
    const RecordedCall* name = surface.find_text("C6");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->color, kBlack);
    EXPECT_EQ(name->x, (2 * delay + burn - 2 * surface.char_width) / 2 + section);
}

TEST_F(ExtraDataArea, ADelayCountedFromLaunchStartsAtTheStageBoundary) {
    rocket().stage_count = 2;
    rocket().stages[0].burnout_time = 1.0;
    rocket().stages[1].ignite_from_launch = 1;
    rocket().stages[1].airstart_delay = 3.0;
    rocket().stages[1].burnout_time = 4.0;
    const RecordingSurface surface = paint();
    const int section = kX0 + kWidth / 4;
    EXPECT_TRUE(has_rectangle(surface, section, kRowTop,
                              section + static_cast<int>(kWidth * (2.0 / 4.0)), kRowBottom));
    EXPECT_NE(surface.find_text("3.0 sec"), nullptr);
}

TEST_F(ExtraDataArea, ClusteredMotorsAreLabelledWithTheirCountOnTheirOwnRows) {
    const int c6 = add_motor("C6", 1.0f);
    const int b4 = add_motor("B4", 0.5f);
    Stage& booster = rocket().stages[0];
    booster.core_motor = c6;
    booster.core_count = 3;
    booster.complex = 1;
    booster.group_motor = {b4, 0, b4, 0, 0};
    booster.group_count = {2, 0, 1, 0, 0};
    booster.group_delay = {0.0, 0.0, 0.25, 0.0, 0.0};
    booster.burnout_time = 1.0;
    const RecordingSurface surface = paint();

    EXPECT_NE(surface.find_text("3xC6"), nullptr);
    const RecordedCall* pair = surface.find_text("2xB4");
    const RecordedCall* single = surface.find_text("B4");
    ASSERT_NE(pair, nullptr);
    ASSERT_NE(single, nullptr);
    // Slot 1 on the first group row, slot 3 on the third; the second stays empty.
    EXPECT_EQ(pair->y, kRowTop + kCoreRow + kGroupPitch);
    EXPECT_EQ(single->y, kRowTop + kCoreRow + 3 * kGroupPitch);
    const int half_burn = kWidth / 2;
    EXPECT_TRUE(has_rectangle(surface, kX0 + kWidth / 4, kRowTop + kCoreRow + 3 * kGroupPitch,
                              kX0 + kWidth / 4 + half_burn,
                              kRowBottom + kCoreRow + 3 * kGroupPitch));
    for (const RecordedCall& c : surface.of(SurfaceCall::rectangle)) {
        EXPECT_NE(c.y, kRowTop + kCoreRow + 2 * kGroupPitch) << "second group row drawn";
    }
}

// A hand-made powered flight: n samples 0.1 s apart up to the burnout at `burnout`.
void set_flight(ProgramState& state, int n, double burnout, double thrust, double cd) {
    state.document.rocket.stages[0].burnout_time = burnout;
    state.flight.state.flight_time = (n - 1) * 0.1;
    state.flight.history.count = n;
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<size_t>(i);
        state.flight.history.time[k] = i * 0.1;
        state.flight.history.thrust[k] = thrust;
        state.flight.history.acceleration[k] = 10.0 * i;
        state.flight.history.cd[k] = cd;
    }
}

TEST_F(ExtraDataArea, TheDragChartTopIsOneUpToACoefficientOfOneAndTwoAbove) {
    for (const auto& [cd, top] : {std::pair{0.75, "1"}, {1.0, "1"}, {1.2, "2"}}) {
        set_flight(state(), 11, 0.5, 5.0, cd);
        const RecordingSurface surface = paint();
        std::string label = "(none)";
        for (const RecordedCall& c : surface.texts()) {
            if (c.x == kX0 + kWidth + X(25) && c.y == kCdBottom + Y(500) + Y(125)) label = c.text;
        }
        EXPECT_EQ(label, top) << cd;
    }
}

TEST_F(ExtraDataArea, AllZeroThrustRunsAlongTheBottomWithATopOfOne) {
    state().document.settings.units.thrust = 1;  // pounds
    set_flight(state(), 11, 0.5, 0.0, 0.6);
    const RecordingSurface surface = paint();
    const int right = kX0 - X(125);
    EXPECT_EQ(text_ending_at(surface, right, kThrustBottom + Y(1000) + Y(125)), "0.2");  // 1 N
    EXPECT_EQ(text_ending_at(surface, right, kThrustBottom + Y(1000) / 2), " lb.");
    int red_segments = 0;
    for (const RecordedCall& c : surface.of(SurfaceCall::line_to)) {
        if (c.pen != Pen::red || c.x < kX0) continue;
        ++red_segments;
        EXPECT_EQ(c.y, kThrustBottom);
    }
    // Samples 0 to 5: the curve stops at the first sample at or after the burnout.
    EXPECT_EQ(red_segments, 6);
}

TEST_F(ExtraDataArea, TicksMarkTheSamplesUpToTheBurnoutWithLongerWholeSeconds) {
    set_flight(state(), 30, 1.0, 5.0, 0.6);
    const RecordingSurface surface = paint();
    std::vector<int> lengths;
    for (const RecordedCall& c : surface.of(SurfaceCall::line_to)) {
        if (c.pen == Pen::plain && c.x == c.x2 && c.y2 == kThrustBottom) {
            lengths.push_back(kThrustBottom - c.y);
        }
    }
    ASSERT_EQ(lengths.size(), 11u);  // 0.0 to 1.0 s
    EXPECT_EQ(lengths.front(), 2 * Y(50));
    EXPECT_EQ(lengths[5], Y(50));
    EXPECT_EQ(lengths.back(), 2 * Y(50));
}

TEST_F(ExtraDataArea, TheAccelerationAxisSpansTheSamplesUpToTheBurnout) {
    set_flight(state(), 30, 1.0, 5.0, 0.6);
    const RecordingSurface surface = paint();
    // 0 to 100 m/s² over samples 0 to 10, shown in ft/sec².
    // Sample 29 (951.4 ft/sec²) lies after the burnout.
    const int right = kX0 - X(125);
    EXPECT_EQ(text_ending_at(surface, right, kAccelBottom + Y(125)), "0.0");
    EXPECT_EQ(text_ending_at(surface, right, kAccelBottom + Y(1000) + Y(125)), "328.1");
    EXPECT_EQ(text_ending_at(surface, right, kAccelBottom + Y(1000) / 2), " ft/sec²");
    EXPECT_EQ(text_ending_at(surface, right, kAccelBottom + Y(1000) / 2 + Y(250)), "Accel");
}

TEST_F(ExtraDataArea, DegenerateInputPaintsFiniteBoundedCoordinates) {
    // No burn time at all, no samples, then one sample, then a huge flat series.
    rocket().stages[0].burnout_time = 0;
    for (int n : {0, 1, kHistoryCapacity}) {
        state().flight.state.flight_time = 1;
        state().flight.history.count = n;
        state().flight.history.time.fill(0);
        state().flight.history.acceleration.fill(0);
        state().flight.history.thrust.fill(0);
        const RecordingSurface surface = paint();
        for (const RecordedCall& c : surface.calls) {
            EXPECT_LT(std::abs(c.x), 100000) << n;
            EXPECT_LT(std::abs(c.y), 100000) << n;
        }
    }
}

TEST_F(ExtraDataArea, AFlownReferenceRocketDrawsAllThreeCurves) {
    RecordingNotifier notifier;
    ASSERT_EQ(fly_whole_flight(state(), notifier).outcome, FlightOutcome::completed);
    const RecordingSurface surface = paint();
    int red = 0;
    int blue = 0;
    for (const RecordedCall& c : surface.of(SurfaceCall::line_to)) {
        if (c.x < kX0 || c.x > kX0 + kWidth || c.y > kRowBottom) continue;
        if (c.pen == Pen::red) ++red;
        if (c.pen == Pen::blue) ++blue;
    }
    EXPECT_GT(red, 3);
    EXPECT_GT(blue, 6);
    EXPECT_NE(surface.find_text("Thrust"), nullptr);
    EXPECT_NE(surface.find_text("Accel"), nullptr);
}

// With components, the whole rocket's margin over the stage names, centred on the area; a rocket
// whose CP lies ahead of its CG is said to be unstable, in red.
TEST_F(ExtraDataArea, ARocketWithComponentsShowsItsMargin) {
    // Without components nothing is written over the stage names.
    for (const RecordedCall& call : paint().of(SurfaceCall::text_out)) {
        EXPECT_NE(call.y, kStageNameY + Y(250)) << call.text;
    }
    StageComponents& c = rocket().stages[0].components;
    c.nose = {true, NoseShape::ogive, 0.10};
    c.body_length = 0.40;
    const StageComponents bare = c;
    c.fins = {true, 3, 0.07, 0.035, 0.05, 0.03, 0.07, 0.003};
    for (const bool fins : {true, false}) {
        if (!fins) c = bare;
        const StabilityReport report = assess_stability(rocket(), state().catalogues.motors);
        const StackStability& stack = report.stacks[0];
        ASSERT_TRUE(stack.computed && stack.aero.has_cp);
        EXPECT_EQ(stack.margin_loaded > 1, fins);
        const std::string text = format("Margin %.2f cal at lift-off, %.2f cal at burnout",
                                        stack.margin_loaded, stack.margin_burnout) +
                                 (fins ? "" : ": unstable");
        const RecordingSurface surface = paint();
        const RecordedCall* line = surface.find_text(text);
        ASSERT_NE(line, nullptr) << text;
        EXPECT_EQ(line->y, kStageNameY + Y(250));
        EXPECT_EQ(line->x, kX0 + kWidth / 2 - surface.text_extent(text).width / 2);
        EXPECT_EQ(line->color, fins ? kBlack : kRed);
    }
}

// After a flight on a path, the descent's figures under the stage names, one line each from the
// left of the area, and its warnings in red, broken between words to the area's width; a flight
// without a path writes nothing there.
TEST_F(ExtraDataArea, AFlightWithRecoveryListsItsDescentUnderTheStageNames) {
    RecordingNotifier notifier;
    const int first_line = kStageNameY - Y(250);
    ASSERT_EQ(fly_whole_flight(state(), notifier).outcome, FlightOutcome::completed);
    for (const RecordedCall& call : paint().of(SurfaceCall::text_out)) {
        EXPECT_FALSE(call.x == kX0 && call.y == first_line) << call.text << " " << call.x;
    }
    RecoveryAndWind& r = state().document.recovery;
    r.first = {RecoveryKind::parachute, 0.3, 0, 0, 0.75};
    r.wind_speed = 3;
    r.field_radius = 1;
    ASSERT_EQ(fly_whole_flight(state(), notifier).outcome, FlightOutcome::completed);
    const std::vector<PageNote> notes = descent_page_notes(state());
    ASSERT_GE(notes.size(), 4u);
    EXPECT_EQ(notes[0].text.rfind("Deploy: ", 0), 0u) << notes[0].text;
    ASSERT_TRUE(notes.back().warning);
    EXPECT_NE(notes.back().text.find("beyond the field radius"), std::string::npos);
    // In the settings' units, as the figures above it.
    const UnitChoice& units = state().document.settings.units;
    EXPECT_NE(notes.back().text.find("field radius of " + length_display_text(units, 1)),
              std::string::npos)
        << notes.back().text;

    const RecordingSurface surface = paint();
    std::vector<RecordedCall> lines;
    for (const RecordedCall& call : surface.of(SurfaceCall::text_out)) {
        if (call.x == kX0 && call.y <= first_line && call.y > kRowTop + kCoreRow) {
            lines.push_back(call);
        }
    }
    // The figures one line each, then the warnings' words in order over as many lines as needed.
    std::vector<std::string> figures;
    std::vector<std::string> shown_figures;
    std::string warnings;
    std::string shown_warnings;
    for (const PageNote& note : notes) {
        if (note.warning) {
            warnings += (warnings.empty() ? "" : " ") + note.text;
        } else {
            figures.push_back(note.text);
        }
    }
    int y = first_line;
    for (const RecordedCall& line : lines) {
        EXPECT_EQ(line.y, y) << line.text;
        y -= Y(250);
        EXPECT_LE(surface.text_extent(line.text).width, kWidth) << line.text;
        if (line.color == kRed) {
            shown_warnings += (shown_warnings.empty() ? "" : " ") + line.text;
        } else {
            EXPECT_TRUE(shown_warnings.empty()) << line.text;
            shown_figures.push_back(line.text);
        }
    }
    EXPECT_EQ(shown_figures, figures);
    EXPECT_EQ(shown_warnings, warnings);
    EXPECT_GT(lines.size(), notes.size());  // the field radius warning is broken in two
}

}  // namespace
}  // namespace altiq
