#include "plots/flight_trace.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "common/conversions.h"
#include "common/text_format.h"
#include "display/units.h"
#include "output/flight_csv.h"
#include "sim/atmosphere.h"

namespace altiq {
namespace {

constexpr double kSlugPerCubicFootInKgPerCubicMetre = 515.351133;
constexpr double kPascalsPerMillibar = 100.0;

constexpr SeriesInfo kSeriesInfo[kTraceSeriesCount] = {
    {"Altitude", 0},
    {"Vertical velocity", 1},
    {"Total velocity", 1},
    {"Acceleration", 2},
    {"Thrust", 3},
    {"Mass", 4},
    {"Mach", 5},
    {"Drag force", 3},
    {"Dynamic pressure", 6},
};

double air_density(const FlightTrace& trace, std::size_t i) {
    if (trace.constant_air) return kConstantAirDensity;
    AtmosphereState air;
    air.sea_level_temperature = trace.sea_level_temperature;
    air.sea_level_pressure = trace.sea_level_pressure;
    compute_flight_air(
        static_cast<float>((trace.base_altitude + trace.altitude[i]) * kFeetPerMetre), 0.0f, air);
    return air.density * kSlugPerCubicFootInKgPerCubicMetre;
}

// Drag from the equation of motion: thrust − drag − m·g = m·a going up, drag − m·g = m·a coming
// down; none at rest (on the pad the rod carries the weight).
double drag_force(const FlightTrace& trace, std::size_t i) {
    if (trace.velocity[i] == 0) return 0;
    const double weight_and_motion = trace.mass[i] * (trace.acceleration[i] + kStandardGravity);
    return std::fabs(trace.velocity[i] > 0 ? trace.thrust[i] - weight_and_motion
                                           : weight_and_motion);
}

}  // namespace

const SeriesInfo& series_info(TraceSeries series) {
    return kSeriesInfo[std::clamp(static_cast<int>(series), 0, kTraceSeriesCount - 1)];
}

double series_value(const FlightTrace& trace, TraceSeries series, std::size_t i,
                    const UnitChoice& units) {
    switch (series) {
        case TraceSeries::altitude: {
            const double above =
                units.altitude_reference == kAltitudeMsl ? trace.base_altitude : 0.0;
            return to_display(Quantity::linear, units, trace.altitude[i] + above);
        }
        case TraceSeries::vertical_velocity:
            return to_display(Quantity::velocity, units, trace.velocity[i]);
        case TraceSeries::total_velocity:
            return to_display(Quantity::velocity, units, std::fabs(trace.velocity[i]));
        case TraceSeries::acceleration:
            return to_display(Quantity::acceleration, units, trace.acceleration[i]);
        case TraceSeries::thrust:
            return to_display(Quantity::thrust, units, trace.thrust[i]);
        case TraceSeries::mass:
            return to_display(Quantity::weight, units, trace.mass[i]);
        case TraceSeries::mach:
            return std::fabs(trace.mach[i]);
        case TraceSeries::drag:
            return to_display(Quantity::thrust, units, drag_force(trace, i));
        case TraceSeries::dynamic_pressure: {
            const double v = trace.velocity[i];
            const double pascals = 0.5 * air_density(trace, i) * v * v;
            return to_display(Quantity::pressure, units, pascals / kPascalsPerMillibar);
        }
    }
    return 0;
}

std::string series_unit(TraceSeries series, const UnitChoice& units) {
    switch (series) {
        case TraceSeries::altitude:
            return unit_entry(Quantity::linear, units).short_name;
        case TraceSeries::vertical_velocity:
        case TraceSeries::total_velocity:
            return unit_entry(Quantity::velocity, units).short_name;
        case TraceSeries::acceleration:
            return unit_entry(Quantity::acceleration, units).short_name;
        case TraceSeries::thrust:
        case TraceSeries::drag:
            return unit_entry(Quantity::thrust, units).short_name;
        case TraceSeries::mass:
            return unit_entry(Quantity::weight, units).short_name;
        case TraceSeries::mach:
            return "";
        case TraceSeries::dynamic_pressure:
            return unit_entry(Quantity::pressure, units).short_name;
    }
    return "";
}

TraceFigures figures_from_samples(const FlightTrace& trace) {
    TraceFigures figures;
    figures.rod_clear_velocity = std::nan("");
    figures.best_delay = std::nan("");
    const std::size_t n = trace_samples(trace);
    if (n == 0) return figures;
    const auto top = std::max_element(trace.altitude.begin(), trace.altitude.end());
    const std::size_t apogee = static_cast<std::size_t>(top - trace.altitude.begin());
    figures.apogee = *top;
    figures.apogee_time = trace.time[apogee];
    for (std::size_t i = 0; i < n; ++i) {
        figures.max_velocity = std::max(figures.max_velocity, std::fabs(trace.velocity[i]));
    }
    for (std::size_t i = apogee + 1; i-- > 0;) {
        if (trace.thrust[i] > 0) {
            const std::size_t burnout = std::min(i + 1, apogee);
            figures.best_delay = trace.time[apogee] - trace.time[burnout];
            figures.best_delay_is_coast = true;
            break;
        }
    }
    return figures;
}

std::vector<TraceEvent> events_from_samples(const FlightTrace& trace) {
    std::vector<TraceEvent> events;
    const std::size_t n = trace_samples(trace);
    int burnouts = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (trace.stage[i] != trace.stage[i - 1]) {
            events.push_back(
                {TraceEventKind::ignition, trace.time[i], format("Ignition %d", trace.stage[i])});
        }
        if (trace.thrust[i - 1] > 0 && !(trace.thrust[i] > 0)) {
            ++burnouts;
            events.push_back(
                {TraceEventKind::burnout, trace.time[i], format("Burnout %d", burnouts)});
        }
    }
    if (n > 0) {
        const TraceFigures figures = figures_from_samples(trace);
        events.push_back({TraceEventKind::apogee, figures.apogee_time, "Apogee"});
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const TraceEvent& a, const TraceEvent& b) { return a.time < b.time; });
    return events;
}

