#include "shell/motor_guide_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/notifier.h"
#include "motors/motor_table.h"
#include "shell/motor_guide_run.h"
#include "shell/program_state.h"
#include "shell/run_control.h"
#include "shell/startup.h"

namespace altiq {
namespace {

const std::string kBin = ALTIQ_BIN_DIR;

MotorRow motor_row(int motor, const std::string& maker, const std::string& designation,
                   const std::string& impulse_class) {
    MotorRow row;
    row.motor = motor;
    row.cells[kMotorMaker] = maker;
    row.cells[kMotorDesignation] = designation;
    row.cells[kMotorClass] = impulse_class;
    return row;
}

// A flight on an F motor: 100 m up in 6.5 s, off the rod at 14 m/s, a 5 s delay 0.8 s late.
MotorGuideRow flown_row() {
    MotorGuideRow f;
    f.motor = 0;
    f.designation = "F23FJ";
    f.manufacturer = "AT";
    f.apogee = 100;
    f.apogee_time = 6.5;
    f.coast_time = 4.2;
    f.rod_exit_velocity = 14;
    f.max_velocity = 50;
    f.max_mach = 0.147;
    f.best_delay = 5;
    f.average_thrust_to_weight = 4.24;
    return f;
}

TEST(MotorGuideEntry, CellsInTheDisplayUnitsWithTheWindowsFlags) {
    UnitChoice metric;
    metric.linear = kLinearMetres;
    metric.velocity = kVelocityMetresPerSecond;
    struct Case {
        UnitChoice units;
        const char* apogee;
        const char* rod_exit;
        const char* max_velocity;
        const char* apogee_title;
        const char* rod_title;
    };
    const Case cases[] = {
        {UnitChoice{}, "328", "45.9", "164.0", "Apogee (ft)", "Rod exit (ft/sec)"},
        {metric, "100", "14.0", "50.0", "Apogee (m)", "Rod exit (m/sec)"},
    };
    const MotorRow motor = motor_row(0, "Aerotech", "F23FJ", "F");
    for (const Case& c : cases) {
        const GuideTableRow row = guide_table_row(flown_row(), motor, c.units, 15);
        EXPECT_EQ(row.cells[kGuideMaker], "Aerotech");
        EXPECT_EQ(row.cells[kGuideDesignation], "F23FJ");
        EXPECT_EQ(row.cells[kGuideClass], "F");
        EXPECT_EQ(row.cells[kGuideApogee], c.apogee);
        EXPECT_EQ(row.cells[kGuideApogeeTime], "6.50");
        EXPECT_EQ(row.cells[kGuideRodExit], c.rod_exit);
        EXPECT_EQ(row.cells[kGuideMaxVelocity], c.max_velocity);
        EXPECT_EQ(row.cells[kGuideMaxMach], "0.15");
        EXPECT_EQ(row.cells[kGuideBestDelay], "5");
        EXPECT_EQ(row.cells[kGuideDelayDeviation], "+0.8");
        EXPECT_EQ(row.cells[kGuideThrustToWeight], "4.2");
        EXPECT_EQ(row.cells[kGuideFlags], "slow off rod, T/W < 5");
        EXPECT_EQ(row.numbers[kGuideFlags], 2);
        EXPECT_EQ(guide_column_title(kGuideApogee, c.units), c.apogee_title);
        EXPECT_EQ(guide_column_title(kGuideRodExit, c.units), c.rod_title);
    }
}

TEST(MotorGuideEntry, FlagsFollowTheMinimumRodSpeedAndTheFlightsOwnFlags) {
    const MotorRow motor = motor_row(0, "Aerotech", "F23FJ", "F");
    MotorGuideRow strong = flown_row();
    strong.average_thrust_to_weight = 5;  // exactly 5 is enough
    strong.no_delay_near_coast = true;
    GuideTableRow row = guide_table_row(strong, motor, UnitChoice{}, 14);
    EXPECT_EQ(row.cells[kGuideFlags], "no fitting delay");  // 14 m/s is not below 14
    reflag_guide_row(row, 14.5);
    EXPECT_EQ(row.cells[kGuideFlags], "slow off rod, no fitting delay");
    EXPECT_TRUE(row.figures.slow_off_rod);
    reflag_guide_row(row, 0);
    EXPECT_EQ(row.cells[kGuideFlags], "no fitting delay");

    MotorGuideRow grounded;
    grounded.did_not_lift_off = true;
    grounded.average_thrust_to_weight = 0.4;
    const GuideTableRow stuck = guide_table_row(grounded, motor, UnitChoice{}, 15);
    EXPECT_EQ(stuck.cells[kGuideFlags], "no lift-off, T/W < 5");
    EXPECT_EQ(stuck.cells[kGuideApogee], "\u2014");
    EXPECT_EQ(stuck.cells[kGuideBestDelay], "\u2014");
    EXPECT_EQ(stuck.cells[kGuideThrustToWeight], "0.4");
}

TEST(MotorGuideEntry, ColumnsSortNumbersAsNumbersAndDesignationsNaturally) {
    const std::vector<MotorRow> motors = {motor_row(0, "Aerotech", "F115SN", "F"),
                                          motor_row(1, "Estes", "F23FJ", "F"),
                                          motor_row(2, "apogee", "G40W", "G")};
    std::vector<GuideTableRow> rows;
    const double apogees[] = {95, 1000, 300};
    for (int m = 0; m < 3; ++m) {
        MotorGuideRow f = flown_row();
        f.motor = m;
        f.apogee = apogees[m];
        if (m == 2) f.average_thrust_to_weight = 6;
        rows.push_back(guide_table_row(f, motors[m], UnitChoice{}, 15));
    }
    MotorGuideRow grounded;
    grounded.motor = 1;
    grounded.did_not_lift_off = true;
    rows.push_back(guide_table_row(grounded, motors[1], UnitChoice{}, 15));

    const auto order = [&](int column) {
        std::vector<GuideTableRow> sorted = rows;
        std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
            return guide_row_before(a, b, column, motors);
        });
        std::string text;
        for (const GuideTableRow& r : sorted) {
            text += r.cells[kGuideDesignation] + "/" + r.cells[kGuideApogee] + " ";
        }
        return text;
    };
    // The grounded row's empty apogee first, then 311.7, 984.3 and 3280.8 ft as numbers.
    EXPECT_EQ(order(kGuideApogee), "F23FJ/\u2014 F115SN/312 G40W/984 F23FJ/3281 ");
    EXPECT_EQ(order(kGuideDesignation), "F23FJ/3281 F23FJ/\u2014 F115SN/312 G40W/984 ");
    // Makers without regard to case: Aerotech, apogee, Estes.
    EXPECT_EQ(order(kGuideMaker), "F115SN/312 G40W/984 F23FJ/3281 F23FJ/\u2014 ");
    // Fewest flags first (the G40W's one), then the flags' text ("no lift-off" before "slow"),
    // then the designation.
    EXPECT_EQ(order(kGuideFlags), "G40W/984 F23FJ/\u2014 F23FJ/3281 F115SN/312 ");
}

