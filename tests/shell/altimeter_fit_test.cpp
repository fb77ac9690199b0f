#include "shell/altimeter_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "altimeter/altimeter_log.h"
#include "altimeter/flight_comparison.h"
#include "cli/cli_runner.h"
#include "common/text_format.h"
#include "plots/flight_csv_reader.h"
#include "shell/program_state.h"
#include "shell/run_control.h"
#include "support/scratch_dir.h"
#include "support/started_program.h"

namespace altiq {
namespace {

const std::string kDefaultRocket = std::string(ALTIQ_FIXTURES_DIR) + "/config/default_rocket.tvr";

// The three ways an altimeter writes the same samples (time s, altitude m): CSV in feet after a
// comment block, blank-separated milliseconds and metres, and semicolons with decimal commas.
std::string log_text(int layout, const std::vector<double>& time, const std::vector<double>& alt) {
    std::string text;
    switch (layout) {
        case 0:
            text = "# Logger 2\n# Flight 12\nTime (s),Altitude (ft),Temp (C)\n";
            break;
        case 1:
            text = "ms  height[m]\n";
            break;
        default:
            text = "Seconds;AGL ft\n";
            break;
    }
    for (std::size_t i = 0; i < time.size(); ++i) {
        const double feet = alt[i] * 3.28084;
        std::string row;
        switch (layout) {
            case 0:
                row = altiq::format("%.3f,%.2f,21.5\n", time[i], feet);
                break;
            case 1:
                row = altiq::format("%d  %.3f\n", static_cast<int>(time[i] * 1000 + 0.5), alt[i]);
                break;
            default: {
                row = altiq::format("%.3f;%.2f\n", time[i], feet);
                for (char& ch : row) {
                    if (ch == '.') ch = ',';
                }
            }
        }
        text += row;
    }
    return text;
}

// A flight's altitude (m) against time (s) from its CSV: the samples up to the highest, then the
// fall. The second method's flight ends at apogee, where an altimeter keeps recording, so it is
// continued by the fall of the own method's flight of the same rocket, moved onto its apogee.
struct Profile {
    std::vector<double> time, altitude;
};

Profile flight_profile(const FlightTrace& flight, const FlightTrace& own) {
    Profile profile{flight.time, flight.altitude};
    const auto top = [](const FlightTrace& trace) {
        return static_cast<std::size_t>(
            std::max_element(trace.altitude.begin(), trace.altitude.end()) -
            trace.altitude.begin());
    };
    const std::size_t flight_top = top(flight);
    if (flight_top + 1 < flight.time.size()) return profile;
    const std::size_t own_top = top(own);
    const double shift_time = flight.time[flight_top] - own.time[own_top];
    const double shift_altitude = flight.altitude[flight_top] - own.altitude[own_top];
    for (std::size_t i = own_top + 1; i < own.time.size(); ++i) {
        profile.time.push_back(own.time[i] + shift_time);
        profile.altitude.push_back(own.altitude[i] + shift_altitude);
    }
    return profile;
}

TEST(FitCd, LogOfACd075FlightFitsBackFromCd06) {
    test::ScratchDir dir;
    const std::string rocket_075 = dir.file("cd075.tvr");
    std::string config = test::read_file(kDefaultRocket);
    config.replace(config.find("0.600000"), 8, "0.750000");
    test::write_file(rocket_075, config);
    std::map<std::string, FlightTrace> flights;
    for (const char* method : {"altiq", "korvalin"}) {
        const std::string csv = dir.file(std::string(method) + ".csv");
        const auto flown =
            testing::run_program("altiq-fly", "--no-files --method " + std::string(method) +
                                                  " --csv " + csv + " " + rocket_075);
        ASSERT_EQ(flown.status, 0) << flown.err;
        const FlightCsvReadResult samples = read_flight_csv(csv);
        ASSERT_TRUE(samples.ok) << samples.error;
        flights[method] = samples.trace;
    }
    for (const char* method : {"altiq", "korvalin"}) {
        const FlightTrace& flight = flights[method];
        const Profile profile = flight_profile(flight, flights["altiq"]);
        // An altimeter recording at 20 Hz: two seconds on the pad, then the flight from 3 s into
        // the recording to the ejection; ±0.5 m of noise.
        std::mt19937 random(75);
        std::uniform_real_distribution<double> noise(-0.5, 0.5);
        std::vector<double> time, altitude;
        for (int i = 20; 0.05 * i <= 3 + profile.time.back(); ++i) {
            const double t = 0.05 * i;
            const double above_pad = t < 3 ? 0 : value_at(profile.time, profile.altitude, t - 3);
            time.push_back(t);
            altitude.push_back(above_pad + noise(random));
        }
        for (int layout = 0; layout < 3; ++layout) {
            const std::string log = dir.file(altiq::format("log%d.txt", layout));
            test::write_file(log, log_text(layout, time, altitude));
            const auto fit = testing::run_program(
                "altiq-fly", "--json --no-files --fit-cd --method " + std::string(method) +
                                 " --altimeter-log " + log + " " + kDefaultRocket);
            ASSERT_EQ(fit.status, 0) << fit.err;
            const nlohmann::json altimeter = nlohmann::json::parse(fit.out)["altimeter"];
            EXPECT_NEAR(altimeter["fitted_cd"].get<double>(), 0.75, 0.0075)
                << method << " format " << layout;
            EXPECT_NEAR(altimeter["fit_apogee_error_m"].get<double>(), 0, 0.05);
            EXPECT_NEAR(altimeter["log_apogee_m"].get<double>(), flight.figures.apogee, 0.25);
            EXPECT_GT(altimeter["sim_apogee_m"].get<double>(),
                      altimeter["log_apogee_m"].get<double>());
        }
    }
}

TEST(FitCd, LeavesTheFlightAsItWasUntilApplied) {
    for (int method : {0, 1}) {
        ProgramState state;
        testing::start_offline(state);
        state.document.settings.calc_method = method;
        RecordingNotifier notifier;
        ASSERT_EQ(fly_whole_flight(state, notifier).outcome, FlightOutcome::completed);
        const double apogee = state.flight.results.apogee_altitude_ft;
        const double cd = state.document.rocket.stages[0].cd;
        const double target = apogee / 3.28084 - 10;

        const CdFit fit = fit_cd_to_apogee(state, target);
        ASSERT_TRUE(fit.found) << fit.failure;
        EXPECT_EQ(fit.second_method, method == 1);
        EXPECT_GT(fit.fitted_cd, cd);
        EXPECT_NEAR(fit.fit_apogee, target, 0.05);
        EXPECT_DOUBLE_EQ(state.flight.results.apogee_altitude_ft, apogee);
        EXPECT_DOUBLE_EQ(state.document.rocket.stages[0].cd, cd);
        EXPECT_GT(state.flight.state.flight_time, 0);

        apply_fitted_cd(state, fit, notifier);
        EXPECT_DOUBLE_EQ(state.document.rocket.stages[0].cd, fit.fitted_cd);
        EXPECT_EQ(state.flight.state.flight_time, 0);
        ASSERT_EQ(fly_whole_flight(state, notifier).outcome, FlightOutcome::completed);
        EXPECT_NEAR(state.flight.results.apogee_altitude_ft / 3.28084, target, 0.05);
    }
    ProgramState state;
    testing::start_offline(state);
    EXPECT_EQ(fit_cd_to_apogee(state, 0).failure, "the log's apogee is not above the pad");
    EXPECT_FALSE(fit_cd_to_apogee(state, 1e6).found);
}

}  // namespace
}  // namespace altiq
