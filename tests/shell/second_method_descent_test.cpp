// The second method on a path: its vertical, closed-form ascent is flown as without recovery,
// the device opens at the state its record gives, with no drift, and the descent runs down the
// wind from there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/conversions.h"
#include "common/notifier.h"
#include "shell/descent_notes.h"
#include "shell/program_state.h"
#include "shell/run_control.h"
#include "support/started_program.h"
#include "support/test_motor.h"

namespace altiq {
namespace {

void start_second_method(ProgramState& state) {
    testing::start_offline(state);
    state.document.settings.calc_method = kKorvalinMethod;
}

TEST(SecondMethodDescent, AscentIsTheVerticalFlightAndTheDescentDriftsWithTheWind) {
    RecordingNotifier notifier;
    ProgramState vertical;
    start_second_method(vertical);
    ASSERT_EQ(fly_whole_flight(vertical, notifier).outcome, FlightOutcome::completed);
    EXPECT_EQ(vertical.flight.path.phase, PathPhase::off);
    EXPECT_TRUE(descent_page_notes(vertical).empty());

    ProgramState state;
    start_second_method(state);
    RecoveryAndWind& r = state.document.recovery;
    r.wind_speed = 3;
    r.wind_from = 270;  // from the west: the rocket drifts east
    r.first = {.kind = RecoveryKind::parachute, .diameter = 0.3, .cd = 0.75};
    r.deploy = DeployAt::apogee;
    ASSERT_EQ(fly_whole_flight(state, notifier).outcome, FlightOutcome::completed);

    // Every figure of the ascent as without the path.
    const FlightResults& a = vertical.flight.results;
    const FlightResults& b = state.flight.results;
    EXPECT_EQ(b.apogee_time, a.apogee_time);
    EXPECT_EQ(b.apogee_altitude_ft, a.apogee_altitude_ft);
    EXPECT_EQ(b.max_velocity, a.max_velocity);
    EXPECT_EQ(state.flight.state.flight_time, vertical.flight.state.flight_time);
    EXPECT_EQ(state.flight.history.count, vertical.flight.history.count);
    EXPECT_EQ(state.flight.atmosphere.density, vertical.flight.atmosphere.density);

    const FlightPath& p = state.flight.path;
    const DescentResults& d = p.results;
    ASSERT_EQ(p.phase, PathPhase::landed);
    ASSERT_TRUE(d.deployed && d.landed);
    EXPECT_EQ(d.deploy_time, a.apogee_time);
    EXPECT_NEAR(d.deploy_altitude, a.apogee_altitude_ft / kFeetPerMetre, 1e-9);
    EXPECT_EQ(d.apogee_position.x, 0);
    EXPECT_EQ(d.apogee_position.y, 0);
    // Under its canopy the rocket takes the wind's speed within its first second: the drift is
    // just short of the wind's speed times the time under the canopy (20 s here).
    const double drift = r.wind_speed * (d.landing_time - d.deploy_time);
    EXPECT_LT(d.landing_x, drift);
    EXPECT_GT(d.landing_x, 0.97 * drift);
    EXPECT_NEAR(d.landing_y, 0, 1e-6);
    EXPECT_NEAR(d.landing_bearing, 90, 1e-6);

    const std::vector<PageNote> notes = descent_page_notes(state);
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes[0].text, "Ascent: vertical, no drift");
}

// A plugged top motor ejects nothing: its device opens only with apogee deployment, whichever
// motor flew before. The motor is added after the built-in one, so that the flight state's motor
// (which only the own method sets) is not the one the rocket flies.
TEST(SecondMethodDescent, APluggedTopMotorOpensTheDeviceOnlyAtApogee) {
    for (const DeployAt deploy : {DeployAt::delay, DeployAt::apogee}) {
        for (const bool plugged : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << "plugged " << plugged << ", apogee " << (deploy == DeployAt::apogee));
            ProgramState state;
            start_second_method(state);
            MotorTable& motors = state.catalogues.motors;
            const int motor = testing::append_test_motor(motors, {.times = {0, 0.05f, 0.9f, 1},
                                                                  .thrusts = {10, 10, 10, 0},
                                                                  .propellant_kg = 0.003,
                                                                  .loaded_kg = 0.016,
                                                                  .diameter_mm = 18,
                                                                  .delays = {0, -1}});
            motors.motors[static_cast<size_t>(motor)].plugged = plugged;
            state.document.rocket.stages[0].core_motor = motor;
            state.document.recovery.first = {
                .kind = RecoveryKind::parachute, .diameter = 0.3, .cd = 0.75};
            state.document.recovery.deploy = deploy;
            RecordingNotifier notifier;
            ASSERT_EQ(fly_whole_flight(state, notifier).outcome, FlightOutcome::completed);
            const DescentResults& d = state.flight.path.results;
            EXPECT_EQ(d.deployed, !plugged || deploy == DeployAt::apogee);
            EXPECT_TRUE(d.landed);
        }
    }
}

// The record ends at apogee, before the motor's delays run out: the device opens at its end.
TEST(SecondMethodDescent, ADelayBeyondTheRecordOpensAtItsEnd) {
    RecordingNotifier notifier;
    ProgramState state;
    start_second_method(state);
    RecoveryAndWind& r = state.document.recovery;
    r.first = {.kind = RecoveryKind::streamer, .length = 1, .width = 0.05, .cd = 0.3};
    r.delay = 30;
    ASSERT_EQ(fly_whole_flight(state, notifier).outcome, FlightOutcome::completed);
    const DescentResults& d = state.flight.path.results;
    ASSERT_TRUE(d.deployed && d.landed);
    EXPECT_EQ(d.deploy_time, state.flight.state.flight_time);
    EXPECT_NEAR(d.landing_x, 0, 1e-9);
    EXPECT_GT(d.landing_time, d.deploy_time);
}

}  // namespace
}  // namespace altiq