std::unique_ptr<ProgramState> shipped_state() {
    auto state = std::make_unique<ProgramState>();
    StartupOptions options;
    options.vendor_file = kBin + "/vendor.dat";
    options.motor_source = MotorSource::named_file;
    options.motor_file = kBin + "/tova.eng";
    options.require_motor_file = true;
    SilentNotifier quiet;
    EXPECT_TRUE(start_program(*state, options, quiet).completed());
    return state;
}

TEST(MotorGuideEntry, UsingAMotorSetsStageOneAndRunsTheStageFollowUp) {
    const auto state = shipped_state();
    const MotorGuidePlan plan = plan_motor_guide(*state, guide_window_query(15));
    ASSERT_TRUE(plan.refusal.empty()) << plan.refusal;
    const int before = state->document.rocket.stages[0].core_motor;
    const auto other =
        std::find_if(plan.motors.begin(), plan.motors.end(), [&](int m) { return m != before; });
    ASSERT_NE(other, plan.motors.end());
    const double weight_before = state->document.rocket.total_weight;
    const double empty_before = state->document.rocket.stages[0].empty_weight;
    MotorGuideFlyer flyer(*state);
    const MotorGuideRow guided = flyer.fly(*other, guide_window_query(15));

    SilentNotifier quiet;
    ASSERT_EQ(fly_whole_flight(*state, quiet).outcome, FlightOutcome::completed);
    EXPECT_TRUE(use_guide_motor(*state, guided, quiet));
    EXPECT_EQ(state->document.rocket.stages[0].core_motor, *other);
    EXPECT_EQ(state->document.rocket.stages[0].empty_weight, empty_before);
    EXPECT_EQ(state->session.browser_motor, *other);
    EXPECT_EQ(state->flight.run.run_state, RunState::idle);
    EXPECT_EQ(state->flight.results.apogee_altitude_ft, 0);  // the old flight's result is gone
    // The consistency pass weighed the new motor.
    const MotorTable& motors = state->catalogues.motors;
    EXPECT_NEAR(
        state->document.rocket.total_weight,
        weight_before - motors.motors[before].loaded_weight + motors.motors[*other].loaded_weight,
        1e-9);

    // The guide's row is what an ordinary flight of the rocket on that motor gives.
    ASSERT_EQ(fly_whole_flight(*state, quiet).outcome, FlightOutcome::completed);
    EXPECT_EQ(guided.apogee, state->flight.results.apogee_altitude_ft / kFeetPerMetre);

    // A catalogue that changed since the guide flew: the motor is found by its name, or not used.
    MotorGuideRow moved = guided;
    moved.motor = before;
    EXPECT_TRUE(use_guide_motor(*state, moved, quiet));
    EXPECT_EQ(state->document.rocket.stages[0].core_motor, *other);
    MotorGuideRow gone = guided;
    gone.designation = "Z9999";
    EXPECT_FALSE(use_guide_motor(*state, gone, quiet));
    EXPECT_EQ(state->document.rocket.stages[0].core_motor, *other);
}

}  // namespace
}  // namespace altiq
