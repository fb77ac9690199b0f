// Each dialog's entry without Qt, in imperial and metric units: what open_x shows for a known
// document, and what apply_x stores for typed values. The figures are worked out by hand from the
// unit factors (1 oz = 0.028349523 kg, 1 m = 3.28084 ft, 1 in = 25.4 mm, 1 mbar = 0.02953 in.Hg).
#include <gtest/gtest.h>

#include "shell/environment_entry.h"
#include "shell/korvalin_entry.h"
#include "shell/option_entries.h"
#include "shell/rocket_entry.h"
#include "shell/tracking_entry.h"
#include "support/started_program.h"

namespace altiq {
namespace {

UnitChoice metric_units() {
    UnitChoice units;
    units.linear = kLinearMetres;
    units.weight = kWeightKilograms;
    units.temperature = kTemperatureCelsius;
    units.pressure = kPressureMillibar;
    units.velocity = kVelocityMetresPerSecond;
    units.density = kDensityKilogramsPerCubicMetre;
    return units;
}

NumberField typed(double value) {
    return {"typed", value, true, false};
}

struct UnitSet {
    const char* name;
    UnitChoice units;
};
const UnitSet kUnitSets[] = {{"imperial", UnitChoice{}}, {"metric", metric_units()}};

TEST(DialogTable, StageShowsAndStoresInTheDisplayUnits) {
    struct Row {
        UnitSet set;
        const char *empty, *loaded, *diameter;  // shown
        bool including;
        double typed_weight, typed_diameter;  // typed
        double empty_kg, diameter_in;         // stored
    };
    // The stage holds 2 oz (0.056699046 kg) empty, 0.0729 kg loaded and 0.976 in; its one A8
    // weighs 16.2 g loaded.
    const Row rows[] = {
        {kUnitSets[0], "2.000  oz.", "2.571  oz.", "0.976  in.", false, 3, 1.25, 0.085048569, 1.25},
        {kUnitSets[1], "0.057  kg.", "0.073  kg.", "24.790  mm.", true, 0.1, 31.75, 0.0838, 1.25},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.set.name);
        ProgramState state;
        testing::start_offline(state);
        state.document.settings.units = row.set.units;
        Stage& stage = state.document.rocket.stages[0];
        stage.empty_weight = 0.056699046;
        stage.loaded_weight = 0.0729;
        stage.diameter = 0.976;
        state.session.chart_stage = 2;
        state.flight.state.flight_time = 3;

        StageEntry entry = open_stage(state.document, state.catalogues, 0);
        EXPECT_EQ(entry.caption, "First Stage");
        EXPECT_EQ(entry.motor_labels, std::vector<std::string>{"A8  ES"});
        EXPECT_EQ(entry.core.row, 0);
        EXPECT_EQ(entry.core.count.text, "1");
        EXPECT_EQ(entry.core.delay.text, "0.0");
        EXPECT_FALSE(entry.upper_stage);
        EXPECT_EQ(entry.empty_weight.text, row.empty);
        EXPECT_EQ(entry.loaded_weight.text, row.loaded);
        EXPECT_EQ(entry.diameter.text, row.diameter);

        entry.weight_includes_motors = row.including;
        (row.including ? entry.loaded_weight : entry.empty_weight) = typed(row.typed_weight);
        entry.diameter = typed(row.typed_diameter);
        SilentNotifier notifier;
        apply_stage(state, 0, entry, notifier);
        EXPECT_NEAR(stage.empty_weight, row.empty_kg, 1e-12);
        EXPECT_NEAR(stage.diameter, row.diameter_in, 1e-12);
        // The follow-up: the chart on the edited stage, the loaded weight recomputed, no result.
        EXPECT_EQ(state.session.chart_stage, 0);
        EXPECT_NEAR(stage.loaded_weight, row.empty_kg + 0.0162, 1e-9);
        EXPECT_EQ(state.flight.state.flight_time, 0);
    }
}

TEST(DialogTable, RocketShowsTheSameTextsInEveryUnitSet) {
    for (const UnitSet& set : kUnitSets) {
        SCOPED_TRACE(set.name);
        ProgramState state;
        testing::start_offline(state);
        state.document.settings.units = set.units;
        Rocket& rocket = state.document.rocket;
        rocket.name = "Alpha";
        rocket.stage_count = 2;
        rocket.stages[0].cd = 0.75;
        rocket.stages[1].cd = 0;
        rocket.stages[0].separation_delay = 1.5;

        RocketDataEntry entry = open_rocket(state.document);
        EXPECT_EQ(entry.name, "Alpha");
        EXPECT_EQ(entry.stage_count, 2);
        EXPECT_EQ(entry.drag[0].cd.text, "0.750");
        EXPECT_EQ(entry.drag[1].cd.text, "0.750");  // no cd of its own: the one below
        EXPECT_EQ(entry.separation_delay[0].text, "1.5");

        entry.stage_count = 3;
        entry.drag[0].cd = typed(0.6);
        entry.drag[1].cd = typed(0.5);
        entry.drag[2].cd = typed(0);
        SilentNotifier notifier;
        const StageMenuItems menu = apply_rocket(state, entry, notifier);
        EXPECT_TRUE(menu.stage2);
        EXPECT_TRUE(menu.stage3);
        EXPECT_EQ(rocket.stages[0].cd, 0.6);
        EXPECT_EQ(rocket.current_cd, 0.6);
        // The new third stage takes 1 g and the second stage's diameter and cd.
        EXPECT_EQ(rocket.stages[2].empty_weight, 0.001);
        EXPECT_EQ(rocket.stages[2].cd, 0.5);
        EXPECT_EQ(rocket.stages[2].diameter, rocket.stages[1].diameter);
    }
}

TEST(DialogTable, EnvironmentShowsAndStoresInTheDisplayUnits) {
    struct Row {
        UnitSet set;
        const char *rod, *temperature, *pressure, *density, *sound;  // shown
        double typed_rod, typed_temperature;                         // typed
        double rod_m;                                                // stored
        float temperature_c;
        int model;
    };
    // The launch site: constant air, a 1 m rod, 15 °C and 1013.25 mbar at sea level.
    const Row rows[] = {
        {kUnitSets[0], "3.3  ft.", "59.0  °F", "29.92  in.Hg", "0.00234  sl/ft3", "1087.5  ft/sec",
         10, 77, 3.048, 25, kHotDayModel},
        {kUnitSets[1], "1.0  m.", "15.0  °C", "1013.25  mbar", "1.20499  kg/m3", "331.5  m/sec",
         2.5, 10, 2.5, 10, kColdDayModel},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.set.name);
        ProgramState state;
        testing::start_offline(state);
        state.document.settings.units = row.set.units;
        Environment& environment = state.document.environment;
        environment.model = kConstantAirModel;
        environment.rod_length = 1;
        environment.sea_level_temperature = 15;
        environment.sea_level_pressure = 1013.25f;
        state.flight.state.flight_time = 3;

        EnvironmentEntry entry = open_environment(state.document);
        EXPECT_EQ(entry.rod_length.text, row.rod);
        EXPECT_EQ(entry.temperature.text, row.temperature);
        EXPECT_EQ(entry.pressure.text, row.pressure);
        EXPECT_EQ(entry.density, row.density);
        EXPECT_EQ(entry.speed_of_sound, row.sound);

        entry.rod_length = typed(row.typed_rod);
        entry.temperature = typed(row.typed_temperature);
        SilentNotifier notifier;
        apply_environment(state, entry, notifier);
        EXPECT_NEAR(environment.rod_length, row.rod_m, 1e-6);
        EXPECT_NEAR(environment.sea_level_temperature, row.temperature_c, 1e-4);
        EXPECT_EQ(environment.sea_level_pressure, 1013.25f);  // untouched: kept exactly
        EXPECT_EQ(environment.model, row.model);
        EXPECT_EQ(state.flight.state.flight_time, 0);
    }
}

