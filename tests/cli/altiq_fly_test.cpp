#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/cli_runner.h"
#include "support/scratch_dir.h"

namespace altiq {
namespace {

using testing::run_program;

const std::string kFixtures = ALTIQ_FIXTURES_DIR;

// Metres (per second) from the JSON object, shown in feet as the figures were published.
double feet(const nlohmann::json& metres) {
    return metres.get<double>() * 3.28084;
}

nlohmann::json fly_json(const std::string& arguments) {
    const auto result = run_program("altiq-fly", "--json --no-files " + arguments);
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
    EXPECT_NEAR(feet(rect["rod_clear_velocity_m_per_s"]), 55, 2);
    EXPECT_NEAR(feet(rect["max_velocity_m_per_s"]), 174, 1);
    EXPECT_NEAR(feet(rect["apogee_m"]), 368, 1);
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
        EXPECT_NEAR(feet(other["apogee_m"]), feet(rect["apogee_m"]), 0.1) << rule;
    }

    const nlohmann::json icao = fly_json("--builtin-motor --atmosphere ICAO");
    const double drop = feet(rect["apogee_m"]) - feet(icao["apogee_m"]);
    EXPECT_GT(drop, 0.5);
    EXPECT_LT(drop, 1.5);
}

// A JSON number with the given decimals, as the text summary shows a figure.
std::string fixed(const nlohmann::json& value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value.get<double>());
    return text;
}

// Every figure of the JSON object is the figure the text summary prints, once the settings
// show metric units: the two forms cannot drift apart in a conversion.
TEST(AltiqFly, JsonFiguresAreTheTextSummarysInMetricUnits) {
    const test::ScratchDir dir;
    const std::string settings = dir.file("metric.ini");
    test::write_file(settings,
                     "[options]\nlinear=m\nweight=kg\nvelocity=m/sec\nacceleration=m/sec2\n"
                     "temperature=C\npressure=mbar\ndensity=kg/m3\n");
    for (const char* air : {"", "--atmosphere ICAO --base-alt 100"}) {
        SCOPED_TRACE(air);
        const std::string arguments =
            std::string("--builtin-motor --no-files --settings ") + settings + " " + air;
        const auto text = run_program("altiq-fly", arguments);
        ASSERT_EQ(text.status, 0) << text.err;
        const nlohmann::json j =
            fly_json(std::string("--builtin-motor --settings ") + settings + " " + air);
        const nlohmann::json& site = j["launch_site"];
        const std::string sea_level =
            site["constant_air"].get<bool>()
                ? "constant air"
                : "sea level " + fixed(site["sea_level_temperature_c"], 1) + " °C, " +
                      fixed(site["sea_level_pressure_pa"].get<double>() / 100, 2) + " mbar";
        std::vector<std::string> lines = {
            "lift-off mass " + fixed(j["liftoff_mass_kg"], 3) + " kg.",
            sea_level + "; base altitude " + fixed(site["base_altitude_m"], 1) + " m., rod " +
                fixed(site["rod_length_m"], 3) + " m.\n",
            "density " + fixed(site["density_kg_m3"], 5) + " kg/m3, speed of sound " +
                fixed(site["speed_of_sound_m_per_s"], 1) + " m/sec\n",
            "Apogee:        " + fixed(j["apogee_m"], 1) + " m. AGL at " +
                fixed(j["apogee_time_s"], 3) + " s (coast " + fixed(j["coast_time_s"], 3) + " s)\n",
            "Max velocity:  " + fixed(j["max_velocity_m_per_s"], 1) + " m/sec (Mach " +
                fixed(j["max_mach"], 3) + ")\n",
            "Max accel:     " + fixed(j["max_acceleration_m_per_s2"], 1) + " m/sec²\n",
            "Rod clear:     " + fixed(j["rod_clear_time_s"], 3) + " s at " +
                fixed(j["rod_clear_velocity_m_per_s"], 1) + " m/sec, " +
                fixed(j["rod_clear_altitude_m"], 2) + " m.\n",
            "Flight end:    " + fixed(j["end_time_s"], 3) + " s, " +
                std::to_string(j["samples"].get<int>()) + " samples\n",
        };
        ASSERT_EQ(j["burnouts"].size(), 1u);
        const nlohmann::json& burnout = j["burnouts"][0];
        lines.push_back("Burnout 1:     " + fixed(burnout["time_s"], 3) + " s at " +
                        fixed(burnout["altitude_m"], 1) + " m. AGL, " +
                        fixed(burnout["velocity_m_per_s"], 1) + " m/sec\n");
        ASSERT_EQ(j["delays"].size(), 3u);
        for (const nlohmann::json& delay : j["delays"]) {
            char head[32];
            std::snprintf(head, sizeof head, "Delay %2d s:    ", delay["delay_s"].get<int>());
            lines.push_back(head + fixed(delay["time_s"], 3) + " s at " +
                            fixed(delay["altitude_m"], 1) + " m. AGL, " +
                            fixed(delay["velocity_m_per_s"], 1) + " m/sec\n");
        }
        for (const std::string& line : lines) {
            EXPECT_NE(text.out.find(line), std::string::npos) << line << "\n" << text.out;
        }
    }
}

