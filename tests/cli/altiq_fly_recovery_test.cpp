// altiq-fly with a rod tilt, wind, recovery and dispersion: the ranges refused with exit 2 and the
// range named, the "descent" object and its nulls, the summary's lines, the CSV's path columns
// and a dispersion's JSON repeated byte for byte for a seed.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "cli/cli_runner.h"

namespace altiq {
namespace {

using testing::run_program;

struct Refusal {
    const char* arguments;
    const char* message;
};

TEST(AltiqFlyRecovery, ValuesOutsideTheirRangesAreRefusedNamingTheRange) {
    const Refusal refusals[] = {
        {"--launch-angle 31", "--launch-angle: the rod angle takes 0 to 30 degrees, not 31"},
        {"--launch-azimuth -1", "--launch-azimuth: the azimuth takes 0 to 360 degrees, not -1"},
        {"--wind 100", "--wind: the wind speed takes 0 to 50 m/s, not 100"},
        {"--wind-exponent 1.5", "--wind-exponent: the wind exponent takes 0 to 1, not 1.5"},
        {"--chute 0", "--chute: the parachute diameter takes above 0 up to 20 m, not 0"},
        {"--chute 0.3,0", "--chute: the recovery Cd takes above 0 up to 3, not 0"},
        {"--streamer 1", "--streamer takes LENGTH_M,WIDTH_M[,CD], not 1"},
        {"--main 0.9", "--main and --main-alt go together"},
        {"--chute 0.3 --streamer 1,0.05", "--chute and --streamer exclude each other"},
        {"--delay 61", "--delay: the delay takes 0 to 60 s, not 61"},
        {"--deploy apogee --delay 3", "--delay and --deploy apogee exclude each other"},
        {"--deploy later", "--deploy takes delay or apogee, not later"},
        {"--mass-model linear", "--mass-model takes constant, impulse or curve, not linear"},
        {"--dispersion 0", "--dispersion takes 1 to 1e+06, not 0"},
        {"--seed 3", "--seed and the --sigma options go with --dispersion"},
        {"--dispersion 10 --sigma-cd 101",
         "--sigma-cd: the standard deviation takes 0 to 100 %, not 101"},
        {"--motor-guide --chute 0.3",
         "--motor-guide flies many rockets and writes no files: --chute has no use with it"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.arguments);
        const auto run = run_program("altiq-fly", std::string("--builtin-motor ") + r.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "altiq-fly: " + std::string(r.message) + " (see altiq-fly --help)\n");
        EXPECT_EQ(run.out, "");
    }
}

TEST(AltiqFlyRecovery, DescentObjectWithNullsWhereNothingHappened) {
    const auto plain = run_program("altiq-fly", "--json --no-files --builtin-motor");
    EXPECT_FALSE(nlohmann::json::parse(plain.out).contains("descent"));
    const auto run = run_program("altiq-fly",
                                 "--json --no-files --builtin-motor --chute 0.3 "
                                 "--wind 3 --wind-from 90 --field-radius 20");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json flown = nlohmann::json::parse(run.out);
    const nlohmann::json& d = flown["descent"];
    // The built-in A8's delay that runs out nearest apogee (its 5 s delay here); apogee is
    // above 100 m, and there is no main.
    const double apogee_time = flown["apogee_time_s"].get<double>();
    double nearest = 0;
    for (const nlohmann::json& delay : flown["delays"]) {
        const double t = delay["time_s"].get<double>();
        if (std::fabs(t - apogee_time) < std::fabs(nearest - apogee_time)) nearest = t;
    }
    EXPECT_EQ(d["deploy_time_s"].get<double>(), nearest);
    EXPECT_GT(nearest, apogee_time);
    EXPECT_NEAR(d["descent_rate_100m_m_per_s"].get<double>(),
                d["landing_velocity_m_per_s"].get<double>(), 0.01);
    EXPECT_TRUE(d["main_deploy_time_s"].is_null());
    // Blown west, downwind of a wind from the east.
    EXPECT_LT(d["landing_x_m"].get<double>(), -20);
    EXPECT_NEAR(d["landing_bearing_deg"].get<double>(), 270, 0.5);
    EXPECT_GE(d["max_drift_m"].get<double>(), d["landing_distance_m"].get<double>());
    // The ascent's figures are those of the vertical flight only without wind; the beyond-field
    // warning and the point-mass note are said.
    EXPECT_NE(run.err.find("Recovery: the rocket lands "), std::string::npos);
    EXPECT_NE(run.err.find("beyond the field radius of 20.0 m"), std::string::npos);
    EXPECT_NE(run.err.find("turns it into the wind faster than a real rocket"), std::string::npos);
}

TEST(AltiqFlyRecovery, SummaryGainsTheDescentLines) {
    const auto run = run_program("altiq-fly",
                                 "--no-files --builtin-motor --streamer 0.8,0.05 "
                                 "--deploy apogee --launch-angle 10 "
                                 "--launch-azimuth 90 --no-settings");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* line :
         {"\nRod and wind:  rod 10.0 deg toward 90 deg; wind 0.0 ft/sec from 0 deg at 10 m, "
          "exponent 0.000\n",
          "\nRecovery:      streamer 2.6 ft. x 0.2 ft., Cd 0.30\n", "\nDeployment:    ",
          "\nLanding:       ", ", bearing 90 deg (east ", "\nMax drift:     "}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    }
    // A thin streamer brings it down hard.
    EXPECT_EQ(run.err.substr(0, 31), "Recovery: the rocket lands at 8");
    EXPECT_NE(run.err.find(" m/s, faster than 6 m/s\n"), std::string::npos);
}

// The second method flies its ascent vertically and says so; the descent runs east in a westerly
// from its ejection at the rod, with the rod tilt not flown.
TEST(AltiqFlyRecovery, SecondMethodDescendsFromItsVerticalAscent) {
    const auto run = run_program("altiq-fly",
                                 "--json --no-files --builtin-motor --method korvalin --chute 0.3 "
                                 "--wind 3 --wind-from 270 --launch-angle 10 --no-settings");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("altiq-fly: the second method's ascent is vertical and closed-form, "
                           "without drift"),
              std::string::npos)
        << run.err;
    const nlohmann::json descent = nlohmann::json::parse(run.out).at("descent");
    EXPECT_GT(descent.at("landing_x_m").get<double>(), 10);
    EXPECT_NEAR(descent.at("landing_y_m").get<double>(), 0, 1e-9);
    EXPECT_NEAR(descent.at("landing_bearing_deg").get<double>(), 90, 1e-9);
}

