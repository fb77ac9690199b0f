// The own method's path against closed forms: the terminal descent rate under a parachute, the
// drift in a constant wind, a tilted rod's landing downrange and weathercocking into the wind; and
// the impulse mass model's burn.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "common/conversions.h"
#include "sim/atmosphere.h"
#include "sim/flight_fixture.h"

namespace altiq {
namespace {

using flight_fixture::fly;
using flight_fixture::make_reference_rocket;

RecoveryDevice parachute(double diameter, double cd = kDefaultParachuteCd) {
    return {.kind = RecoveryKind::parachute, .diameter = diameter, .cd = cd};
}

// The reference rocket in constant air on a long flight to the ground.
const DescentResults& fly_to_ground(ProgramState& state) {
    fly(state, 5'000'000);
    return state.flight.path.results;
}

TEST(FlightPath, ParachuteDescendsAtTheTerminalRateAt100Metres) {
    ProgramState state;
    make_reference_rocket(state);
    state.document.recovery.first = parachute(0.3);
    state.document.recovery.deploy = DeployAt::apogee;
    const DescentResults& d = fly_to_ground(state);
    ASSERT_TRUE(d.deployed);
    ASSERT_TRUE(d.rate_100m_known) << "apogee " << d.deploy_altitude << " m";
    const double area = kPi * 0.3 * 0.3 / 4;
    const double terminal = std::sqrt(2 * state.flight.path.mass * kStandardGravity /
                                      (kConstantAirDensity * kDefaultParachuteCd * area));
    EXPECT_NEAR(d.descent_rate_100m, terminal, 0.005 * terminal);
    EXPECT_NEAR(d.landing_velocity, terminal, 0.005 * terminal);
    EXPECT_TRUE(d.landed);
    EXPECT_GT(d.landing_time, d.deploy_time);
}

TEST(FlightPath, ConstantWindCarriesTheParachuteWindTimesDescentTime) {
    ProgramState state;
    make_reference_rocket(state);
    RecoveryAndWind& r = state.document.recovery;
    r.first = parachute(0.3);
    r.deploy = DeployAt::apogee;
    r.wind_speed = 4;
    r.wind_from = 0;  // from the north: the air moves south, -y
    const DescentResults& d = fly_to_ground(state);
    ASSERT_TRUE(d.landed);
    const std::vector<DescentSample>& samples = state.flight.path.samples;
    // From a given height, once the canopy moves with the air.
    const auto from = std::find_if(samples.begin(), samples.end(),
                                   [](const DescentSample& s) { return s.position.z <= 80; });
    ASSERT_NE(from, samples.end());
    const double drift = d.landing_y - from->position.y;
    const double expected = -4 * (d.landing_time - from->time);
    EXPECT_NEAR(drift, expected, 0.01 * std::fabs(expected));
    EXPECT_NEAR(d.landing_x, 0, 1e-9);
    EXPECT_NEAR(d.landing_bearing, 180, 1);
}

TEST(FlightPath, TiltedRodLandsDownrangeAlongTheTilt) {
    for (double azimuth : {0.0, 90.0, 225.0}) {
        SCOPED_TRACE(azimuth);
        ProgramState state;
        make_reference_rocket(state);
        state.document.recovery.rod_angle = 10;
        state.document.recovery.rod_azimuth = azimuth;
        const DescentResults& d = fly_to_ground(state);
        ASSERT_TRUE(d.landed);
        EXPECT_GT(d.landing_distance, 20);
        EXPECT_NEAR(d.landing_bearing, azimuth, 0.01);
        EXPECT_GE(d.max_drift, d.landing_distance);
        // The rod clearance is reached along the rod: its height is the rod's cos 10° share.
        EXPECT_LT(state.flight.results.rod_clear_altitude, 0.9144);
        EXPECT_GT(state.flight.results.rod_clear_altitude, 0.9144 * std::cos(0.2));
    }
}

TEST(FlightPath, PointMassWeathercocksIntoASideWind) {
    ProgramState vertical;
    make_reference_rocket(vertical);
    fly(vertical);
    ProgramState windy;
    make_reference_rocket(windy);
    windy.document.recovery.wind_speed = 5;
    windy.document.recovery.wind_from = 270;  // from the west
    fly_to_ground(windy);
    const Vector3 apogee = windy.flight.path.results.apogee_position;
    EXPECT_LT(apogee.x, -5) << "the apogee lies upwind, west of the rod";
    EXPECT_NEAR(apogee.y, 0, 1e-9);
    // Turned out of the vertical, it climbs less high.
    EXPECT_LT(windy.flight.results.apogee_altitude_ft, vertical.flight.results.apogee_altitude_ft);
}

TEST(FlightPath, DualDeploymentOpensTheMainAtItsAltitude) {
    ProgramState state;
    make_reference_rocket(state);
    RecoveryAndWind& r = state.document.recovery;
    r.first = {.kind = RecoveryKind::streamer, .length = 0.8, .width = 0.05, .cd = 0.3};
    r.main = parachute(0.3);
    r.main_altitude = 40;
    r.deploy = DeployAt::apogee;
    const DescentResults& d = fly_to_ground(state);
    ASSERT_TRUE(d.main_deployed);
    EXPECT_LE(d.main_altitude, 40);
    EXPECT_GT(d.main_altitude, 39);
    EXPECT_GT(d.main_velocity, d.landing_velocity);
    EXPECT_GT(d.main_time, d.deploy_time);
}

TEST(FlightPath, APluggedMotorOpensTheDeviceOnlyAtApogee) {
    struct Case {
        bool plugged;
        DeployAt deploy;
        std::optional<double> delay;  // s, the user's own
        bool deployed;
    };
    const Case cases[] = {
        {false, DeployAt::delay, std::nullopt, true},
        {true, DeployAt::delay, std::nullopt, false},
        {true, DeployAt::delay, 0.0, false},
        {true, DeployAt::apogee, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.plugged << " " << static_cast<int>(c.deploy));
        ProgramState state;
        make_reference_rocket(state);
        // The built-in A8 as a catalogue's "P" reads: one delay of 0, the flight ends at burnout.
        Motor& motor = state.catalogues.motors.motors[0];
        motor.delays = {0, -1};
        motor.delay_count = 1;
        motor.plugged = c.plugged;
        state.document.recovery.first = parachute(0.3);
        state.document.recovery.deploy = c.deploy;
        state.document.recovery.delay = c.delay;
        const DescentResults& d = fly_to_ground(state);
        EXPECT_EQ(d.deployed, c.deployed);
        EXPECT_TRUE(d.landed);
    }
}

TEST(FlightPath, ImpulseMassModelBurnsThePropellantByTheImpulse) {
    ProgramState constant;
    make_reference_rocket(constant);
    fly(constant);
    ProgramState impulse;
    make_reference_rocket(impulse);
    impulse.document.settings.mass_model = kImpulseMass;
    fly(impulse);
    const Motor& motor = impulse.catalogues.motors.motors[0];
    const double burnt = impulse.flight.results.liftoff_mass - impulse.flight.state.mass;
    EXPECT_NEAR(burnt, motor.propellant_weight, 0.005 * motor.propellant_weight);
    EXPECT_NE(impulse.flight.results.apogee_altitude_ft,
              constant.flight.results.apogee_altitude_ft);
    EXPECT_NEAR(impulse.flight.results.apogee_altitude_ft,
                constant.flight.results.apogee_altitude_ft,
                0.02 * constant.flight.results.apogee_altitude_ft);
}

}  // namespace
}  // namespace altiq