TEST(AltiqFly, ReferenceFlightWritesTheGoldenOutputAndPlotFiles) {
    const auto result = run_program("altiq-fly", "--builtin-motor");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string golden = kFixtures + "/output/reference/";
    EXPECT_EQ(testing::read_file(result.working_dir + "/altiq.out"),
              testing::read_file(golden + "altiq.out"));
    EXPECT_EQ(testing::read_file(result.working_dir + "/altiq.plt"),
              testing::read_file(golden + "altiq.plt"));

    const auto named = run_program("altiq-fly", "--builtin-motor --output a.txt --plot b.plt");
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(testing::read_file(named.working_dir + "/a.txt"),
              testing::read_file(golden + "altiq.out"));
    EXPECT_FALSE(std::filesystem::exists(named.working_dir + "/altiq.out"));

    // Without files nothing at all is written, not even the second method's airstart files.
    for (const char* method : {"altiq", "korvalin"}) {
        const auto none =
            run_program("altiq-fly", std::string("--builtin-motor --no-files --method ") + method);
        ASSERT_EQ(none.status, 0) << none.err;
        std::vector<std::string> written;
        for (const auto& entry : std::filesystem::directory_iterator(none.working_dir)) {
            written.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(written, std::vector<std::string>{"stderr.txt"}) << method;
    }
}

TEST(AltiqFly, ReportsAnOutputFileThatCannotBeWritten) {
    const auto result = run_program("altiq-fly", "--builtin-motor --output /nonexistent/dir/x.out");
    EXPECT_EQ(result.status, 4);
    EXPECT_NE(result.err.find("cannot write /nonexistent/dir/x.out"), std::string::npos);
}

TEST(AltiqFly, ReadsTheSettingsFileButNeverWritesIt) {
    const auto first = run_program("altiq-fly", "--builtin-motor --json --no-files");
    ASSERT_EQ(first.status, 0);
    EXPECT_FALSE(std::filesystem::exists(first.working_dir + "/altiq.ini"));

    const std::string ini = first.working_dir + "/custom.ini";
    std::ofstream(ini) << "[TOVA]\nintegration=Adams\n[environment]\nmodel=ICAO\n";
    const auto with = run_program("altiq-fly", "--builtin-motor --json --no-files --settings " + ini);
    ASSERT_EQ(with.status, 0) << with.err;
    const auto json = nlohmann::json::parse(with.out);
    EXPECT_EQ(json["integration"], "adams");
    EXPECT_EQ(json["atmosphere"], "ICAO");
    EXPECT_EQ(testing::read_file(ini), "[TOVA]\nintegration=Adams\n[environment]\nmodel=ICAO\n");

    const auto missing = run_program("altiq-fly", "--builtin-motor --settings /nonexistent.ini");
    EXPECT_EQ(missing.status, 3);
}

TEST(AltiqFly, TracksWithBothReductions) {
    const auto result = run_program("altiq-fly", "--json --builtin-motor --track 300 90 45 50 40 "
                                                 "--track-log log.txt");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto tracking = nlohmann::json::parse(result.out)["tracking"];
    for (const char* key : {"geodesic_altitude_m", "geodesic_error_pct", "midpoint_altitude_m",
                            "midpoint_error_pct"}) {
        EXPECT_TRUE(tracking[key].is_number()) << key;
    }
    EXPECT_TRUE(tracking["geodesic_closed"].is_boolean());
    EXPECT_FALSE(testing::read_file(result.working_dir + "/log.txt").empty());

    const auto refused = run_program("altiq-fly", "--builtin-motor --track 300 90 45 90 45");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("Tracking: "), std::string::npos) << refused.err;
}

