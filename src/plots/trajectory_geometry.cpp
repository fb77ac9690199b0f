#include "plots/trajectory_geometry.h"

#include <algorithm>
#include <cmath>

#include "common/conversions.h"

namespace altiq {

namespace {

constexpr double kSideTickPixelsX = 70;  // at least this far apart
constexpr double kSideTickPixelsY = 40;
constexpr double kTopTickPixels = 50;
constexpr double kHeadroom = 0.04;   // of a side view's span, so no line runs along its edge
constexpr double kTopMargin = 0.08;  // of the top view's span on each side

int ticks_for(double pixels, double spacing) {
    return std::max(2, static_cast<int>(pixels / spacing));
}

// A span of at least one unit around a single value, so that a frame never divides by zero.
void widen(double& low, double& high) {
    if (high - low > 1e-9) return;
    low -= 1;
    high += 1;
}

ViewAxis axis_on_ticks(double low, double high, int max_ticks) {
    widen(low, high);
    const double room = (high - low) * kHeadroom;
    if (low < 0) low -= room;
    high += room;
    const double step = nice_step(high - low, max_ticks);
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

double distance_along(PlanePoint direction, double x, double y) {
    return direction.x * x + direction.y * y;
}

}  // namespace

void PlaneBounds::include(PlanePoint p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (empty) {
        min_x = max_x = p.x;
        min_y = max_y = p.y;
        empty = false;
        return;
    }
    min_x = std::min(min_x, p.x);
    max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y);
    max_y = std::max(max_y, p.y);
}

void PlaneBounds::include(const std::vector<PlanePoint>& points) {
    for (const PlanePoint& p : points) include(p);
}

PlanePoint ViewFrame::to_pixel(PlanePoint p) const {
    return {pixels.left + (p.x - x.min) * pixels_per_unit_x(),
            pixels.top + pixels.height - (p.y - y.min) * pixels_per_unit_y()};
}

PlanePoint ViewFrame::to_length(PlanePoint pixel) const {
    return {x.min + (pixel.x - pixels.left) / pixels_per_unit_x(),
            y.min + (pixels.top + pixels.height - pixel.y) / pixels_per_unit_y()};
}

double ViewFrame::pixels_per_unit_x() const {
    return pixels.width / (x.max - x.min);
}

double ViewFrame::pixels_per_unit_y() const {
    return pixels.height / (y.max - y.min);
}

double nice_step(double span, int max_ticks) {
    if (!(span > 0) || !std::isfinite(span)) return 1;
    const double raw = span / std::max(max_ticks, 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0}) {
        if (m * magnitude >= raw * (1 - 1e-12)) return m * magnitude;
    }
    return 10 * magnitude;
}

std::vector<double> axis_ticks(const ViewAxis& axis) {
    std::vector<double> ticks;
    if (!(axis.step > 0)) return ticks;
    const double first = std::ceil(axis.min / axis.step - 1e-9);
    const double last = std::floor(axis.max / axis.step + 1e-9);
    for (double k = first; k <= last && ticks.size() < 1000; k += 1) {
        const double tick = k * axis.step;
        ticks.push_back(tick == 0 ? 0.0 : tick);  // no "-0"
    }
    return ticks;
}

ViewFrame side_view_frame(const PlaneBounds& bounds, const ViewPixels& pixels) {
    ViewFrame frame;
    frame.pixels = pixels;
    const double min_x = bounds.empty ? 0 : std::min(bounds.min_x, 0.0);
    const double max_x = bounds.empty ? 0 : std::max(bounds.max_x, 0.0);
    const double max_y = bounds.empty ? 0 : std::max(bounds.max_y, 0.0);
    frame.x = axis_on_ticks(min_x, max_x, ticks_for(pixels.width, kSideTickPixelsX));
    // Without a height the view still starts at the ground.
    frame.y =
        axis_on_ticks(0, max_y > 1e-9 ? max_y : 1, ticks_for(pixels.height, kSideTickPixelsY));
    return frame;
}

ViewFrame top_view_frame(const PlaneBounds& bounds, const ViewPixels& pixels) {
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0;  // the rod is always in view
    if (!bounds.empty) {
        min_x = std::min(bounds.min_x, 0.0);
        max_x = std::max(bounds.max_x, 0.0);
        min_y = std::min(bounds.min_y, 0.0);
        max_y = std::max(bounds.max_y, 0.0);
    }
    const double span = std::max(max_x - min_x, max_y - min_y);
    const double margin = span > 1e-9 ? span * kTopMargin : 1;
    min_x -= margin;
    max_x += margin;
    min_y -= margin;
    max_y += margin;
    const double scale =
        std::min(pixels.width / (max_x - min_x), pixels.height / (max_y - min_y));  // px per unit
    const double half_x = pixels.width / scale / 2;
    const double half_y = pixels.height / scale / 2;
    const double centre_x = (min_x + max_x) / 2;
    const double centre_y = (min_y + max_y) / 2;
    ViewFrame frame;
    frame.pixels = pixels;
    // The smallest nice step whose ticks stand far enough apart on the screen.
    const double step = nice_step(kTopTickPixels / scale, 1);
    frame.x = {centre_x - half_x, centre_x + half_x, step};
    frame.y = {centre_y - half_y, centre_y + half_y, step};
    return frame;
}

