#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/cli_runner.h"

namespace altiq {
namespace {

using testing::run_program;

// The default rocket (0.976 in body, built-in A8 of 70 mm, 16.2 g with 3.3 g of propellant) with
// a 70 mm ogive nose, a 250 mm tube, three fins and a measured empty CG of 200 mm.
const std::string kParts =
    "--nose ogive,0.07 --body 0.25 --fins 3,0.055,0.03,0.045,0.03,0.055 --cg 0.2 ";

TEST(AltiqFlyStability, JsonGivesTheHandWorkedFiguresAndTheFlightIsUnchanged) {
    const auto plain = run_program("altiq-fly", "--json --no-files --builtin-motor");
    const auto parts = run_program("altiq-fly", "--json --no-files --builtin-motor " + kParts);
    ASSERT_EQ(parts.status, 0) << parts.err;
    const nlohmann::json with = nlohmann::json::parse(parts.out);
    nlohmann::json without = nlohmann::json::parse(plain.out);
    EXPECT_FALSE(without.contains("stability"));

    // Barrowman by hand: nose 2 at 0.466 × 70 mm; fins 19.1285 per rad at 276.7 mm.
    const nlohmann::json& s = with["stability"];
    const double d = 0.976 * 0.0254;
    const double liftoff = (0.0340194276 * 0.2 + 0.0162 * 0.285) / (0.0340194276 + 0.0162);
    const double burnout = (0.0340194276 * 0.2 + 0.0129 * 0.285) / (0.0340194276 + 0.0129);
    EXPECT_NEAR(s["length_m"].get<double>(), 0.32, 1e-12);
    EXPECT_NEAR(s["cna_per_rad"].get<double>(), 21.1285, 1e-4);
    EXPECT_NEAR(s["cp_m"].get<double>(), 0.265149, 1e-6);
    EXPECT_NEAR(s["cg_liftoff_m"].get<double>(), liftoff, 1e-9);
    EXPECT_NEAR(s["cg_burnout_m"].get<double>(), burnout, 1e-9);
    EXPECT_NEAR(s["margin_liftoff_cal"].get<double>(), (0.265149 - liftoff) / d, 1e-4);
    EXPECT_NEAR(s["margin_burnout_cal"].get<double>(), (0.265149 - burnout) / d, 1e-4);

    // Until the rocket flies in wind, its components change none of the flight's figures.
    nlohmann::json flown = with;
    flown.erase("stability");
    EXPECT_EQ(flown, without);
}

TEST(AltiqFlyStability, SummaryHasTheStabilityLineAndAnUnstableRocketFliesWithAWarning) {
    const auto stable = run_program("altiq-fly", "--no-files --builtin-motor " + kParts);
    ASSERT_EQ(stable.status, 0) << stable.err;
    EXPECT_NE(stable.out.find("\nStability:     CP 0.265 m, CG 0.227 m at lift-off and 0.223 m at "
                              "burnout from the nose tip; margin 1.52 and 1.69 cal (CNa 21.13 "
                              "per rad)\n"),
              std::string::npos)
        << stable.out;
    EXPECT_EQ(stable.err, "");

    const auto finless =
        run_program("altiq-fly", "--json --no-files --builtin-motor --nose ogive,0.07 --body 0.25");
    ASSERT_EQ(finless.status, 0) << finless.err;
    const nlohmann::json j = nlohmann::json::parse(finless.out);
    ASSERT_EQ(j["warnings"].size(), 1u);
    EXPECT_EQ(j["warnings"][0].get<std::string>().rfind("Stability: The rocket is unstable: ", 0),
              0u)
        << j["warnings"][0];
    EXPECT_LT(j["stability"]["margin_liftoff_cal"].get<double>(), 0);
}

// In a wind, a rocket with parts turns under its moment: no point-mass note; one with its CP ahead
// of its CG (the finless rocket) turns over, and its flight says so.
TEST(AltiqFlyStability, InAWindTheRocketWithPartsTurnsAndAnUnstableOneIsToldItDoesNotFlyStraight) {
    const std::string windy = "--no-files --builtin-motor --chute 0.3 --wind 4 --wind-from 270 ";
    const auto stable = run_program("altiq-fly", windy + kParts);
    ASSERT_EQ(stable.status, 0) << stable.err;
    EXPECT_EQ(stable.err.find("faster than a real rocket"), std::string::npos) << stable.err;
    EXPECT_EQ(stable.err.find("does not fly straight"), std::string::npos) << stable.err;

    const auto finless = run_program("altiq-fly", windy + "--nose ogive,0.07 --body 0.25");
    ASSERT_EQ(finless.status, 0) << finless.err;
    EXPECT_NE(finless.err.find("Stability: the rocket does not fly straight: its angle of attack "
                               "reaches "),
              std::string::npos)
        << finless.err;
    EXPECT_EQ(finless.err.find("faster than a real rocket"), std::string::npos);
}

struct Refusal {
    const char* arguments;
    const char* message;
};

TEST(AltiqFlyStability, RefusesValuesOutsideTheirRangesWithStatus2) {
    const Refusal cases[] = {
        {"--fins 100,0.05,0.02,0.04,0.02,0.05", "--fins: fin count must be 3 to 8, not 100"},
        {"--fins 4,0.05,0.02,0.04,0.02",
         "--fins takes COUNT,ROOT_M,TIP_M,SPAN_M,SWEEP_M,POSITION_M, "
         "not 4,0.05,0.02,0.04,0.02"},
        {"--nose cone,0.1", "--nose takes conical, ogive, parabolic or elliptical, not cone"},
        {"--nose ogive,0", "--nose: nose length must be more than 0 up to 10 m, not 0"},
        {"--body -1", "--body: body tube length must be more than 0 up to 20 m, not -1"},
        {"--inertia 0", "--inertia: pitch inertia must be more than 0 up to 1000 kg·m², not 0"},
        {"--motor-overhang 2", "--motor-overhang: motor overhang must be 0 to 1 m, not 2"},
        {"--transition 0.02,0,0.01",
         "--transition: transition diameter must be more than 0 up to 2 m, not 0"},
        {"--body 0.25 --cg 0.4",
         "Stage 1 CG must be 0 to 0.25 m from the nose tip (the rocket's length), not 0.4"},
        {"--body 0.25 --fins 3,0.05,0.02,0.04,0.02,0.3",
         "Stage 1 fin position must be 0 to 0.25 m (the stage's length), not 0.3"},
    };
    for (const Refusal& c : cases) {
        const auto result =
            run_program("altiq-fly", std::string("--no-files --builtin-motor ") + c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_EQ(result.err, std::string("altiq-fly: ") + c.message + " (see altiq-fly --help)\n")
            << c.arguments;
    }
}

}  // namespace
}  // namespace altiq