TEST(DialogTable, UnitsDisplayAndCalculationsStoreTheirChoices) {
    for (const UnitSet& set : kUnitSets) {
        SCOPED_TRACE(set.name);
        ProgramState state;
        testing::start_offline(state);
        state.document.settings.units = set.units;
        state.flight.state.flight_time = 3;
        SilentNotifier notifier;

        UnitsEntry units = open_units(state.document);
        EXPECT_EQ(units.units.linear, set.units.linear);
        EXPECT_EQ(units.units.pressure, set.units.pressure);
        units.units.linear = 1 - set.units.linear;
        units.units.velocity = -1;  // none checked: kept
        apply_units(state, units, notifier);
        EXPECT_EQ(state.document.settings.units.linear, 1 - set.units.linear);
        EXPECT_EQ(state.document.settings.units.velocity, set.units.velocity);

        DisplayEntry display = open_display(state.document);
        EXPECT_EQ(display.update_mode, kUpdateNormal);
        display.update_mode = kUpdateAtCompletion;
        display.full_screen = false;
        apply_display(state, display, notifier);
        EXPECT_EQ(state.document.settings.update_mode, kUpdateAtCompletion);
        EXPECT_EQ(state.document.settings.full_screen, 0);

        CalculationsEntry calculations = open_calculations(state.document);
        EXPECT_EQ(calculations.dt, "0.001");
        apply_calculations(state, calculations, notifier);  // the same method keeps the result
        EXPECT_EQ(state.flight.state.flight_time, 3);
        calculations.calc_method = kKorvalinMethod;
        calculations.dt = "0.002";
        apply_calculations(state, calculations, notifier);
        EXPECT_EQ(state.document.settings.calc_method, kKorvalinMethod);
        EXPECT_EQ(state.document.settings.dt, 0.002);
        EXPECT_EQ(state.flight.state.flight_time, 0);
    }
}

