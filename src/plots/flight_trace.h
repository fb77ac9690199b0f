// A finished flight as the plot window shows it: the recorded samples in SI units (the columns of
// the flight CSV), the flight's events and its headline figures, whether it was flown in this
// session or read back from a flight CSV. The plotted quantities are derived here, once, so that
// the window only draws: total velocity, drag force and dynamic pressure come from the samples.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/settings.h"

namespace altiq {

enum class TraceSeries : int {
    altitude,
    vertical_velocity,
    total_velocity,
    acceleration,
    thrust,
    mass,
    mach,
    drag,
    dynamic_pressure,
};
inline constexpr int kTraceSeriesCount = 9;

enum class TraceEventKind : int { rod_clear, burnout, ignition, apogee, ejection_delay };

struct TraceEvent {
    TraceEventKind kind = TraceEventKind::apogee;
    double time = 0;    // s
    std::string label;  // "Burnout 1", "Delay 5 s", ...
};

// The comparison table's row. NaN where a figure is not known (a CSV holds no rod length and no
// motor delays; its best delay is the coast from the last burnout to apogee).
struct TraceFigures {
    double apogee = 0;              // m
    double apogee_time = 0;         // s
    double max_velocity = 0;        // m/s
    double rod_clear_velocity = 0;  // m/s
    double best_delay = 0;          // s
    bool best_delay_is_coast = false;
};

struct FlightTrace {
    std::string name;                  // "rocket, motor, hh:mm:ss" or the CSV file's name
    std::vector<double> time;          // s
    std::vector<double> altitude;      // m above the launch site
    std::vector<double> velocity;      // m/s, up positive
    std::vector<double> acceleration;  // m/s²
    std::vector<double> thrust;        // N
    std::vector<double> mass;          // kg
    std::vector<double> cd;
    std::vector<double> mach;  // as the method gives it: negative descending
    std::vector<int> stage;    // 1-based
    std::vector<TraceEvent> events;
    TraceFigures figures;
    double base_altitude = 0;         // m above sea level, for the air density
    float sea_level_temperature = 0;  // °C (0 with pressure 0: the standard day)
    float sea_level_pressure = 0;     // mbar
    bool constant_air = false;        // the constant-air model (density 1.205 kg/m³)
    std::string csv_text;             // the flight CSV as altiq-fly --csv writes it
};

inline std::size_t trace_samples(const FlightTrace& trace) {
    return trace.time.size();
}

struct SeriesInfo {
    const char* name;  // check box and legend text
    int unit_group;    // series in one group share a value axis
};
const SeriesInfo& series_info(TraceSeries series);

// The value of a series at sample i in the settings' display units.
double series_value(const FlightTrace& trace, TraceSeries series, std::size_t i,
                    const UnitChoice& units);
// The display unit's name (" ft.", " m/sec", ...) without its leading blank; "" for Mach.
std::string series_unit(TraceSeries series, const UnitChoice& units);

// The figures a CSV leaves: apogee and its time from the highest sample, the highest speed and
// the coast from the last thrust to apogee; the rod-exit speed is NaN.
TraceFigures figures_from_samples(const FlightTrace& trace);

// Burnout and ignition events from the samples' thrust and stage columns, and apogee.
std::vector<TraceEvent> events_from_samples(const FlightTrace& trace);

// Index of the last sample at or before t (0 for t before the first).
std::size_t sample_at_time(const FlightTrace& trace, double t);

// A series at time t (s), interpolated between the samples around it and held at the ends.
double series_value_at_time(const FlightTrace& trace, TraceSeries series, double t,
                            const UnitChoice& units);

// The crosshair's readout at t: "t 1.234 s" and, for every series shown, "Altitude 123.4 ft".
std::string readout_text(const FlightTrace& trace, const std::vector<TraceSeries>& shown, double t,
                         const UnitChoice& units);

// The flight CSV cut to the shown series: the time, the stage and any column no series draws
// stay; the others stay when their series is shown (the drag coefficient with the drag force).
// Every cell is copied as the CSV has it, so with every series shown the text is the CSV itself.
std::string shown_series_csv(std::string_view csv_text, const std::vector<TraceSeries>& shown);

// The comparison table's columns and one flight's cells in display units ("—" where unknown).
inline constexpr const char* kComparisonColumns[] = {
    "Flight", "Apogee", "Time to apogee", "Max velocity", "Rod-exit speed", "Best delay"};
inline constexpr int kComparisonColumnCount = 6;
std::vector<std::string> comparison_cells(const FlightTrace& trace, const UnitChoice& units);

}  // namespace altiq
