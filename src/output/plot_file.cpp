#include "output/plot_file.h"

#include <algorithm>
#include <cmath>

#include "common/conversions.h"
#include "common/program_title.h"
#include "common/text_format.h"
#include "output/flight_report.h"

namespace altiq {

using namespace report;

namespace {

// Offsets of the marker labels from their points, as fractions of the axis ranges.
constexpr double kLegendDx = 0.012;
constexpr double kLegendDy = 0.03;

// Truncation toward zero that stays defined for non-finite and huge values.
int truncate_to_int(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -1.0e9, 1.0e9));
}

// An axis that ends at or below its start would make every label position non-finite.
int axis_end(double value, int step) {
    const int end = truncate_to_int(value + step) / step * step;
    return std::max(end, step);
}

std::string plot_title(const FlightReportInputs& in) {
    const Rocket& rocket = in.rocket;
    const Stage& first = rocket.stages[0];
    if (stages_in_use(rocket) == 1) {
        return format("%s %.1lf\" %.2lf oz. airframe, Cd=%.2lf, (%d) %s\n", kWindowTitle,
                      first.diameter, first.empty_weight / kKgPerOunce, rocket.current_cd,
                      first.core_count, motor_designation(in.motors, first.core_motor).c_str());
    }
    return format("%s %d Stage %.2lf oz. airframe, Cd=%.2lf\n", kWindowTitle, rocket.stage_count,
                  in.results.liftoff_mass / kKgPerOunce, rocket.current_cd);
}

void append_header(std::string& out, const std::string& title, const char* ylabel, int x_end,
                   PlotAxis y) {
    out += "clrdata\n";
    out += "clrplot\n";
    out += format("title %s", title.c_str());
    out += "xlabel time, sec\n";
    out += ylabel;
    out += "xstart 0\n";
    out += format("xend %d\n", x_end);
    out += "xstep 5\n";
    out += "ystart 0\n";
    out += format("yend %d\n", y.end);
    out += format("ystep %d\n", y.step);
    out += "xgrid\n";
    out += "ygrid\n";
    out += "legends on\n";
}

}  // namespace

int plot_time_end(double flight_time) {
    return std::max(truncate_to_int(flight_time + 5) / 5 * 5, 5);
}

PlotAxis altitude_plot_axis(double apogee_ft) {
    int step = 5000;
    if (apogee_ft <= 500) {
        step = 100;
    } else if (apogee_ft <= 3000) {
        step = 500;
    } else if (apogee_ft <= 10000) {
        step = 1000;
    }
    return {axis_end(apogee_ft, step), step};
}

PlotAxis velocity_plot_axis(double velocity_ft) {
    int step = 5000;
    if (velocity_ft <= 500) {
        step = 100;
    } else if (velocity_ft <= 3000) {
        step = 500;
    }
    return {axis_end(velocity_ft, step), step};
}

std::string plot_file_text(const FlightReportInputs& in) {
    const FlightResults& r = in.results;
    const FlightHistory& h = in.history;
    const int samples = samples_in_history(h);
    const std::string title = plot_title(in);
    const int x_end = plot_time_end(in.flight.flight_time);
    const double xe = x_end;
    const double apogee = r.apogee_altitude_ft;
    const PlotAxis alt_axis = altitude_plot_axis(apogee);
    const PlotAxis vel_axis = velocity_plot_axis(r.max_velocity * kFeetPerMetre);
    const double ya = alt_axis.end;
    const double yv = vel_axis.end;

    // Burnout markers for every stage but the top one; delay markers for the delays that ran
    // out, labelled with the top stage's core motor delays.
    const int m = stages_in_use(in.rocket) - 1;
    const Motor* motor = find_motor_record(in.motors, top_stage(in.rocket).core_motor);
    const int k = motor ? std::clamp(in.flight.delay_events, 0, kDelayEvents) : 0;

    std::string out;
    out.reserve(static_cast<size_t>(samples) * 60 + 2048);

    append_header(out, title, "ylabel altitude, ft MSL\n", x_end, alt_axis);
    out += format("legend1 %lf %lf apo\n", r.apogee_time / xe - kLegendDx, apogee / ya + kLegendDy);
    for (int i = 0; i < m; ++i) {
        out += format("legend%d %lf %lf BO\n", i + 2, r.burnout_time[i] / xe + kLegendDx,
                      r.burnout_altitude_ft[i] / ya - kLegendDy * 0.5);
    }
    for (int i = 0; i < k; ++i) {
        out += format("legend%d %lf %lf %d\n", m + i + 2, r.delay_time[i] / xe + kLegendDx,
                      r.delay_altitude_ft[i] / ya - kLegendDy * 1.5, motor->delays[i]);
    }
    out += format("read %d\n", samples);
    for (int i = 0; i < samples; ++i) out += format("%lf %lf\n", h.time[i], h.altitude_ft[i]);
    out += format("read %d\n", m + k + 2);
    out += format("%lf %lf\n", 0.0, 0.0);
    out += format("%lf %lf\n", r.apogee_time, apogee);
    for (int i = 0; i < m; ++i) {
        out += format("%lf %lf\n", r.burnout_time[i], r.burnout_altitude_ft[i]);
    }
    for (int i = 0; i < k; ++i) out += format("%lf %lf\n", r.delay_time[i], r.delay_altitude_ft[i]);
    out += "scatter 2\n";
    out += "plot\n";

    append_header(out, title, "ylabel velocity, ft/sec\n", x_end, vel_axis);
    out += format("legend1 %lf %lf apo\n", r.apogee_time / xe - kLegendDx, 0 + kLegendDy);
    for (int i = 0; i < m; ++i) {
        out += format("legend%d %lf %lf BO\n", i + 2, r.burnout_time[i] / xe + kLegendDx,
                      r.burnout_velocity_ft[i] / yv - kLegendDy * 0.5);
    }
    // A delay that runs out while descending is drawn at its speed, as a positive value.
    for (int i = 0; i < k; ++i) {
        out += format("legend%d %lf %lf %d\n", m + i + 2, r.delay_time[i] / xe + kLegendDx,
                      std::fabs(r.delay_velocity_ft[i]) / yv + kLegendDy, motor->delays[i]);
    }
    out += format("read %d\n", samples);
    for (int i = 0; i < samples; ++i) out += format("%lf %lf\n", h.time[i], h.velocity_ft[i]);
    out += format("read %d\n", m + k);
    for (int i = 0; i < m; ++i) {
        out += format("%lf %lf\n", r.burnout_time[i], r.burnout_velocity_ft[i]);
    }
    for (int i = 0; i < k; ++i) {
        out += format("%lf %lf\n", r.delay_time[i], std::fabs(r.delay_velocity_ft[i]));
    }
    out += "scatter 2\n";
    out += "plot\n";
    return out;
}

bool write_plot_file(std::FILE* file, const FlightReportInputs& in) {
    return write_text(file, plot_file_text(in));
}

}  // namespace altiq