TEST(DialogTable, KorvalinShowsAndStoresTheTargetAltitudeInTheLinearUnit) {
    struct Row {
        UnitSet set;
        const char* altitude;  // shown for 300 m
        double typed_altitude;
        float altitude_m;  // stored
    };
    const Row rows[] = {{kUnitSets[0], "984.3  ft.", 1000, 304.8f},
                        {kUnitSets[1], "300.0  m.", 250, 250}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.set.name);
        ProgramState state;
        testing::start_offline(state);
        state.document.settings.units = row.set.units;
        state.session.korvalin_tools.target_altitude = 300;
        state.session.korvalin_tools.target_time = 5.25f;
        state.session.korvalin_tools.backtrack_stage = 2;  // above the one stage: the first
        state.flight.korvalin_state.search_mode = kSearchTime;

        KorvalinEntry entry = open_korvalin(state.document, state.session.korvalin_tools);
        EXPECT_EQ(entry.target_altitude.text, row.altitude);
        EXPECT_EQ(entry.target_time.text, "5.250");
        EXPECT_EQ(entry.backtrack_stage, 0);
        EXPECT_EQ(entry.mach_transition, 8);

        entry.target_altitude = typed(row.typed_altitude);
        entry.backtrack_mode = kSearchAltitude;
        entry.mach_transition = 9;
        SilentNotifier notifier;
        apply_korvalin(state, entry, KorvalinAction::ok, false, notifier);
        EXPECT_FLOAT_EQ(state.session.korvalin_tools.target_altitude, row.altitude_m);
        EXPECT_EQ(state.session.korvalin_tools.backtrack_mode, kSearchAltitude);
        EXPECT_EQ(state.document.settings.mach_transition, 9);
        EXPECT_EQ(state.flight.korvalin_state.search_mode, kNoSearch);
    }
}

TEST(DialogTable, TrackingShowsAndStoresTheBaselineInItsUnit) {
    struct Row {
        const char* name;
        int units;
        double stored_ft;
        const char* shown;
        double typed_baseline, baseline_ft;
    };
    const Row rows[] = {{"feet", kBaselineFeet, 300, "300.00", 150, 150},
                        {"metres", kBaselineMetres, 328.084, "100.00", 50, 164.042}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProgramState state;
        testing::start_offline(state);
        state.document.settings.tracking_baseline_units = row.units;
        state.document.settings.tracking_baseline = row.stored_ft;
        state.session.tracking.azimuth1 = 90;

        TrackingEntry entry = open_tracking(state.document, state.session.tracking, 1000);
        EXPECT_EQ(entry.predicted_feet, "1000.0 ft");
        EXPECT_EQ(entry.predicted_metres, "304.8 m");
        EXPECT_EQ(entry.units, row.units);
        EXPECT_EQ(entry.inputs.baseline.text, row.shown);
        EXPECT_EQ(entry.inputs.angles[0].text, "90.00");
        EXPECT_EQ(entry.log_name, "tracklog.txt");

        start_tracking(state.session.tracking, state.document);
        entry.rocket_name = "Tracked";
        entry.inputs.baseline = typed(row.typed_baseline);
        SilentNotifier notifier;
        apply_tracking(state, entry, notifier);
        EXPECT_EQ(state.document.rocket.name, "Tracked");
        EXPECT_EQ(state.document.settings.tracking_baseline_units, row.units);
        EXPECT_NEAR(state.document.settings.tracking_baseline, row.baseline_ft, 1e-9);
    }
}

TEST(DialogTable, TrackingCalcKeepsTheTypedReadingsAndReducesThem) {
    ProgramState state;
    testing::start_offline(state);
    state.document.settings.tracking_baseline_units = kBaselineMetres;
    start_tracking(state.session.tracking, state.document);
    // Pink Book test #1 with the baseline typed in metres: 91.44 m = 300 ft.
    TrackingInputs typed_inputs = tracking_inputs(state.session.tracking);
    typed_inputs.baseline = typed(91.44);
    const double angles[4] = {90, 45, 50, 40};
    for (int i = 0; i < 4; ++i) typed_inputs.angles[i] = typed(angles[i]);
    EXPECT_FALSE(store_tracking_inputs(state.session.tracking, typed_inputs));
    EXPECT_NEAR(state.session.tracking.baseline_ft, 300, 1e-3);
    TrackingLog closed;
    RecordingNotifier notifier;
    const TrackingCalculation calculation =
        calculate_tracking_entry(state.session.tracking, "T", closed, notifier);
    ASSERT_TRUE(calculation.result);
    EXPECT_NEAR(calculation.result->geodesic.altitude_ft, 380, 380 * 0.01);
    EXPECT_FALSE(calculation.logged);
}

