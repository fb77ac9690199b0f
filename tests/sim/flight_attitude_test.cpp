// A rocket with components above the rod turns under its aerodynamic moment: in a side wind its
// angle of attack is a damped oscillation whose period shrinks as the speed grows, it weathercocks
// so that its apogee lies upwind, an unstable one does not fly straight, and with no wind on a
// vertical rod it flies the vertical flight to the last bit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sim/flight_fixture.h"
#include "sim/flight_turning.h"
#include "stability/stability.h"

namespace altiq {
namespace {

using flight_fixture::add_motor;
using flight_fixture::fly;
using flight_fixture::give_components;
using flight_fixture::launch;
using flight_fixture::make_reference_rocket;

void make_rocket_with_components(ProgramState& state) {
    make_reference_rocket(state);
    give_components(state.document.rocket);
}

// A long, even burn (8 N for 3 s), so that the speed keeps growing through several swings.
void fit_long_burn(ProgramState& state) {
    const int motor =
        add_motor(state.catalogues.motors, {0, 0.05f, 2.95f, 3}, {8, 8, 8, 0}, 0.012, 0.024, {3});
    state.document.rocket.stages[0].core_motor = motor;
}

// The angle of attack in the plane of a west wind (the x-z plane), positive with the nose turned
// downwind of the air-relative velocity, one value a step from the rod's end to the burnout.
struct Swing {
    std::vector<double> time, alpha, speed;
};

Swing record_swing(ProgramState& state, double until) {
    Swing swing;
    launch(state);
    const FlightPath& p = state.flight.path;
    while (state.flight.state.running == 1 && state.flight.state.flight_time < until) {
        flight_step(state.own_method(), 0);
        if (p.on_rod) continue;
        const Vector3 air = air_velocity(p);
        const double across = p.body_axis.x * air.z - p.body_axis.z * air.x;
        const double along = p.body_axis.x * air.x + p.body_axis.z * air.z;
        swing.time.push_back(state.flight.state.flight_time);
        swing.alpha.push_back(std::atan2(across, along));
        swing.speed.push_back(length_of(air));
    }
    return swing;
}

// One fin set 0.1 m behind the CG (CNα 10, S 10 cm², I 0.001 kg·m², ρ 1.2): in a 50 m/s flow
// along the axis, a pitch rate of 1 rad/s meets ½ρ|v|S·CNα·arm²·ω = 3.0e-3 N·m against it, which
// takes 0.003 rad/s off in a 1 ms step; a flow from the side turns the nose into it.
TEST(FlightAttitude, FinsBehindTheCentreOfGravityDampAndRestore) {
    StackAttitude stack;
    stack.known = true;
    stack.surface_count = 1;
    stack.surfaces[0] = {10, 0.3};
    stack.reference_area = 1e-3;
    stack.loaded_mass = stack.burnout_mass = 0.05;
    stack.loaded_cg = stack.burnout_cg = 0.2;
    stack.loaded_inertia = stack.burnout_inertia = 0.001;

    FlightPath turning;
    turning.velocity = {0, 0, 50};
    turning.angular_velocity = {0, 1, 0};
    turn_under_moments(turning, stack, {{0, 0, 50}, 50, 1.2, 0, 0, 0.05}, 0.001);
    EXPECT_NEAR(turning.angular_velocity.y, 1 - 0.003, 1e-8);

    FlightPath side_flow;
    side_flow.velocity = {1, 0, 50};
    const double speed = std::hypot(1.0, 50.0);
    turn_under_moments(side_flow, stack, {{1, 0, 50}, speed, 1.2, 0, 0, 0.05}, 0.001);
    EXPECT_GT(side_flow.angular_velocity.y, 0) << "the nose turns toward +x, into the flow";
    EXPECT_GT(side_flow.body_axis.x, 0);
}

// One step against the textbook sum, worked out vector by vector: each surface meets the air at
// v + ω × r (r from the CG to its CP along the axis) and pushes with −½ρS·CNα·|v_l|·v_l⊥; the
// moments Σ r × F turn ω by M dt/I and the axis moves at the new ω. A tilted axis, a swing that is
// not square to the air and two surfaces either side of the CG make every term count.
TEST(FlightAttitude, OneStepMatchesTheSurfaceBySurfaceSum) {
    StackAttitude stack;
    stack.known = true;
    stack.surface_count = 2;
    stack.surfaces[0] = {2, 0.05};
    stack.surfaces[1] = {8, 0.32};
    stack.reference_area = 5e-4;
    stack.loaded_mass = stack.burnout_mass = 0.06;
    stack.loaded_cg = stack.burnout_cg = 0.2;
    stack.loaded_inertia = stack.burnout_inertia = 2e-4;
    const double density = 1.1, thrust = 5, drag_factor = 1e-4, mass = 0.06, dt = 0.001;

    const auto add = [](Vector3 a, Vector3 b) { return Vector3{a.x + b.x, a.y + b.y, a.z + b.z}; };
    const auto times = [](Vector3 a, double k) { return Vector3{a.x * k, a.y * k, a.z * k}; };
    const auto dot = [](Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const auto cross = [](Vector3 a, Vector3 b) {
        return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const Vector3 axis = times(Vector3{0.1, 0.05, 1}, 1 / std::sqrt(0.01 + 0.0025 + 1));
    const Vector3 spin{0.8, -1.5, 0};
    const Vector3 omega = add(spin, times(axis, -dot(spin, axis)));  // square to the axis
    const Vector3 air{3, -1, 40};

    Vector3 force{}, moment{};
    for (int i = 0; i < 2; ++i) {
        const Vector3 r = times(axis, stack.loaded_cg - stack.surfaces[i].cp);
        const Vector3 local = add(air, cross(omega, r));
        const Vector3 normal = add(local, times(axis, -dot(local, axis)));
        const Vector3 f = times(normal, -0.5 * density * stack.reference_area *
                                            stack.surfaces[i].cna * std::sqrt(dot(local, local)));
        force = add(force, f);
        moment = add(moment, cross(r, f));
    }
    const Vector3 omega_after = add(omega, times(moment, dt / stack.loaded_inertia));
    const Vector3 moved = add(axis, times(cross(omega_after, axis), dt));
    const Vector3 axis_after = times(moved, 1 / std::sqrt(dot(moved, moved)));
    const double air_speed = std::sqrt(dot(air, air));
    const Vector3 pushed =
        add(add(times(axis, thrust), times(air, -drag_factor * air_speed)), force);
    const Vector3 a_expected = add(times(pushed, 1 / mass), Vector3{0, 0, -kStandardGravity});

    FlightPath p;
    p.velocity = air;
    p.body_axis = axis;
    p.angular_velocity = omega;
    const Vector3 a =
        turn_under_moments(p, stack, {air, air_speed, density, drag_factor, thrust, mass}, dt);
    const auto expect_same = [](Vector3 got, Vector3 want, const char* what) {
        const double scale = std::max({std::abs(want.x), std::abs(want.y), std::abs(want.z)});
        EXPECT_NEAR(got.x, want.x, 1e-12 * scale) << what;
        EXPECT_NEAR(got.y, want.y, 1e-12 * scale) << what;
        EXPECT_NEAR(got.z, want.z, 1e-12 * scale) << what;
    };
    expect_same(a, a_expected, "acceleration");
    expect_same(p.angular_velocity, omega_after, "angular velocity");
    expect_same(p.body_axis, axis_after, "axis");
}

// The turned axis is brought back to unit length without a square root while it is within 1e-4 of
// it (in |v|²); the result must be the square root's within one unit in the last place (2.2e-16
// near 1), and beyond that range the square root itself.
TEST(FlightAttitude, TurnedAxisIsNormalisedToRounding) {
    for (const double e : {0.0, 1e-12, -3e-9, 2.5e-7, -4e-6, 9.9e-5, -9.9e-5, 2e-4, -0.3, 3.0}) {
        const Vector3 v{0.6, -0.48, std::sqrt(0.4096 + e)};
        const double exact = 1 / std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        EXPECT_NEAR(turning_terms::inverse_length(v), exact, 2.5e-16) << "e = " << e;
    }
}

TEST(FlightAttitude, SideWindAngleOfAttackIsADampedOscillationThatQuickensWithSpeed) {
    ProgramState state;
    make_rocket_with_components(state);
    fit_long_burn(state);
    state.document.recovery.wind_speed = 4;
    state.document.recovery.wind_from = 270;
    const Swing swing = record_swing(state, 2.9);
    ASSERT_FALSE(swing.time.empty());

    // The zero crossings, and the largest |α| in each half swing between them.
    std::vector<double> crossings, peaks;
    double peak = 0;
    for (size_t i = 1; i < swing.alpha.size(); ++i) {
        peak = std::max(peak, std::fabs(swing.alpha[i]));
        if ((swing.alpha[i - 1] < 0) != (swing.alpha[i] < 0)) {
            crossings.push_back(swing.time[i]);
            peaks.push_back(peak);
            peak = 0;
        }
    }
    ASSERT_GE(crossings.size(), 6u) << "it turns into the wind and overshoots, again and again";
    // The first half swing starts at the rod: from the second on, each is shorter, and smaller by
    // far more than the growing speed alone would make it (an undamped swing shrinks only as the
    // fourth root of the stiffening q, a few per cent a half swing here): it is damped.
    for (size_t i = 2; i + 1 < crossings.size() && i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(crossings[i + 1] - crossings[i], crossings[i] - crossings[i - 1]);
        EXPECT_LT(peaks[i + 1], 0.7 * peaks[i]);
    }
    EXPECT_GT(swing.speed.back(), 2 * swing.speed.front());
    EXPECT_GT(peaks[1], 0.02) << "a swing of a degree or more at the rod's end";
}

TEST(FlightAttitude, ApogeeLiesUpwindAndTheTurnIsSlowerThanThePointMass) {
    const auto windy = [](ProgramState& state) {
        state.document.recovery.wind_speed = 5;
        state.document.recovery.wind_from = 270;  // from the west: the air moves east, +x
        fly(state, 5'000'000);
    };
    ProgramState turning;
    make_rocket_with_components(turning);
    windy(turning);
    ProgramState point_mass;
    make_reference_rocket(point_mass);
    windy(point_mass);

    const Vector3 apogee = turning.flight.path.results.apogee_position;
    EXPECT_LT(apogee.x, -5) << "the apogee lies upwind, west of the rod";
    EXPECT_NEAR(apogee.y, 0, 1e-9);
    // The point mass turns into the wind at once; the rocket turns under its moment, later.
    EXPECT_LT(point_mass.flight.path.results.apogee_position.x, apogee.x);
    EXPECT_GT(turning.flight.results.apogee_altitude_ft,
              point_mass.flight.results.apogee_altitude_ft);
    EXPECT_LT(turning.flight.path.max_angle_of_attack, 0.3);
}

TEST(FlightAttitude, RocketWithItsCentreOfPressureAheadOfItsCentreOfGravityDoesNotFlyStraight) {
    ProgramState stable;
    make_rocket_with_components(stable);
    ProgramState unstable;
    make_rocket_with_components(unstable);
    unstable.document.rocket.stages[0].components.cg = 0.26;  // behind the fins' CP
    const StabilityReport report =
        assess_stability(unstable.document.rocket, unstable.catalogues.motors);
    ASSERT_FALSE(report.warnings.empty());
    EXPECT_NE(report.warnings.front().find("is unstable"), std::string::npos)
        << report.warnings.front();

    for (ProgramState* state : {&stable, &unstable}) {
        state->document.recovery.wind_speed = 3;
        state->document.recovery.wind_from = 270;
        fly(*state, 5'000'000);
    }
    EXPECT_LT(stable.flight.path.max_angle_of_attack, 0.3);
    EXPECT_GT(unstable.flight.path.max_angle_of_attack, kPi / 2) << "it turns broadside and over";
}

// A two-stage rocket with parts turns with the whole stack on the booster and with the upper
// stack after staging, and comes down with every figure finite.
TEST(FlightAttitude, UpperStackTurnsOnItsOwnFiguresAfterStaging) {
    ProgramState state;
    make_rocket_with_components(state);
    Rocket& rocket = state.document.rocket;
    rocket.stages[1] = rocket.stages[0];
    rocket.stages[1].diameter = 0.736;
    rocket.stages[1].empty_weight = 0.02;
    rocket.stages[0].components = {};
    rocket.stages[0].components.body_length = 0.1;
    rocket.stages[0].components.fins = {true, 4, 0.05, 0.03, 0.05, 0.02, 0.05, 0.0032};
    rocket.stage_count = 2;
    state.document.recovery.wind_speed = 4;
    state.document.recovery.wind_from = 270;
    state.document.recovery.first = {
        .kind = RecoveryKind::parachute, .diameter = 0.3, .cd = kDefaultParachuteCd};
    fly(state, 5'000'000);

    const FlightPath& p = state.flight.path;
    ASSERT_TRUE(p.attitude.active);
    ASSERT_TRUE(p.attitude.stacks[1].known);
    EXPECT_LT(p.attitude.stacks[1].loaded_mass, p.attitude.stacks[0].burnout_mass);
    EXPECT_EQ(state.flight.state.current_stage, 1);
    ASSERT_TRUE(p.results.landed);
    EXPECT_TRUE(std::isfinite(p.results.landing_x) && std::isfinite(p.results.landing_y));
    EXPECT_LT(p.results.apogee_position.x, 0) << "upwind";
    EXPECT_LT(p.max_angle_of_attack, 0.5);
}

// Without wind on a vertical rod, a flight on a path (here for its parachute) keeps the rocket
// with components pointing straight up: every figure and sample of the ascent is the vertical
// flight's, bit for bit.
TEST(FlightAttitude, NoWindAndAVerticalRodFlyTheVerticalFlightToTheLastBit) {
    ProgramState vertical;
    make_rocket_with_components(vertical);
    fly(vertical);
    ProgramState on_path;
    make_rocket_with_components(on_path);
    on_path.document.recovery.first = {
        .kind = RecoveryKind::parachute, .diameter = 0.3, .cd = kDefaultParachuteCd};
    fly(on_path, 5'000'000);
    ASSERT_TRUE(on_path.flight.path.attitude.active);

    const FlightResults& a = vertical.flight.results;
    const FlightResults& b = on_path.flight.results;
    EXPECT_EQ(a.apogee_altitude_ft, b.apogee_altitude_ft);
    EXPECT_EQ(a.apogee_time, b.apogee_time);
    EXPECT_EQ(a.max_velocity, b.max_velocity);
    EXPECT_EQ(a.max_acceleration, b.max_acceleration);
    EXPECT_EQ(a.rod_clear_velocity, b.rod_clear_velocity);
    EXPECT_EQ(a.delay_altitude_ft, b.delay_altitude_ft);
    const FlightHistory& h = vertical.flight.history;
    ASSERT_EQ(h.count, on_path.flight.history.count);
    for (int i = 0; i < samples_in_history(h); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(h.altitude_ft[i], on_path.flight.history.altitude_ft[i]);
        ASSERT_EQ(h.velocity_ft[i], on_path.flight.history.velocity_ft[i]);
        ASSERT_EQ(h.acceleration[i], on_path.flight.history.acceleration[i]);
    }
    EXPECT_EQ(on_path.flight.path.body_axis.x, 0);
    EXPECT_EQ(on_path.flight.path.body_axis.y, 0);
    EXPECT_EQ(on_path.flight.path.results.landing_x, 0);
}

}  // namespace
}  // namespace altiq
