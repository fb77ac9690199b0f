#include "plots/flight_csv_reader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "output/flight_csv.h"
#include "shell/program_state.h"
#include "shell/run_control.h"
#include "support/started_program.h"

namespace altiq {
namespace {

TEST(FlightCsvReader, ReadsBackWhatTheWriterWrote) {
    ProgramState state;
    testing::start_offline(state);
    RecordingNotifier notifier;
    ASSERT_EQ(fly_whole_flight(state, notifier).outcome, FlightOutcome::completed);
    const std::string text = flight_csv_text(state.flight.history);
    const FlightCsvReadResult read = read_flight_csv_text(text, "a.csv");
    ASSERT_TRUE(read.ok) << read.error;
    const FlightTrace& trace = read.trace;
    EXPECT_EQ(trace.name, "a.csv");
    EXPECT_EQ(trace.csv_text, text);
    ASSERT_EQ(static_cast<int>(trace_samples(trace)), state.flight.history.count);
    for (int i = 0; i < state.flight.history.count; ++i) {
        EXPECT_EQ(trace.time[i], state.flight.history.time[i]);
        EXPECT_EQ(trace.altitude[i], state.flight.history.altitude_ft[i] / kFeetPerMetre);
        EXPECT_EQ(trace.stage[i], state.flight.history.stage[i]);
    }
    // The apogee of the samples is within a sample's climb of the method's own.
    EXPECT_NEAR(trace.figures.apogee, state.flight.results.apogee_altitude_ft / kFeetPerMetre,
                0.05);
    EXPECT_NEAR(trace.figures.apogee_time, state.flight.results.apogee_time, 0.1);
    EXPECT_NEAR(trace.figures.max_velocity, state.flight.results.max_velocity, 0.5);
    EXPECT_TRUE(std::isnan(trace.figures.rod_clear_velocity));
    EXPECT_TRUE(trace.figures.best_delay_is_coast);
    EXPECT_NEAR(trace.figures.best_delay, state.flight.results.coast_time, 0.11);
    ASSERT_FALSE(trace.events.empty());
    EXPECT_EQ(trace.events.front().label, "Burnout 1");
    EXPECT_NEAR(trace.events.front().time, state.flight.results.burnout_time[0], 0.1);
}

TEST(FlightCsvReader, RefusesWhatAltiqDidNotWrite) {
    const std::string header =
        "time_s,altitude_m,velocity_m_per_s,acceleration_m_per_s2,thrust_n,mass_kg,"
        "drag_coefficient,mach,stage\r\n";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "line 1: the file is empty"},
        {header, "line 1: no samples after the header"},
        {"time,altitude\r\n0,0\r\n", "line 1: not an Altiq flight CSV (the header must be " +
                                         header.substr(0, header.size() - 2) + ")"},
        {header + "0,0,0,0,0,0.05,0.6,0\r\n", "line 2: 8 fields, not 9"},
        {header + "0,0,0,0,0,0.05,0.6,0,1,7\r\n", "line 2: field 9 (stage) does not read"},
        {header + "0,0,0,x,0,0.05,0.6,0,1\r\n",
         "line 2: field 4 (acceleration_m_per_s2) does not read"},
        {header + "0,0,0,0,0,0.05\r\n", "line 2: 6 fields, not 9"},
        {header + "1,0,0,0,0,0.05,0.6,0,1\r\n0.5,0,0,0,0,0.05,0.6,0,1\r\n",
         "line 3: the time does not follow the line before"},
        {header + "nan,0,0,0,0,0.05,0.6,0,1\r\n",
         "line 2: the time does not follow the line before"},
    };
    for (const auto& c : cases) {
        const FlightCsvReadResult read = read_flight_csv_text(c.text, "x");
        EXPECT_FALSE(read.ok) << c.text;
        EXPECT_EQ(read.error, c.error) << c.text;
    }
}

// The export of the shown series keeps the time, the stage and each shown series' column, with
// the drag coefficient going with the drag force, and every cell and line end as written.
TEST(FlightCsvExport, KeepsTheShownSeriesColumns) {
    const std::string csv =
        "time_s,altitude_m,velocity_m_per_s,acceleration_m_per_s2,thrust_n,mass_kg,"
        "drag_coefficient,mach,stage\r\n"
        "0,0,0,0,0,0.05,0.6,0,1\r\n"
        "0.125,1.5e-05,0.25,11.2,1.05,0.0502,0.6,0.00073,2\r\n";
    struct Case {
        std::vector<TraceSeries> shown;
        std::string expected;
    };
    const Case cases[] = {
        {{}, "time_s,stage\r\n0,1\r\n0.125,2\r\n"},
        {{TraceSeries::altitude, TraceSeries::total_velocity, TraceSeries::dynamic_pressure},
         "time_s,altitude_m,stage\r\n0,0,1\r\n0.125,1.5e-05,2\r\n"},
        {{TraceSeries::mach, TraceSeries::drag},
         "time_s,drag_coefficient,mach,stage\r\n0,0.6,0,1\r\n0.125,0.6,0.00073,2\r\n"},
        {{TraceSeries::altitude, TraceSeries::vertical_velocity, TraceSeries::acceleration,
          TraceSeries::thrust, TraceSeries::mass, TraceSeries::drag, TraceSeries::mach},
         csv},
    };
    for (const Case& c : cases) EXPECT_EQ(shown_series_csv(csv, c.shown), c.expected);
    // A file edited on another system keeps its bare line ends.
    EXPECT_EQ(shown_series_csv("time_s,altitude_m,stage\n0,0,1\n1,2,1", {}),
              "time_s,stage\n0,1\n1,1");
}

}  // namespace
}  // namespace altiq