TEST(AltiqFly, FliesASavedConfigurationLikeTheRocketItSaved) {
    const auto saved = run_program("altiq-fly", "--builtin-motor --json --no-files "
                                                "--save-config rocket.tvr");
    ASSERT_EQ(saved.status, 0) << saved.err;
    const std::string config = saved.working_dir + "/rocket.tvr";
    const auto again = run_program("altiq-fly", "--builtin-motor --json --no-files " + config);
    ASSERT_EQ(again.status, 0) << again.err;
    // The same flight; only the list of files written differs.
    nlohmann::json first = nlohmann::json::parse(saved.out);
    nlohmann::json second = nlohmann::json::parse(again.out);
    first.erase("files");
    second.erase("files");
    EXPECT_EQ(second, first);

    const auto missing = run_program("altiq-fly", "--builtin-motor /nonexistent/rocket.tvr");
    EXPECT_EQ(missing.status, 3);
    EXPECT_TRUE(missing.out.empty());
}

TEST(AltiqFly, ConfigurationNamingAnUnknownMotorNeedsTheToleranceFlag) {
    const std::string config = kFixtures + "/config/missing_motor.tvr";
    const auto strict = run_program("altiq-fly", "--builtin-motor --no-files " + config);
    EXPECT_EQ(strict.status, 3);
    EXPECT_NE(strict.err.find("Uh Oh"), std::string::npos) << strict.err;
    EXPECT_TRUE(strict.out.empty());

    const auto tolerant =
        run_program("altiq-fly", "--builtin-motor --no-files --ignore-missing-motor " + config);
    EXPECT_EQ(tolerant.status, 0) << tolerant.err;
}

TEST(AltiqFly, SecondMethodFliesAndWritesItsStageReport) {
    const nlohmann::json korvalin = fly_json("--builtin-motor --method korvalin");
    EXPECT_EQ(korvalin["method"], "korvalin");
    EXPECT_NEAR(feet(korvalin["apogee_m"]), 255.6, 0.05);
    EXPECT_EQ(fly_json("--builtin-motor --method rsim")["apogee_m"], korvalin["apogee_m"]);

    const auto report = run_program("altiq-fly", "--builtin-motor --method korvalin "
                                                 "--korvalin-report");
    ASSERT_EQ(report.status, 0) << report.err;
    const std::string out = testing::read_file(report.working_dir + "/altiq.out");
    const std::string golden = testing::read_file(kFixtures + "/korvalin/reference_report.txt");
    ASSERT_GE(out.size(), golden.size());
    EXPECT_EQ(out.substr(out.size() - golden.size()), golden);

    // The delays 0 and 3 s run out before apogee: the plot marks both (apogee plus two delays).
    const std::string plot = testing::read_file(report.working_dir + "/altiq.plt");
    EXPECT_NE(plot.find(" 0\nlegend3 "), std::string::npos) << plot;
    EXPECT_NE(plot.find(" 3\nread "), std::string::npos) << plot;
    EXPECT_EQ(plot.find("\nlegend4 "), std::string::npos) << plot;
    EXPECT_NE(plot.find("\nread 4\n"), std::string::npos);
}

