#include "output/korvalin_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "sim/korvalin_test_rocket.h"

namespace altiq {
namespace {

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(KorvalinReport, ReferenceRocketMatchesTheGoldenFile) {
    auto state = testing::reference_rocket();
    testing::fly_launch(*state);
    const std::string golden = read_file(ALTIQ_FIXTURES_DIR "/korvalin/reference_report.txt");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(korvalin_report_text(*state), golden);

    // The file writer appends exactly that text.
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fputs("table\n", file);
    EXPECT_TRUE(write_korvalin_report(file, *state));
    std::rewind(file);
    std::string written;
    char buffer[512];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) written.append(buffer, got);
    std::fclose(file);
    EXPECT_EQ(written, "table\n" + golden);
}

TEST(KorvalinReport, TwoStagesInMetresWithTheSecondStageTuned) {
    auto state = std::make_unique<ProgramState>();
    install_builtin_motor(state->motors);
    reset_stages(state->rocket, state->korvalin);
    testing::set_standard_launch_site(*state);
    apply_default_rocket(*state);
    Rocket& rocket = state->rocket;
    rocket.stage_count = 2;
    rocket.stages[1].core_motor = 0;
    rocket.stages[1].empty_weight = 0.02;
    rocket.stages[1].cd = 0.5;
    rocket.stages[1].diameter = 0.5;
    state->settings.units.linear = 1;
    state->korvalin_tools.backtrack_stage = 1;
    testing::prepare_rocket(*state);
    testing::fly_launch(*state);
    const std::string report = korvalin_report_text(*state);

    const size_t first = report.find("\nFor Stage 1:\n\n");
    const size_t second = report.find("\nFor Stage 2:\n\n");
    ASSERT_EQ(first, 0u);
    ASSERT_NE(second, std::string::npos);
    const std::string booster = report.substr(0, second);
    const std::string sustainer = report.substr(second);

    // Without a staging delay only the top stage reports a maximum altitude.
    EXPECT_EQ(booster.find("Maximum Altitude"), std::string::npos);
    EXPECT_NE(sustainer.find("Maximum Altitude (m): "), std::string::npos);
    EXPECT_EQ(report.find("Airstart"), std::string::npos);
    EXPECT_EQ(report.find("Staging Velocity"), std::string::npos);

    // The untuned stage ends its area line with its K; the tuned one prints its drag first.
    EXPECT_NE(booster.find("Cross-Sectional Area (cm^2)   =   4.827  \n"
                           "Sea Level K (kg*m/sec^2)*10^4 =   1.775\n"),
              std::string::npos)
        << booster;
    const size_t drag =
        sustainer.find("Drag Coefficient =  0.5000      Sea Level K (kg*m/sec^2)*10^4 = ");
    const size_t area = sustainer.find("\nCross-Sectional Area (cm^2)   = ");
    ASSERT_NE(drag, std::string::npos) << sustainer;
    EXPECT_LT(drag, area);
    EXPECT_EQ(sustainer.find("Sea Level K", area), std::string::npos);

    // The report leaves the last stage's drag area behind.
    EXPECT_NEAR(state->flight.reference_diameter, 0.5 * 0.0254, 1e-12);
}

}  // namespace
}  // namespace altiq
