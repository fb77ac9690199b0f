// The motor data browser's picture on the recording surface, with the layout of a 620 × 420 page
// at 96 pixels per inch: X(n) = 620n / 912 and Y(n) = 420n / 600, truncated.
#include "display/motor_browser.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "display/recording_surface.h"
#include "support/test_motor.h"

namespace altiq {
namespace {

int X(int n) {
    return 620 * n / 912;
}
int Y(int n) {
    return 420 * n / 600;
}

const int kLeft = X(750);
const int kBottom = Y(500);

class MotorBrowser : public ::testing::Test {
  protected:
    void SetUp() override {
        DeviceCaps caps;
        caps.horz_res = 1920;
        caps.vert_res = 1080;
        layout = make_page_layout(caps, true, 0, 1920, 1080);
        testing::TestMotor wanted;
        wanted.times = {0.0f, 0.2f, 0.5f, 1.0f};
        wanted.thrusts = {0.0f, 10.0f, 4.0f, 0.0f};
        wanted.impulse = 6.0;
        wanted.diameter_mm = 18;
        wanted.manufacturer = "T";
        motor = testing::append_test_motor(motors, wanted);
        Motor& m = motors.motors[static_cast<size_t>(motor)];
        m.peak_thrust = 10.0;
        m.average_thrust = 6.0;
    }

    RecordingSurface paint() {
        RecordingSurface surface;
        paint_motor_browser(surface, motors, motor, units, layout, 300);
        return surface;
    }

    MotorTable motors;
    UnitChoice units;
    PageLayout layout;
    int motor = 0;
};

TEST_F(MotorBrowser, TheCurveFillsTheBoxFromTheBottomLeftCorner) {
    const RecordingSurface surface = paint();
    EXPECT_EQ(surface.viewport_origin(), (DevicePoint{0, 300}));
    const std::vector<RecordedCall> boxes = surface.of(SurfaceCall::rectangle);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].x, kLeft);
    EXPECT_EQ(boxes[0].y, kBottom + Y(1000));
    EXPECT_EQ(boxes[0].x2, kLeft + X(2000));
    EXPECT_EQ(boxes[0].y2, kBottom);

    const std::vector<RecordedCall> lines = surface.of(SurfaceCall::line_to);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].x2, kLeft);
    EXPECT_EQ(lines[0].y2, kBottom);
    for (const RecordedCall& c : lines) EXPECT_EQ(c.pen, Pen::red);
    // The peak touches the top edge; the last point lies on the bottom right corner.
    EXPECT_EQ(lines[1].y, kBottom + Y(1000));
    EXPECT_EQ(lines[1].x, kLeft + static_cast<int>(0.2f * (X(2000) / 1.0)));
    EXPECT_EQ(lines[3].x, kLeft + X(2000));
    EXPECT_EQ(lines[3].y, kBottom);
    EXPECT_EQ(surface.pen(), Pen::plain);
    EXPECT_FALSE(surface.transparent_background());
}

TEST_F(MotorBrowser, TitleImpulseClassAndAxisFigures) {
    const RecordingSurface surface = paint();
    const int width = surface.char_width;
    const RecordedCall* title = surface.find_text("T  M0 (18mm)");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->color, kBlue);
    EXPECT_EQ(title->x, (X(2000) - 12 * width) / 2 + kLeft);
    EXPECT_EQ(title->y, kBottom + Y(1000) + Y(500));
    const RecordedCall* impulse = surface.find_text("6.0 Ns, 60% C");
    ASSERT_NE(impulse, nullptr);
    EXPECT_EQ(impulse->y, kBottom + Y(1000) + Y(250));

    const RecordedCall* burn = surface.find_text("1.000");
    ASSERT_NE(burn, nullptr);
    EXPECT_EQ(burn->x + 5 * width, kLeft + X(2000) + X(125));
    const RecordedCall* peak = surface.find_text("10.0");
    ASSERT_NE(peak, nullptr);
    EXPECT_EQ(peak->x + 4 * width, kLeft - X(125));
    EXPECT_EQ(peak->y, kBottom + Y(1000) + Y(125));
    const RecordedCall* totals = surface.find_text("TI = 6.0, Tavg = 6.0");
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(totals->x + 20 * width, kLeft + X(2000));
    EXPECT_EQ(totals->y, kBottom - Y(250));
    EXPECT_EQ(surface.find_text("Thrust")->color, kBlue);
    EXPECT_EQ(surface.find_text(" N.")->color, kBlack);
}

TEST_F(MotorBrowser, ThrustInPoundsConvertsTheAxisTopAndTheSuffix) {
    units.thrust = 1;
    const RecordingSurface surface = paint();
    EXPECT_NE(surface.find_text("2.2"), nullptr);  // 10 N
    EXPECT_NE(surface.find_text(" lb."), nullptr);
    EXPECT_NE(surface.find_text("TI = 1.3, Tavg = 1.3"), nullptr);
}

TEST_F(MotorBrowser, NothingIsPaintedBeforeTheMainPageAndAnUnknownMotorGetsTheEmptyBox) {
    RecordingSurface surface;
    paint_motor_browser(surface, motors, motor, units, PageLayout{}, 300);
    EXPECT_TRUE(surface.calls.empty());

    for (int index : {-1, 5}) {
        surface.clear();
        paint_motor_browser(surface, motors, index, units, layout, 300);
        EXPECT_EQ(surface.of(SurfaceCall::rectangle).size(), 1u);
        EXPECT_TRUE(surface.texts().empty());
        EXPECT_TRUE(surface.of(SurfaceCall::line_to).empty());
    }
}

TEST_F(MotorBrowser, AMotorWithoutBurnTimeOrThrustStaysInsideTheBox) {
    Motor& m = motors.motors[static_cast<size_t>(motor)];
    m.burn_time = 0;
    m.peak_thrust = 0;
    const RecordingSurface surface = paint();
    for (const RecordedCall& c : surface.of(SurfaceCall::line_to)) {
        EXPECT_LT(std::abs(c.x), 100000);
        EXPECT_LT(std::abs(c.y), 100000);
    }
}

}  // namespace
}  // namespace altiq
