#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/cli_runner.h"

namespace altiq {
namespace {

using testing::run_program;

const std::string kFixtures = ALTIQ_FIXTURES_DIR;

nlohmann::json fly_json(const std::string& arguments) {
    const auto result = run_program("altiq-fly", "--json " + arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    return nlohmann::json::parse(result.out);
}

TEST(AltiqFly, ReferenceFlightWithEveryRule) {
    const nlohmann::json rect = fly_json("--builtin-motor");
    EXPECT_EQ(rect["method"], "altiq");
    EXPECT_EQ(rect["integration"], "rectangular");
    EXPECT_EQ(rect["atmosphere"], "TOVA");
    EXPECT_EQ(rect["rocket"], "Estes Alpha III");
    EXPECT_EQ(rect["impulse_class"], "2.3 Ns, 92% A");
    EXPECT_NEAR(rect["burnouts"][0]["time_s"].get<double>(), 0.45, 0.0011);
    EXPECT_NEAR(rect["rod_clear_time_s"].get<double>(), 0.11, 0.01);
    EXPECT_NEAR(rect["rod_clear_velocity_fps"].get<double>(), 55, 2);
    EXPECT_NEAR(rect["max_velocity_fps"].get<double>(), 174, 1);
    EXPECT_NEAR(rect["apogee_ft"].get<double>(), 368, 1);
    EXPECT_NEAR(rect["apogee_time_s"].get<double>(), 4.65, 0.02);
    ASSERT_EQ(rect["delays"].size(), 3u);
    const double after[] = {0.45, 3.45, 5.45};
    for (int i = 0; i < 3; ++i) {
        const double t = rect["delays"][i]["time_s"].get<double>();
        EXPECT_GT(t, after[i]);
        EXPECT_LT(t, after[i] + 0.0015);
    }
    EXPECT_NEAR(rect["end_time_s"].get<double>(), rect["delays"][2]["time_s"].get<double>() + 0.001,
                1e-9);
    EXPECT_TRUE(rect["warnings"].empty());

    for (const char* rule : {"trapezoid", "adams"}) {
        const nlohmann::json other = fly_json(std::string("--builtin-motor --integration ") + rule);
        EXPECT_EQ(other["integration"], rule);
        EXPECT_NEAR(other["apogee_ft"].get<double>(), rect["apogee_ft"].get<double>(), 0.1) << rule;
    }

    const nlohmann::json icao = fly_json("--builtin-motor --atmosphere ICAO");
    const double drop = rect["apogee_ft"].get<double>() - icao["apogee_ft"].get<double>();
    EXPECT_GT(drop, 0.5);
    EXPECT_LT(drop, 1.5);
}

TEST(AltiqFly, ListsTheCatalogueAsJson) {
    const auto result = run_program("altiq-fly", "--builtin-motor --list-motors --json");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto motors = nlohmann::json::parse(result.out)["motors"];
    ASSERT_EQ(motors.size(), 1u);
    EXPECT_EQ(motors[0]["designation"], "A8");
    EXPECT_EQ(motors[0]["manufacturer"], "ES");
    EXPECT_EQ(motors[0]["delays"], (nlohmann::json{0, 3, 5}));
    EXPECT_EQ(motors[0]["point_count"], 10);
    EXPECT_DOUBLE_EQ(motors[0]["total_impulse"].get<double>(), 2.3);
}

TEST(AltiqFly, RefusesToFlySomethingElseThanAsked) {
    const auto missing = run_program("altiq-fly", "--json --motors /nonexistent/motors.eng");
    EXPECT_EQ(missing.status, 3);
    EXPECT_TRUE(missing.out.empty());
    EXPECT_NE(missing.err.find("Oops!: Motor file </nonexistent/motors.eng> not found..."),
              std::string::npos)
        << missing.err;

    const auto listing = run_program("altiq-fly", "--list-motors --motors /nonexistent/motors.eng");
    EXPECT_EQ(listing.status, 3);
    EXPECT_TRUE(listing.out.empty());
}

TEST(AltiqFly, EndsAFlightThatNeverLiftsOff) {
    const auto result = run_program("altiq-fly", "--motors " + kFixtures + "/cli/weak.eng");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("rocket did not lift off"), std::string::npos) << result.err;
}

TEST(AltiqFly, RejectsBadUsageWithStatus2) {
    for (const char* args : {"--integration euler", "--rod", "--rod abc", "--bogus",
                             "--atmosphere icao", "--motors a --builtin-motor"}) {
        const auto result = run_program("altiq-fly", args);
        EXPECT_EQ(result.status, 2) << args;
        EXPECT_FALSE(result.err.empty()) << args;
    }
}

}  // namespace
}  // namespace altiq
