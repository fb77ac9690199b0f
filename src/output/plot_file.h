// The plot file ("altiq.plt"): commands for an external plotting program drawing altitude (ft)
// and velocity (ft/s) over time (s), with grid, labelled markers for apogee, burnouts and
// ejection delays, the sampled curve and the marker points. Written only, never read back.
#pragma once

#include <cstdio>
#include <string>

#include "output/flight_report.h"

namespace altiq {

// Axis end and tick step of one plot axis.
struct PlotAxis {
    int end = 0;
    int step = 0;
};

// Time axis: the flight time rounded up to the next multiple of 5 s (plus 5 on a multiple).
int plot_time_end(double flight_time);
// Altitude axis for an apogee in ft: steps 100, 500, 1000 or 5000.
PlotAxis altitude_plot_axis(double apogee_ft);
// Velocity axis for a peak speed in ft/s: steps 100, 500 or 5000.
PlotAxis velocity_plot_axis(double velocity_ft);

// Both plots of the finished flight.
std::string plot_file_text(const FlightReportInputs& in);

// Writes plot_file_text into an open text file. Returns false when the text could not be
// written completely; the caller may ignore it.
bool write_plot_file(std::FILE* file, const FlightReportInputs& in);

}  // namespace altiq