TEST(AltiqFly, OptimalMassIsReportedAndAppliedOnRequest) {
    const nlohmann::json found = fly_json("--builtin-motor --method korvalin --optimal-mass");
    const double mass = found["optimal_mass_kg"].get<double>();
    EXPECT_GT(mass, 0.0);
    EXPECT_DOUBLE_EQ(found["liftoff_mass_kg"].get<double>(), 0.0502194276);

    const nlohmann::json applied =
        fly_json("--builtin-motor --method korvalin --optimal-mass --apply");
    EXPECT_NEAR(applied["liftoff_mass_kg"].get<double>(), mass, 1e-9);
    EXPECT_GT(applied["apogee_m"].get<double>(), found["apogee_m"].get<double>());

    const auto own_method = run_program("altiq-fly", "--builtin-motor --optimal-mass");
    EXPECT_EQ(own_method.status, 2);
}

TEST(AltiqFly, BacktrackingTunesTheDragAndSavesTheTunedRocket) {
    const nlohmann::json plain = fly_json("--builtin-motor --method korvalin");
    const double time = plain["apogee_time_s"].get<double>();
    const nlohmann::json same = fly_json("--builtin-motor --method korvalin --backtrack-time " +
                                         std::to_string(time));
    EXPECT_NEAR(same["backtrack_trim"].get<double>(), 1.0, 1e-3);
    EXPECT_NEAR(same["backtrack_cd"].get<double>(), 0.6, 1e-3);

    const auto tuned = run_program("altiq-fly", "--json --no-files --builtin-motor --method "
                                                "korvalin --backtrack-alt 60 --stage 1 "
                                                "--save-config tuned.tvr");
    ASSERT_EQ(tuned.status, 0) << tuned.err;
    const auto json = nlohmann::json::parse(tuned.out);
    EXPECT_GT(json["backtrack_cd"].get<double>(), 0.6);
    EXPECT_NEAR(feet(json["apogee_m"]), 60 * 3.28084, 1.0);
    EXPECT_NE(testing::read_file(tuned.working_dir + "/tuned.tvr").find(
                  std::to_string(json["backtrack_cd"].get<double>()).substr(0, 6)),
              std::string::npos);

    // An observed time of 0 is refused before anything is flown.
    const auto refused = run_program("altiq-fly", "--builtin-motor --method korvalin "
                                                  "--backtrack-time 0");
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.out.empty());
}

TEST(AltiqFly, ListsTheCatalogueAsJson) {
    const auto result = run_program("altiq-fly", "--builtin-motor --list-motors --json");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto motors = nlohmann::json::parse(result.out)["motors"];
    ASSERT_EQ(motors.size(), 1u);
    EXPECT_EQ(motors[0]["designation"], "A8");
    EXPECT_EQ(motors[0]["manufacturer"], "ES");
    EXPECT_EQ(motors[0]["delays_s"], (nlohmann::json{0, 3, 5}));
    EXPECT_EQ(motors[0]["point_count"], 10);
    EXPECT_DOUBLE_EQ(motors[0]["total_impulse_ns"].get<double>(), 2.3);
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

TEST(AltiqFly, ARocketWithoutWeightOrDragIsRefusedWhenItsConfigurationIsRead) {
    const auto result =
        run_program("altiq-fly", "--builtin-motor " + kFixtures + "/cli/no_weight_no_cd.tvr");
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.err.find("/cli/no_weight_no_cd.tvr> line 4: Stage 1 drag coefficient must be "
                              "more than 0 up to 10, not 0.000000.\n"),
              std::string::npos)
        << result.err;
    EXPECT_TRUE(result.out.empty());
    EXPECT_FALSE(std::filesystem::exists(result.working_dir + "/altiq.out"));
}

TEST(AltiqFly, EndsAFlightThatNeverLiftsOff) {
    const auto result = run_program("altiq-fly", "--motors " + kFixtures + "/cli/weak.eng");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("rocket did not lift off"), std::string::npos) << result.err;
}

TEST(AltiqFly, RejectsBadUsageWithStatus2) {
    for (const char* args : {"--integration euler", "--rod", "--rod abc", "--bogus",
                             "--atmosphere icao2", "--motors a --builtin-motor", "--apply",
                             "--method foo", "--track 1 2 3", "a.tvr b.tvr", "--stage 2",
                             "--no-files --output x"}) {
        const auto result = run_program("altiq-fly", args);
        EXPECT_EQ(result.status, 2) << args;
        EXPECT_FALSE(result.err.empty()) << args;
    }
}

}  // namespace
}  // namespace altiq