TEST(BacktrackVerdict, TheTunedFlightMustComeWithinAThousandthOfTheTarget) {
    struct Case {
        float trim;
        int mode;
        double target;
        double apogee_time, apogee_ft;
        double reached;
        bool target_reached;
    };
    const Case cases[] = {
        {1.1f, kSearchTime, 5.0, 5.004, 0, 5.004, true},       // 0.004 s off, 0.005 allowed
        {1.1f, kSearchTime, 5.0, 5.006, 0, 5.006, false},      // 0.006 s off
        {0.0f, kSearchTime, 5.0, 5.0, 0, 5.0, false},          // no trim found
        {0.9f, kSearchAltitude, 304.9, 0, 1000, 304.8, true},  // 1000 ft = 304.8 m, 0.1 m off
        {0.9f, kSearchAltitude, 300, 0, 1000, 304.8, false},   // 4.8 m off, 0.3 allowed
    };
    for (const Case& c : cases) {
        FlightResults results;
        results.apogee_time = c.apogee_time;
        results.apogee_altitude_ft = c.apogee_ft;
        const BacktrackVerdict verdict = backtrack_verdict(c.trim, c.mode, c.target, results);
        EXPECT_NEAR(verdict.reached, c.reached, 1e-4) << c.target;
        EXPECT_EQ(verdict.target_reached, c.target_reached) << c.target << " " << c.apogee_time;
    }
}

// A dialog names the range it refuses in the units its fields show; the ends of each range are
// taken or refused as the range says.
TEST(DialogTable, ValuesOutsideTheirRangeAreNamedInTheDisplayUnits) {
    struct Row {
        const char* what;
        bool metric;
        double typed;
        const char* message;  // empty: taken
    };
    const Row rows[] = {
        {"weight 0", true, 0,
         "Stage 1 weight without motor(s) must be more than 0 up to 500 kg., not 0."},
        {"weight 500 kg", true, 500, ""},
        {"weight in oz", false, 17640,
         "Stage 1 weight without motor(s) must be more than 0 up to 17637 oz., not 17640."},
        {"diameter in mm", true, 3000,
         "Stage 1 body diameter must be more than 0 up to 2032 mm., not 3000."},
        {"rod 0 m", true, 0, ""},
        {"rod 50 m", true, 50, ""},
        {"rod 60 m", true, 60, "Launch rod length must be 0 to 50 m., not 60."},
        {"temperature in C", true, -51, "Sea level temperature must be -50 to 50 °C, not -51."},
        {"pressure in mbar", true, 1100.5,
         "Sea level pressure must be 800 to 1100 mbar, not 1100.5."},
        {"altitude in m", true, 200000,
         "Target apogee altitude must be 0 to 100000 m., not 200000."},
        {"altitude in ft", false, 400000,
         "Target apogee altitude must be 0 to 328084 ft., not 400000."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ProgramState state;
        testing::start_offline(state);
        if (row.metric) state.document.settings.units = metric_units();
        const UnitChoice& units = state.document.settings.units;
        const std::string what = row.what;
        EntryProblem problem;
        if (what.rfind("weight", 0) == 0 || what.rfind("diameter", 0) == 0) {
            StageEntry entry = open_stage(state.document, state.catalogues, 0);
            (what[0] == 'w' ? entry.empty_weight : entry.diameter) = typed(row.typed);
            problem = stage_entry_problem(state.document, state.catalogues.motors, 0, entry);
        } else if (what.rfind("altitude", 0) == 0) {
            KorvalinEntry entry = open_korvalin(state.document, state.session.korvalin_tools);
            entry.target_altitude = typed(row.typed);
            problem = korvalin_entry_problem(entry, units);
        } else {
            EnvironmentEntry entry = open_environment(state.document);
            (what[0] == 'r'   ? entry.rod_length
             : what[0] == 't' ? entry.temperature
                              : entry.pressure) = typed(row.typed);
            problem = environment_entry_problem(entry, units);
        }
        EXPECT_EQ(problem.message, row.message);
    }
}

}  // namespace
}  // namespace altiq
