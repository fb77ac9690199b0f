#include "stability/barrowman.h"

#include <gtest/gtest.h>

#include "common/conversions.h"

namespace altiq {
namespace {

// A one-stage rocket of body diameter `diameter_m`, nose, tube and fins as given.
Rocket one_stage(double diameter_m, NoseShape shape, double nose_m, double body_m, FinSet fins) {
    Rocket rocket;
    rocket.stage_count = 1;
    Stage& stage = rocket.stages[0];
    stage.diameter = diameter_m / kMetresPerInch;
    stage.components.nose = {true, shape, nose_m};
    stage.components.body_length = body_m;
    stage.components.fins = fins;
    return rocket;
}

const AeroSurface* find_surface(const BarrowmanResult& result, SurfaceKind kind) {
    for (const AeroSurface& s : result.surfaces) {
        if (s.kind == kind) return &s;
    }
    return nullptr;
}

// The JAVELIN worked example of J. S. Barrowman, "Calculating the Center of Pressure of a Model
// Rocket", Centuri TIR-33 (1970), pp. 21-22: 0.75 in body, 3.6 in ogive nose, 18 in long, four
// fins of root 1.6 in, tip 0.85 in, span 1.65 in, sweep 0.75 in with the root leading edge
// 11.2 in behind the tip. Published (slide rule): fin CNα 28.6 alone and 33.9 with the body,
// interference factor 1.185, fin CP 11.86 in, nose CP 1.68 in, total CNα 35.9, CP 11.3 in.
TEST(Barrowman, MatchesThePublishedJavelinExample) {
    const double in = kMetresPerInch;
    const FinSet fins{true, 4, 1.6 * in, 0.85 * in, 1.65 * in, 0.75 * in, (18 - 11.2) * in, 0};
    const Rocket javelin = one_stage(0.75 * in, NoseShape::ogive, 3.6 * in, 14.4 * in, fins);
    const BarrowmanResult result = barrowman_stack(lay_out_stack(javelin), 0);

    const AeroSurface* nose = find_surface(result, SurfaceKind::nose);
    const AeroSurface* fin_set = find_surface(result, SurfaceKind::fins);
    ASSERT_NE(nose, nullptr);
    ASSERT_NE(fin_set, nullptr);
    EXPECT_DOUBLE_EQ(nose->cna, 2.0);
    EXPECT_NEAR(nose->cp / in, 1.68, 0.01);
    EXPECT_NEAR(fin_set->cna, 33.9, 0.339);
    EXPECT_NEAR(fin_set->cna / 1.185, 28.6, 0.286);
    EXPECT_NEAR(fin_set->cp / in, 11.86, 0.02);
    EXPECT_NEAR(result.cna, 35.9, 0.359);
    ASSERT_TRUE(result.has_cp);
    EXPECT_NEAR(result.cp / in, 11.3, 0.113);
}

// Figures worked by hand from the equations in barrowman.h for a 40 mm body with a 120 mm nose,
// a 500 mm tube and fins of root 80, tip 40, span 50 and sweep 40 mm whose root leading edge sits
// 80 mm ahead of the aft end: mid-chord line 53.85 mm, 2.66671 per fin before the body
// interference of 1 + 20/70, fin CP 573.33 mm from the tip.
struct BarrowmanCase {
    NoseShape shape;
    int fins;
    double fin_cna;  // per radian
    double cp;       // m from the nose tip
};

class BarrowmanTable : public ::testing::TestWithParam<BarrowmanCase> {};

TEST_P(BarrowmanTable, GivesTheHandWorkedSlopeAndCentreOfPressure) {
    const BarrowmanCase c = GetParam();
    const FinSet fins{true, c.fins, 0.08, 0.04, 0.05, 0.04, 0.08, 0.003};
    const BarrowmanResult result =
        barrowman_stack(lay_out_stack(one_stage(0.04, c.shape, 0.12, 0.5, fins)), 0);
    const AeroSurface* fin_set = find_surface(result, SurfaceKind::fins);
    ASSERT_NE(fin_set, nullptr);
    EXPECT_NEAR(fin_set->cna, c.fin_cna, 5e-4);
    EXPECT_NEAR(fin_set->cp, 0.573333, 1e-6);
    EXPECT_NEAR(result.cna, 2 + c.fin_cna, 5e-4);
    EXPECT_NEAR(result.cp, c.cp, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(ShapesAndFinCounts, BarrowmanTable,
                         ::testing::Values(BarrowmanCase{NoseShape::conical, 4, 13.7145, 0.51055},
                                           BarrowmanCase{NoseShape::ogive, 4, 13.7145, 0.50748},
                                           BarrowmanCase{NoseShape::parabolic, 4, 13.7145, 0.50800},
                                           BarrowmanCase{NoseShape::elliptical, 4, 13.7145,
                                                         0.50546},
                                           BarrowmanCase{NoseShape::ogive, 3, 10.2859, 0.48910},
                                           BarrowmanCase{NoseShape::ogive, 5, 16.2517, 0.51664},
                                           BarrowmanCase{NoseShape::ogive, 6, 18.7820, 0.52354},
                                           BarrowmanCase{NoseShape::ogive, 7, 20.4964, 0.52733},
                                           BarrowmanCase{NoseShape::ogive, 8, 22.2175, 0.53060}));

// The published figures for many fins: six and eight fins give 1.37 and 1.62 times the normal
// force of four (MIL-HDBK-762, p. 5-24, as the OpenRocket technical documentation quotes it), and
// five and seven lie midway between their neighbours.
TEST(Barrowman, ManyFinsGiveThePublishedShareOfFourFins) {
    const double four = fin_count_factor(4);
    EXPECT_NEAR(fin_count_factor(6) / four, 1.37, 0.001);
    EXPECT_NEAR(fin_count_factor(8) / four, 1.62, 0.001);
    EXPECT_NEAR(fin_count_factor(5) / four, (1 + 1.37) / 2, 0.001);
    EXPECT_NEAR(fin_count_factor(7) / four, (1.37 + 1.62) / 2, 0.001);
    EXPECT_DOUBLE_EQ(fin_count_factor(3) / four, 0.75);
}

// A boat tail from 40 to 30 mm over 30 mm: 2 [(3/4)² − 1] = −0.875 at 10 mm × (1 + 1/(1 + 4/3))
// behind its fore end; a shoulder up to a wider booster uses the booster's diameter as reference.
TEST(Barrowman, TransitionsPullAndPushAtTheirOwnCentreOfPressure) {
    Rocket rocket = one_stage(0.04, NoseShape::conical, 0.12, 0.5, {});
    rocket.stages[0].components.transition = {true, TransitionPlace::aft, 0.04, 0.03, 0.03};
    BarrowmanResult result = barrowman_stack(lay_out_stack(rocket), 0);
    const AeroSurface* tail = find_surface(result, SurfaceKind::transition);
    ASSERT_NE(tail, nullptr);
    EXPECT_NEAR(tail->cna, -0.875, 1e-12);
    EXPECT_NEAR(tail->cp, 0.62 + 0.01 * (1 + 1 / (1 + 4.0 / 3.0)), 1e-12);

    // Booster of 50 mm with a 20 mm shoulder from the sustainer's 40 mm.
    rocket.stage_count = 2;
    rocket.stages[1] = rocket.stages[0];
    rocket.stages[1].components.transition = {};
    rocket.stages[0].components = {};
    rocket.stages[0].diameter = 0.05 / kMetresPerInch;
    rocket.stages[0].components.body_length = 0.3;
    rocket.stages[0].components.transition = {true, TransitionPlace::fore, 0.04, 0.05, 0.02};
    result = barrowman_stack(lay_out_stack(rocket), 0);
    EXPECT_DOUBLE_EQ(result.reference_diameter, 0.05);
    const AeroSurface* shoulder = find_surface(result, SurfaceKind::transition);
    ASSERT_NE(shoulder, nullptr);
    EXPECT_NEAR(shoulder->cna, 2 * (1 - 0.64), 1e-12);
    EXPECT_NEAR(shoulder->cp, 0.62 + 0.02 / 3 * (1 + 1 / 1.8), 1e-12);
    EXPECT_NEAR(find_surface(result, SurfaceKind::nose)->cna, 2 * 0.64, 1e-12);
}

}  // namespace
}  // namespace altiq
