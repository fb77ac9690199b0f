// The Trajectory window's geometry, without Qt: the flight as a side view (distance downwind
// against height) and a top view (east against north), the frames that map a view's lengths to
// pixels (equal scales on the top view), the tick steps, the range rings and the outline of an
// ellipse. Lengths are in whatever unit the caller chose (the flight's are converted by a factor
// from metres); pixels run right and down from the view's top left corner.
#pragma once

#include <optional>
#include <vector>

#include "sim/flight_path.h"
#include "sim/flight_records.h"

namespace altiq {

struct PlanePoint {
    double x = 0, y = 0;
};

// The smallest rectangle holding the points included so far.
struct PlaneBounds {
    bool empty = true;
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0;

    void include(PlanePoint p);
    void include(const std::vector<PlanePoint>& points);
};

struct ViewPixels {
    double left = 0, top = 0, width = 0, height = 0;
};

// One axis of a view: the lengths from its left (bottom) edge to its right (top) edge, and the
// step of its ticks, which sit at the multiples of the step between them.
struct ViewAxis {
    double min = 0, max = 1;
    double step = 1;
};

struct ViewFrame {
    ViewAxis x, y;
    ViewPixels pixels;

    PlanePoint to_pixel(PlanePoint p) const;
    PlanePoint to_length(PlanePoint pixel) const;
    double pixels_per_unit_x() const;
    double pixels_per_unit_y() const;
};

// A tick step of 1, 2 or 5 times a power of ten giving at most `max_ticks` steps over `span`.
double nice_step(double span, int max_ticks);

// The multiples of the axis's step from its min to its max.
std::vector<double> axis_ticks(const ViewAxis& axis);

// The side view: both axes start and end on a tick, the height at 0; the scales differ.
ViewFrame side_view_frame(const PlaneBounds& bounds, const ViewPixels& pixels);

// The top view: one length is the same number of pixels across and up, the points centred and
// the whole rectangle used.
ViewFrame top_view_frame(const PlaneBounds& bounds, const ViewPixels& pixels);

// Rings around the rod at multiples of one nice step, the last reaching `reach` or just beyond;
// none for a reach of 0.
std::vector<double> range_ring_radii(double reach, int max_rings = 4);

// `count` points around an ellipse: its major axis toward `orientation_deg` (degrees clockwise
// from north, the y axis), the first point at the major axis's end.
std::vector<PlanePoint> ellipse_points(PlanePoint centre, double semi_major, double semi_minor,
                                       double orientation_deg, int count = 72);

// A flight on its path, each point in the views' unit (metres times `length_factor`).
struct FlightTrack {
    PlanePoint downwind{0, 1};  // the side view's horizontal direction, a unit vector (east, north)
    std::vector<PlanePoint> ascent_side;  // (distance downwind, height)
    std::vector<PlanePoint> descent_side;
    std::vector<PlanePoint> ascent_top;  // (east, north)
    std::vector<PlanePoint> descent_top;
    std::optional<PlanePoint> apogee_side;
    std::optional<PlanePoint> deploy_side, deploy_top;
    std::optional<PlanePoint> main_side, main_top;
    std::optional<PlanePoint> landing_side, landing_top;
};

// The side view looks across the wind: downwind is where the air moves at the reference height,
// else where the rod leans, else toward the landing point, else north.
PlanePoint downwind_direction(const FlightPath& path);

// The ascent from the history's samples up to the descent's start, the descent from its samples
// (the first at the device's opening); the markers where their events happened.
FlightTrack flight_track(const FlightHistory& history, const FlightPath& path,
                         double length_factor);

}  // namespace altiq