namespace altiq {
namespace {

// A mass curve that burns all of the propellant in the first half of the burn: by then the curve
// model has burnt it all, the impulse model the share of the impulse delivered (5 of 7.5 N·s).
TEST(FlightPath, CurveMassModelFollowsTheMotorsMassCurve) {
    for (int model : {kCurveMass, kImpulseMass}) {
        SCOPED_TRACE(model);
        ProgramState state;
        make_reference_rocket(state);
        MotorTable& table = state.catalogues.motors;
        const int motor =
            flight_fixture::add_motor(table, {0, 0.5f, 1.0f}, {10, 10, 0}, 0.004, 0.02);
        const Motor& m = table.motors[motor];
        table.point_masses.resize(table.point_times.size(), -1.0f);
        const float masses[] = {0.004f, 0.0f, 0.0f};
        for (int i = 0; i < 3; ++i) table.point_masses[m.first_point + i] = masses[i];
        state.document.rocket.stages[0].core_motor = motor;
        state.document.settings.mass_model = model;
        flight_fixture::launch(state);
        flight_fixture::step_to(state, 0.5);
        const double burnt = state.flight.results.liftoff_mass - state.flight.state.mass;
        EXPECT_NEAR(burnt, model == kCurveMass ? 0.004 : 0.004 * 5 / 7.5, 0.00005);
    }
}

}  // namespace
}  // namespace altiq
