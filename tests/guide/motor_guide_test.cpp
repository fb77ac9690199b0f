#include "guide/motor_guide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/conversions.h"
#include "model/rocket.h"
#include "motors/vendor_table.h"
#include "sim/flight_records.h"
#include "support/test_motor.h"

namespace altiq {
namespace {

// A catalogue of four motors: 18 mm A (ES), 18 mm B (ES), 24 mm B (AT), 29 mm E (AT).
struct SmallCatalogue {
    MotorTable motors;
    VendorTable vendors;
    SmallCatalogue() {
        add(18, 2.2, "ES", {3, 5, -1});
        add(18, 4.5, "ES", {2, 4, 6, -1});
        add(24, 4.9, "AT", {-1});
        add(29, 30, "AT", {7, -1});
        vendors.vendors = {{"ES", "Estes"}, {"AT", "AeroTech"}};
        vendors.vendor_count = 2;
        vendors.aliases = {{"EST", 0}};
        vendors.alias_count = 1;
    }
    void add(int diameter, double impulse, const char* maker, std::vector<int> delays) {
        testing::append_test_motor(motors, {.times = {0, 0.5f, 1},
                                            .thrusts = {0, 10, 0},
                                            .propellant_kg = 0.01,
                                            .loaded_kg = 0.02,
                                            .impulse = impulse,
                                            .diameter_mm = diameter,
                                            .delays = std::move(delays),
                                            .manufacturer = maker});
        motors.motors.back().average_thrust = impulse;
        motors.motors.back().peak_thrust = 2 * impulse;
    }
};

TEST(MotorGuideQuery, RejectsImpossibleValuesInOneLine) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        GuideCandidates candidates;
        int diameter;
        const char* impulse_class;
        double min_rod_speed;
        bool valid;
    };
    const Case cases[] = {
        {GuideCandidates::same_mount, 0, "", kGuideDefaultMinRodSpeed, true},
        {GuideCandidates::diameter, 29, "b", 0, true},
        {GuideCandidates::all, 0, "1/4A", 20, true},
        {GuideCandidates::all, 0, "1/2a", 20, true},
        {GuideCandidates::diameter, 0, "", 10, false},
        {GuideCandidates::diameter, -5, "", 10, false},
        {GuideCandidates::all, 0, "Z", 10, false},
        {GuideCandidates::all, 0, "AB", 10, false},
        {GuideCandidates::all, 0, "Q", 10, false},
        {GuideCandidates::all, 0, "", nan, false},
        {GuideCandidates::all, 0, "", inf, false},
        {GuideCandidates::all, 0, "", -1, false},
    };
    for (const Case& c : cases) {
        MotorGuideQuery q;
        q.candidates = c.candidates;
        q.diameter_mm = c.diameter;
        q.impulse_class = c.impulse_class;
        q.min_rod_speed = c.min_rod_speed;
        const std::string error = motor_guide_query_error(q);
        EXPECT_EQ(error.empty(), c.valid) << c.diameter << " " << c.impulse_class << " " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(MotorGuideCandidates, SameMountDiameterAllClassAndMaker) {
    const SmallCatalogue cat;
    struct Case {
        GuideCandidates candidates;
        int diameter;
        const char* impulse_class;
        const char* maker;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {GuideCandidates::same_mount, 0, "", "", {0, 1}},
        {GuideCandidates::diameter, 24, "", "", {2}},
        {GuideCandidates::all, 0, "", "", {0, 1, 2, 3}},
        {GuideCandidates::all, 0, "B", "", {1, 2}},
        {GuideCandidates::all, 0, "b", "", {1, 2}},
        {GuideCandidates::same_mount, 0, "B", "", {1}},
        {GuideCandidates::all, 0, "", "at", {2, 3}},
        {GuideCandidates::all, 0, "", "EST", {0, 1}},  // an alias of ES
        {GuideCandidates::all, 0, "E", "AT", {3}},
    };
    for (const Case& c : cases) {
        MotorGuideQuery q;
        q.candidates = c.candidates;
        q.diameter_mm = c.diameter;
        q.impulse_class = c.impulse_class;
        q.maker = c.maker;
        const GuideCandidateList list = select_guide_candidates(cat.motors, cat.vendors, 18, q);
        EXPECT_EQ(list.motors, c.expected) << c.diameter << c.impulse_class << c.maker;
        EXPECT_TRUE(list.reason.empty());
    }
}

TEST(MotorGuideCandidates, AnEmptyListSaysWhyInOneLine) {
    const SmallCatalogue cat;
    MotorGuideQuery q;
    q.candidates = GuideCandidates::diameter;
    q.diameter_mm = 38;
    q.impulse_class = "c";
    q.maker = "XX";
    const GuideCandidateList list = select_guide_candidates(cat.motors, cat.vendors, 18, q);
    EXPECT_TRUE(list.motors.empty());
    EXPECT_EQ(list.reason, "No motor in the catalogue matches 38 mm, class C, maker XX.");

    const GuideCandidateList none =
        select_guide_candidates(MotorTable{}, cat.vendors, 18, MotorGuideQuery{});
    EXPECT_EQ(none.reason, "The motor catalogue is empty.");
}

// Results of a flight on motor 1 (delays 2, 4, 6 s) with the given delay events.
FlightResults flight_with_delays(std::vector<std::pair<double, double>> time_and_velocity_ft) {
    FlightResults r;
    r.liftoff_mass = 0.05;
    r.rod_clear_velocity = 15;
    r.max_velocity = 60;
    r.max_mach = 0.18;
    r.max_acceleration = 150;
    r.apogee_altitude_ft = 328.084;
    r.apogee_time = 4.6;
    r.coast_time = 3.6;
    for (size_t i = 0; i < time_and_velocity_ft.size(); ++i) {
        r.delay_time[i] = time_and_velocity_ft[i].first;
        r.delay_velocity_ft[i] = time_and_velocity_ft[i].second;
    }
    return r;
}

Rocket rocket_on(int motor) {
    Rocket rocket;
    rocket.stages[0].core_motor = motor;
    rocket.stages[0].core_count = 1;
    rocket.total_impulse = 4.5;
    rocket.impulse_class_text = "4.5 Ns, 90% B";
    return rocket;
}

TEST(MotorGuideRow, FiguresInSiUnitsAndTheDelayPanelsBestDelay) {
    const SmallCatalogue cat;
    const FlightResults r = flight_with_delays({{3, -20}, {5, 12}, {7, -12}});
    const MotorGuideRow row =
        motor_guide_row(cat.motors, 1, rocket_on(1), r, 1, true, MotorGuideQuery{});
    EXPECT_EQ(row.motor, 1);
    EXPECT_EQ(row.designation, "M1");
    EXPECT_EQ(row.manufacturer, "ES");
    EXPECT_EQ(row.impulse_class, "4.5 Ns, 90% B");
    EXPECT_EQ(row.total_impulse, 4.5);
    EXPECT_EQ(row.liftoff_mass, 0.05);
    const Motor& m = cat.motors.motors[1];
    EXPECT_DOUBLE_EQ(row.average_thrust_to_weight, m.average_thrust / (0.05 * 9.80621));
    EXPECT_DOUBLE_EQ(row.peak_thrust_to_weight, m.peak_thrust / (0.05 * 9.80621));
    EXPECT_EQ(row.apogee, 328.084 / kFeetPerMetre);
    EXPECT_EQ(row.rod_exit_velocity, 15);
    // 12 and -12 ft/s have equal magnitudes: the first wins.
    EXPECT_EQ(row.best_delay, 4);
    EXPECT_EQ(row.ejection_velocity, 12 / kFeetPerMetre);
    EXPECT_FALSE(row.did_not_lift_off);
    EXPECT_FALSE(row.slow_off_rod);         // 15 m/s is above 45 ft/s
    EXPECT_FALSE(row.no_delay_near_coast);  // 4 s is within 2 s of 3.6 s
}

TEST(MotorGuideRow, FlagsSlowRodExitAndNoFittingDelay) {
    const SmallCatalogue cat;
    FlightResults r = flight_with_delays({{3, -20}});
    r.rod_clear_velocity = 13;  // 42.7 ft/s
    r.coast_time = 9;
    const MotorGuideRow row =
        motor_guide_row(cat.motors, 1, rocket_on(1), r, 1, true, MotorGuideQuery{});
    EXPECT_TRUE(row.slow_off_rod);
    EXPECT_TRUE(row.no_delay_near_coast);  // 6 s is 3 s short of a 9 s coast
    EXPECT_EQ(row.best_delay, 2);

    MotorGuideQuery lenient;
    lenient.min_rod_speed = 12;
    r.coast_time = 8;  // exactly 2 s after the 6 s delay
    const MotorGuideRow fits = motor_guide_row(cat.motors, 1, rocket_on(1), r, 1, true, lenient);
    EXPECT_FALSE(fits.slow_off_rod);
    EXPECT_FALSE(fits.no_delay_near_coast);
}

TEST(MotorGuideRow, NoDelayRanOutAndAMotorWithoutDelays) {
    const SmallCatalogue cat;
    const FlightResults r = flight_with_delays({});
    const MotorGuideRow row =
        motor_guide_row(cat.motors, 2, rocket_on(2), r, 2, true, MotorGuideQuery{});
    EXPECT_EQ(row.best_delay, -1);
    EXPECT_EQ(row.ejection_velocity, 0);
    EXPECT_TRUE(row.no_delay_near_coast);
}

TEST(MotorGuideRow, ARocketThatStayedOnThePadIsAFlaggedRow) {
    const SmallCatalogue cat;
    FlightResults r;
    r.liftoff_mass = 2;
    const MotorGuideRow row =
        motor_guide_row(cat.motors, 0, rocket_on(0), r, 0, false, MotorGuideQuery{});
    EXPECT_TRUE(row.did_not_lift_off);
    EXPECT_FALSE(row.slow_off_rod);
    EXPECT_FALSE(row.no_delay_near_coast);
    EXPECT_EQ(row.designation, "M0");
    EXPECT_LT(row.peak_thrust_to_weight, 1);
    EXPECT_EQ(row.apogee, 0);
    EXPECT_EQ(row.best_delay, -1);
}

TEST(MotorGuideSort, ByImpulseApogeeAndName) {
    MotorTable motors;
    // Labels: "M0  T", "M1  T", "M2  T", "M3  T": file order is name order, reversed below.
    for (int i = 0; i < 4; ++i) {
        testing::append_test_motor(
            motors, {.times = {0, 1}, .thrusts = {0, 0}, .diameter_mm = 18, .delays = {}});
    }
    motors.motors[0].sort_rank = 3;
    motors.motors[1].sort_rank = 2;
    motors.motors[2].sort_rank = 1;
    motors.motors[3].sort_rank = 0;
    std::vector<MotorGuideRow> rows(4);
    const double impulse[] = {5, 2.5, 5, 1};
    const double apogee[] = {100, 300, 300, 0};
    for (int i = 0; i < 4; ++i) {
        rows[i].motor = i;
        rows[i].total_impulse = impulse[i];
        rows[i].apogee = apogee[i];
    }
    const auto order = [&](GuideSort sort) {
        std::vector<MotorGuideRow> sorted = rows;
        sort_guide_rows(sorted, sort, motors);
        std::vector<int> out;
        for (const MotorGuideRow& r : sorted) out.push_back(r.motor);
        return out;
    };
    EXPECT_EQ(order(GuideSort::impulse), (std::vector<int>{3, 1, 0, 2}));
    EXPECT_EQ(order(GuideSort::apogee), (std::vector<int>{1, 2, 0, 3}));
    EXPECT_EQ(order(GuideSort::name), (std::vector<int>{3, 2, 1, 0}));
}

TEST(BestDelay, SmallestMagnitudeAmongDelaysThatRanOut) {
    FlightResults r;
    r.delay_time = {1, 0, 3, 4, 5, 6, 7};
    r.delay_velocity_ft = {-9, 0, 5, -5, 8, 1, 0.5};
    EXPECT_EQ(best_delay_index(r, 0), -1);
    EXPECT_EQ(best_delay_index(r, 2), 0);  // the second delay never ran out
    EXPECT_EQ(best_delay_index(r, 4), 2);  // 5 before -5
    EXPECT_EQ(best_delay_index(r, 7), 6);
    EXPECT_EQ(best_delay_index(r, 8), 6);  // the results hold seven events
    EXPECT_EQ(best_delay_index(FlightResults{}, 3), -1);
}

}  // namespace
}  // namespace altiq
