// What the "Trajectory" window shows, in the settings' length unit: the finished flight's side
// and top views with their markers, the field radius, a dispersion's landing points and its
// 1σ/2σ/3σ ellipses, the axes' captions and the figures as lines of text. The window maps these
// through the frames of plots/trajectory_geometry and paints them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "plots/trajectory_geometry.h"
#include "shell/dispersion_run.h"

namespace altiq {

struct ProgramState;

// A finished dispersion run with what it was asked.
struct DispersionShown {
    DispersionQuery query;
    DispersionRun run;
};

struct TrajectoryPicture {
    bool has_flight = false;  // a flight on a path has landed (or given up on the ground)
    std::string empty_text;   // what the views say without one
    FlightTrack track;
    std::string length_unit;  // "ft" or "m"
    std::string side_x_caption, side_y_caption, top_x_caption, top_y_caption;
    std::optional<double> field_radius;
    std::vector<PlanePoint> scatter;  // the dispersion's landing points
    std::optional<PlanePoint> scatter_mean;
    std::array<std::vector<PlanePoint>, 3> ellipses;  // 1σ, 2σ, 3σ outlines
    PlaneBounds side_bounds;
    PlaneBounds top_bounds;
    std::vector<std::string> flight_lines;
    std::vector<std::string> dispersion_lines;
};

inline constexpr const char* kNoTrajectoryText =
    "Fly a rocket with a recovery device, wind or a tilted rod to see its trajectory.";

// The picture of the state's last flight and, when given, of a dispersion run of its rocket.
TrajectoryPicture trajectory_picture(const ProgramState& state, const DispersionShown* dispersion);

}  // namespace altiq
