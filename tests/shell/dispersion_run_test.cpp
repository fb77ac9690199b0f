// The dispersion run: the same seed gives the same flights on one thread and on several, a
// dispersion of one flight without deviations is the single flight, and the ellipse follows the
// spread of the points.
#include "shell/dispersion_run.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/notifier.h"
#include "guide/dispersion.h"
#include "shell/program_state.h"
#include "shell/run_control.h"
#include "support/started_program.h"

namespace altiq {
namespace {

void make_windy_parachute(ProgramState& state) {
    testing::start_offline(state);
    state.document.environment.model = 3;
    state.document.environment.rod_length = 0.9144;
    RecoveryAndWind& r = state.document.recovery;
    r.wind_speed = 4;
    r.wind_from = 250;
    r.first = {.kind = RecoveryKind::parachute, .diameter = 0.3, .cd = 0.75};
    r.field_radius = 40;
}

void expect_same_flights(const DispersionRun& a, const DispersionRun& b) {
    ASSERT_EQ(a.flights.size(), b.flights.size());
    for (std::size_t i = 0; i < a.flights.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.flights[i].landed, b.flights[i].landed);
        EXPECT_EQ(a.flights[i].x, b.flights[i].x);
        EXPECT_EQ(a.flights[i].y, b.flights[i].y);
        EXPECT_EQ(a.flights[i].apogee, b.flights[i].apogee);
        EXPECT_EQ(a.flights[i].deploy_velocity, b.flights[i].deploy_velocity);
        EXPECT_EQ(a.flights[i].landing_velocity, b.flights[i].landing_velocity);
    }
    EXPECT_EQ(a.summary.mean_x, b.summary.mean_x);
    EXPECT_EQ(a.summary.mean_y, b.summary.mean_y);
    EXPECT_EQ(a.summary.ellipses[2].semi_major, b.summary.ellipses[2].semi_major);
    EXPECT_EQ(a.summary.orientation_deg, b.summary.orientation_deg);
    EXPECT_EQ(a.summary.apogee_sigma, b.summary.apogee_sigma);
    EXPECT_EQ(a.summary.beyond_field_share, b.summary.beyond_field_share);
}

TEST(DispersionRun, SameSeedGivesTheSameFlightsOnOneThreadAndOnSeveral) {
    ProgramState state;
    make_windy_parachute(state);
    DispersionQuery query;
    query.flights = 200;
    query.seed = 42;
    const DispersionRun serial = run_dispersion(state, query, 1);
    const DispersionRun parallel = run_dispersion(state, query, 4);
    ASSERT_TRUE(serial.refusal.empty());
    EXPECT_EQ(serial.summary.landed, 200);
    expect_same_flights(serial, parallel);
    // The variations are real: another seed, other points; the spread is some metres.
    query.seed = 43;
    const DispersionRun other = run_dispersion(state, query, 4);
    EXPECT_NE(other.flights[0].x, serial.flights[0].x);
    EXPECT_GT(serial.summary.ellipses[0].semi_major, 1);
    EXPECT_GT(serial.summary.apogee_sigma, 0.5);
    EXPECT_GT(serial.summary.beyond_field_share, 0);
    EXPECT_LT(serial.summary.beyond_field_share, 1);
}

TEST(DispersionRun, OneFlightWithoutDeviationsIsTheSingleFlight) {
    ProgramState state;
    make_windy_parachute(state);
    DispersionQuery query;
    query.flights = 1;
    query.sigmas = {0, 0, 0, 0, 0, 0, 0};
    const DispersionRun run = run_dispersion(state, query, 1);
    SilentNotifier quiet;
    ASSERT_EQ(fly_whole_flight(state, quiet).outcome, FlightOutcome::completed);
    const DescentResults& d = state.flight.path.results;
    ASSERT_EQ(run.flights.size(), 1u);
    EXPECT_TRUE(run.flights[0].landed);
    EXPECT_EQ(run.flights[0].x, d.landing_x);
    EXPECT_EQ(run.flights[0].y, d.landing_y);
    EXPECT_EQ(run.flights[0].apogee, state.flight.results.apogee_altitude_ft / kFeetPerMetre);
    EXPECT_EQ(run.flights[0].deploy_velocity, d.deploy_velocity);
    EXPECT_EQ(run.summary.ellipses[0].semi_major, 0);
}

TEST(DispersionRun, CountsItsFlightsAndStopsOnCancel) {
    ProgramState state;
    make_windy_parachute(state);
    DispersionQuery query;
    query.flights = 40;
    DispersionProgress progress;
    const DispersionRun whole = run_dispersion(state, query, 3, &progress);
    EXPECT_EQ(progress.flown.load(), 40);
    EXPECT_FALSE(whole.cancelled);
    EXPECT_EQ(whole.summary.flights, 40);

    // Cancelled before it began: nothing flown, nothing summarised.
    DispersionProgress cancelled;
    cancelled.cancel = true;
    for (int threads : {1, 3}) {
        const DispersionRun run = run_dispersion(state, query, threads, &cancelled);
        EXPECT_TRUE(run.cancelled);
        EXPECT_TRUE(run.flights.empty());
        EXPECT_EQ(run.summary.flights, 0);
    }
    EXPECT_EQ(cancelled.flown.load(), 0);
}

TEST(DispersionSummary, EllipseAxesAndOrientationFollowThePoints) {
    // Four points on a line at 45° (north-east) and two across it.
    std::vector<DispersionFlight> flights;
    for (double t : {-2.0, -1.0, 1.0, 2.0}) flights.push_back({.landed = true, .x = t, .y = t});
    flights.push_back({.landed = true, .x = 0.5, .y = -0.5});
    flights.push_back({.landed = true, .x = -0.5, .y = 0.5});
    const DispersionSummary s = summarise_dispersion(flights);
    // Along the line: (8 + 2 + 2 + 8) / 5; across it: (0.5 + 0.5) / 5, in squared metres.
    EXPECT_NEAR(s.ellipses[0].semi_major, std::sqrt(20.0 / 5), 1e-12);
    EXPECT_NEAR(s.ellipses[0].semi_minor, std::sqrt(1.0 / 5), 1e-12);
    EXPECT_NEAR(s.ellipses[2].semi_major, 3 * std::sqrt(20.0 / 5), 1e-12);
    EXPECT_NEAR(s.orientation_deg, 45, 1e-9);
    EXPECT_NEAR(s.mean_x, 0, 1e-15);
}

}  // namespace
}  // namespace altiq