std::vector<double> range_ring_radii(double reach, int max_rings) {
    std::vector<double> radii;
    if (!(reach > 0) || !std::isfinite(reach) || max_rings < 1) return radii;
    const double step = nice_step(reach, max_rings);
    for (int k = 1; k <= max_rings + 1; ++k) {
        radii.push_back(k * step);
        if (k * step >= reach * (1 - 1e-12)) break;
    }
    return radii;
}

std::vector<PlanePoint> ellipse_points(PlanePoint centre, double semi_major, double semi_minor,
                                       double orientation_deg, int count) {
    std::vector<PlanePoint> points;
    if (count < 3) return points;
    // The major axis as a bearing: east component sin, north component cos.
    const double bearing = radians_from_degrees(orientation_deg);
    const PlanePoint major{std::sin(bearing), std::cos(bearing)};
    const PlanePoint minor{major.y, -major.x};
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * kPi * i / count;
        const double a = semi_major * std::cos(angle);
        const double b = semi_minor * std::sin(angle);
        points.push_back(
            {centre.x + a * major.x + b * minor.x, centre.y + a * major.y + b * minor.y});
    }
    return points;
}

PlanePoint downwind_direction(const FlightPath& path) {
    const auto unit = [](double x, double y) -> std::optional<PlanePoint> {
        const double length = std::hypot(x, y);
        if (!(length > 1e-12)) return std::nullopt;
        return PlanePoint{x / length, y / length};
    };
    if (auto wind = unit(path.wind_reference.x, path.wind_reference.y)) return *wind;
    if (auto rod = unit(path.rod_axis.x, path.rod_axis.y)) return *rod;
    if (path.results.landed) {
        if (auto landing = unit(path.results.landing_x, path.results.landing_y)) return *landing;
    }
    return {0, 1};
}

FlightTrack flight_track(const FlightHistory& history, const FlightPath& path,
                         double length_factor) {
    FlightTrack track;
    track.downwind = downwind_direction(path);
    const auto side = [&](double x, double y, double z) {
        return PlanePoint{distance_along(track.downwind, x, y) * length_factor, z * length_factor};
    };
    const auto top = [&](double x, double y) {
        return PlanePoint{x * length_factor, y * length_factor};
    };
    const bool descended = path.phase == PathPhase::landed || path.phase == PathPhase::descent;
    const int count = samples_in_history(history);
    for (int i = 0; i < count; ++i) {
        if (descended && history.time[i] > path.ascent_end_time) break;
        const double z = history.altitude_ft[i] / kFeetPerMetre;
        track.ascent_side.push_back(side(path.sample_x[i], path.sample_y[i], z));
        track.ascent_top.push_back(top(path.sample_x[i], path.sample_y[i]));
    }
    for (const DescentSample& s : path.samples) {
        track.descent_side.push_back(side(s.position.x, s.position.y, s.position.z));
        track.descent_top.push_back(top(s.position.x, s.position.y));
    }
    // The lines meet where the descent begins.
    if (!track.descent_side.empty()) {
        track.ascent_side.push_back(track.descent_side.front());
        track.ascent_top.push_back(track.descent_top.front());
    }
    const DescentResults& d = path.results;
    if (path.at_apogee.taken) {
        const Vector3& a = path.at_apogee.position;
        track.apogee_side = side(a.x, a.y, a.z);
    }
    if (d.deployed && !path.samples.empty()) {
        const Vector3& at = path.samples.front().position;
        track.deploy_side = side(at.x, at.y, at.z);
        track.deploy_top = top(at.x, at.y);
    }
    if (d.main_deployed) {
        for (const DescentSample& s : path.samples) {
            if (s.time != d.main_time) continue;
            track.main_side = side(s.position.x, s.position.y, s.position.z);
            track.main_top = top(s.position.x, s.position.y);
            break;
        }
    }
    if (d.landed) {
        track.landing_side = side(d.landing_x, d.landing_y, 0);
        track.landing_top = top(d.landing_x, d.landing_y);
    }
    return track;
}

}  // namespace altiq
