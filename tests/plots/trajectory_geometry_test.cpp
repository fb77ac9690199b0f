// The Trajectory window's geometry: nice tick steps, the side view's frame on ticks, the top
// view's equal scales with the rod in view, range rings, ellipse outlines, and the flight's track
// against its own landing figures and its samples.
#include "plots/trajectory_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/conversions.h"
#include "sim/flight_fixture.h"

namespace altiq {
namespace {

TEST(TrajectoryGeometry, NiceStepsAreOneTwoOrFiveTimesAPowerOfTen) {
    struct Case {
        double span;
        int ticks;
        double step;
    } cases[] = {
        {100, 5, 20},  {100, 10, 10},   {99, 10, 10},    {101, 10, 20},  {7, 4, 2},
        {0.3, 3, 0.1}, {2500, 4, 1000}, {2400, 4, 1000}, {1800, 4, 500}, {0, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span);
        EXPECT_DOUBLE_EQ(nice_step(c.span, c.ticks), c.step);
    }
}

TEST(TrajectoryGeometry, SideViewStartsAtGroundAndEndsOnTicks) {
    PlaneBounds bounds;
    bounds.include({-12, 0});
    bounds.include({230, 410});
    const ViewFrame f = side_view_frame(bounds, {50, 20, 300, 200});
    EXPECT_EQ(f.y.min, 0);
    EXPECT_GE(f.y.max, 410);
    EXPECT_LE(f.x.min, -12);
    EXPECT_GE(f.x.max, 230);
    for (const ViewAxis& a : {f.x, f.y}) {
        EXPECT_NEAR(std::remainder(a.min, a.step), 0, 1e-9);
        EXPECT_NEAR(std::remainder(a.max, a.step), 0, 1e-9);
    }
    // The ground at the bottom edge, the rod's foot where x is 0.
    const PlanePoint foot = f.to_pixel({0, 0});
    EXPECT_DOUBLE_EQ(foot.y, 220);
    EXPECT_GT(foot.x, 50);
    const PlanePoint back = f.to_length(f.to_pixel({123, 321}));
    EXPECT_NEAR(back.x, 123, 1e-9);
    EXPECT_NEAR(back.y, 321, 1e-9);
    // A vertical flight still has a width to draw in.
    PlaneBounds vertical;
    vertical.include({0, 0});
    vertical.include({0, 100});
    const ViewFrame v = side_view_frame(vertical, {0, 0, 300, 200});
    EXPECT_LT(v.x.min, 0);
    EXPECT_GT(v.x.max, 0);
    // Nothing to show: the ground is still the bottom edge.
    const ViewFrame empty = side_view_frame(PlaneBounds{}, {0, 0, 300, 200});
    EXPECT_EQ(empty.y.min, 0);
    EXPECT_GT(empty.y.max, 0);
}

TEST(TrajectoryGeometry, TopViewHasEqualScalesAndTheRodInView) {
    struct Case {
        PlanePoint a, b;
        ViewPixels pixels;
    } cases[] = {
        {{100, 20}, {400, 60}, {0, 0, 300, 300}},    // wide points, square view
        {{-5, -500}, {5, -20}, {10, 10, 400, 200}},  // tall points, wide view
        {{0, 0}, {0, 0}, {0, 0, 250, 250}},          // the rod alone
    };
    for (const Case& c : cases) {
        PlaneBounds bounds;
        bounds.include(c.a);
        bounds.include(c.b);
        const ViewFrame f = top_view_frame(bounds, c.pixels);
        EXPECT_NEAR(f.pixels_per_unit_x(), f.pixels_per_unit_y(), 1e-9 * f.pixels_per_unit_x());
        for (PlanePoint p : {c.a, c.b, PlanePoint{0, 0}}) {
            EXPECT_GE(p.x, f.x.min);
            EXPECT_LE(p.x, f.x.max);
            EXPECT_GE(p.y, f.y.min);
            EXPECT_LE(p.y, f.y.max);
        }
        // North is up: a point north of another is higher on the screen.
        EXPECT_LT(f.to_pixel({0, 1}).y, f.to_pixel({0, 0}).y);
        EXPECT_EQ(f.x.step, f.y.step);
    }
}

TEST(TrajectoryGeometry, RangeRingsReachJustBeyondTheFarthestPoint) {
    EXPECT_EQ(range_ring_radii(430, 4), (std::vector<double>{200, 400, 600}));
    EXPECT_EQ(range_ring_radii(400, 4), (std::vector<double>{100, 200, 300, 400}));
    EXPECT_EQ(range_ring_radii(35, 4), (std::vector<double>{10, 20, 30, 40}));
    EXPECT_TRUE(range_ring_radii(0).empty());
}

TEST(TrajectoryGeometry, EllipsePointsLieOnTheTurnedEllipse) {
    const PlanePoint centre{10, -4};
    const double a = 30, b = 12, bearing = 60;
    const std::vector<PlanePoint> points = ellipse_points(centre, a, b, bearing, 36);
    ASSERT_EQ(points.size(), 36u);
    // The first point: the major axis's end, 60° clockwise from north.
    EXPECT_NEAR(points[0].x, centre.x + a * std::sin(kPi / 3), 1e-9);
    EXPECT_NEAR(points[0].y, centre.y + a * std::cos(kPi / 3), 1e-9);
    const PlanePoint major{std::sin(kPi / 3), std::cos(kPi / 3)};
    for (const PlanePoint& p : points) {
        const double dx = p.x - centre.x, dy = p.y - centre.y;
        const double u = dx * major.x + dy * major.y;  // along the major axis
        const double v = dx * major.y - dy * major.x;  // across it
        EXPECT_NEAR(u * u / (a * a) + v * v / (b * b), 1, 1e-9);
    }
}

TEST(TrajectoryGeometry, FlightTrackEndsAtTheLandingFiguresAndStartsAtTheRod) {
    ProgramState state;
    flight_fixture::make_reference_rocket(state);
    RecoveryAndWind& r = state.document.recovery;
    r.first = {.kind = RecoveryKind::parachute, .diameter = 0.3, .cd = 0.75};
    r.wind_speed = 3;
    r.wind_from = 300;  // the air moves toward 120°
    flight_fixture::fly(state, 5'000'000);
    const FlightPath& path = state.flight.path;
    const DescentResults& d = path.results;
    ASSERT_TRUE(d.landed);
    ASSERT_TRUE(d.deployed);
    const double feet = kFeetPerMetre;
    const FlightTrack t = flight_track(state.flight.history, path, feet);

    ASSERT_TRUE(t.landing_top && t.landing_side);
    EXPECT_DOUBLE_EQ(t.landing_top->x, d.landing_x * feet);
    EXPECT_DOUBLE_EQ(t.landing_top->y, d.landing_y * feet);
    EXPECT_EQ(t.landing_side->y, 0);
    // Downwind is toward 120°: the landing distance along it, in feet.
    EXPECT_NEAR(t.downwind.x, std::sin(120 * kPi / 180), 1e-12);
    EXPECT_NEAR(t.downwind.y, std::cos(120 * kPi / 180), 1e-12);
    EXPECT_NEAR(t.landing_side->x, (d.landing_x * t.downwind.x + d.landing_y * t.downwind.y) * feet,
                1e-9);
    EXPECT_GT(t.landing_side->x, 0);  // a parachute drifts downwind

    // The ascent from the rod's foot up to the opening, where the descent goes on.
    ASSERT_FALSE(t.ascent_side.empty());
    EXPECT_EQ(t.ascent_side.front().x, 0);
    EXPECT_EQ(t.ascent_side.front().y, 0);
    ASSERT_TRUE(t.deploy_side);
    EXPECT_NEAR(t.deploy_side->y, d.deploy_altitude * feet, 1e-9);
    EXPECT_EQ(t.ascent_side.back().y, t.descent_side.front().y);
    EXPECT_EQ(t.descent_side.front().y, t.deploy_side->y);
    EXPECT_EQ(t.descent_side.back().y, 0);
    ASSERT_TRUE(t.apogee_side);
    EXPECT_NEAR(t.apogee_side->y, state.flight.results.apogee_altitude_ft, 1e-6);
    EXPECT_EQ(t.descent_top.size(), path.samples.size());
}

}  // namespace
}  // namespace altiq