std::size_t sample_at_time(const FlightTrace& trace, double t) {
    const auto after = std::upper_bound(trace.time.begin(), trace.time.end(), t);
    if (after == trace.time.begin()) return 0;
    return static_cast<std::size_t>(after - trace.time.begin()) - 1;
}

double series_value_at_time(const FlightTrace& trace, TraceSeries series, double t,
                            const UnitChoice& units) {
    const std::size_t n = trace_samples(trace);
    if (n == 0) return 0;
    const std::size_t i = sample_at_time(trace, t);
    if (i + 1 >= n || t <= trace.time[i]) return series_value(trace, series, i, units);
    const double span = trace.time[i + 1] - trace.time[i];
    const double part = span > 0 ? (t - trace.time[i]) / span : 0.0;
    const double a = series_value(trace, series, i, units);
    return a + part * (series_value(trace, series, i + 1, units) - a);
}

std::string readout_text(const FlightTrace& trace, const std::vector<TraceSeries>& shown, double t,
                         const UnitChoice& units) {
    std::string text = format("t %.3f s", t);
    for (TraceSeries series : shown) {
        const std::string unit = series_unit(series, units);
        text += format(
            "   %s %.*f%s%s", series_info(series).name, series == TraceSeries::mach ? 3 : 1,
            series_value_at_time(trace, series, t, units), unit.empty() ? "" : " ", unit.c_str());
    }
    return text;
}

std::vector<std::string> comparison_cells(const FlightTrace& trace, const UnitChoice& units) {
    const TraceFigures& f = trace.figures;
    const auto length = [&](double metres) {
        return format("%.1f %s", to_display(Quantity::linear, units, metres),
                      unit_entry(Quantity::linear, units).short_name);
    };
    const auto speed = [&](double metres_per_second) {
        if (std::isnan(metres_per_second)) return std::string("\u2014");
        return format("%.1f %s", to_display(Quantity::velocity, units, metres_per_second),
                      unit_entry(Quantity::velocity, units).short_name);
    };
    std::string delay = "\u2014";
    if (!std::isnan(f.best_delay)) {
        delay = f.best_delay_is_coast ? format("%.1f s (coast)", f.best_delay)
                                      : format("%.0f s", f.best_delay);
    }
    return {trace.name,
            length(f.apogee),
            format("%.2f s", f.apogee_time),
            speed(f.max_velocity),
            speed(f.rod_clear_velocity),
            delay};
}

namespace {

// The series a flight CSV column holds, by its place among kFlightCsvColumns (time first, stage
// last); none for the columns that are always kept.
std::optional<TraceSeries> column_series(std::string_view column) {
    static constexpr TraceSeries kSeries[] = {
        TraceSeries::altitude,     TraceSeries::vertical_velocity,
        TraceSeries::acceleration, TraceSeries::thrust,
        TraceSeries::mass,         TraceSeries::drag,
        TraceSeries::mach};
    static_assert(std::size(kSeries) + 2 == std::size(kFlightCsvColumns));
    for (std::size_t i = 0; i < std::size(kSeries); ++i) {
        if (column == kFlightCsvColumns[i + 1]) return kSeries[i];
    }
    return std::nullopt;
}

// The fields of one line, split at its commas (flight CSV cells are never quoted).
std::vector<std::string_view> split_fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t comma = line.find(',');
        fields.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        line.remove_prefix(comma + 1);
    }
}

}  // namespace

std::string shown_series_csv(std::string_view csv_text, const std::vector<TraceSeries>& shown) {
    std::vector<bool> keep;
    std::string text;
    while (!csv_text.empty()) {
        const std::size_t end = csv_text.find('\n');
        std::string_view line = csv_text.substr(0, end);
        const bool has_newline = end != std::string_view::npos;
        csv_text.remove_prefix(has_newline ? end + 1 : csv_text.size());
        const bool has_return = !line.empty() && line.back() == '\r';
        if (has_return) line.remove_suffix(1);
        const std::vector<std::string_view> fields = split_fields(line);
        if (keep.empty()) {
            for (std::string_view column : fields) {
                const std::optional<TraceSeries> series = column_series(column);
                keep.push_back(!series ||
                               std::find(shown.begin(), shown.end(), *series) != shown.end());
            }
        }
        bool first = true;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i < keep.size() && !keep[i]) continue;
            if (!first) text += ',';
            text += fields[i];
            first = false;
        }
        if (has_return) text += '\r';
        if (has_newline) text += '\n';
    }
    return text;
}

}  // namespace altiq