TEST(AltiqFlyRecovery, CsvGainsThePathColumnsAndTheDescentSamples) {
    const auto run = run_program("altiq-fly",
                                 "--no-files --builtin-motor --chute 0.3 --wind 2 "
                                 "--csv flight.csv");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string csv = testing::read_file(run.working_dir + "/flight.csv");
    std::istringstream lines(csv);
    std::string header, row, last;
    std::getline(lines, header);
    EXPECT_EQ(header,
              "time_s,altitude_m,velocity_m_per_s,acceleration_m_per_s2,thrust_n,mass_kg,"
              "drag_coefficient,mach,stage,x_m,y_m,z_m\r");
    int rows = 0;
    double previous_time = -1;
    bool times_rise = true;
    while (std::getline(lines, row)) {
        ++rows;
        const double time = std::stod(row.substr(0, row.find(',')));
        times_rise = times_rise && time > previous_time;
        previous_time = time;
        last = row;
    }
    EXPECT_TRUE(times_rise);
    EXPECT_GT(rows, 61 + 150);  // the ascent's samples to the delay, then 100 ms descent samples
    EXPECT_EQ(last.substr(last.rfind(',')), ",0\r") << "the last row is the landing";
}

TEST(AltiqFlyRecovery, DispersionJsonIsRepeatedByteForByteForASeed) {
    const std::string args =
        "--json --no-files --builtin-motor --chute 0.3 --wind 3 --dispersion 300 --seed 7";
    const auto first = run_program("altiq-fly", args);
    const auto again = run_program("altiq-fly", args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, again.out);
    const nlohmann::json d = nlohmann::json::parse(first.out)["dispersion"];
    EXPECT_EQ(d["flights"], 300);
    EXPECT_EQ(d["landing_points_m"].size(), 300u);
    EXPECT_EQ(d["ellipses"].size(), 3u);
    EXPECT_GT(d["apogee_sigma_m"].get<double>(), 0);
    const auto other = run_program("altiq-fly", args + "1");
    EXPECT_NE(nlohmann::json::parse(other.out)["dispersion"]["mean_x_m"], d["mean_x_m"]);
}

}  // namespace
}  // namespace altiq
