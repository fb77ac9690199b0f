/*
 * Paints a trajectory picture as a side or top view. Both views share the title, grid, tick labels
 * and captions; the side view then adds its track and markers and stops, while the top view goes
 * on from the range rings up to the landing cross, later layers covering earlier ones. Each paint
 * recomputes the frame that maps plane units to pixels and the landing marker's position, so the
 * values read from outside describe the last paint and not a picture set since.
 */
#include "trajectory_window/trajectory_plot.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "common/conversions.h"
#include "shell/trajectory_view.h"

namespace altiq {

namespace {

constexpr int kTop = 22;  // the title's line
constexpr int kRight = 10;
constexpr int kBottom = 38;  // tick labels and the caption
constexpr int kLeft = 64;    // tick labels and the turned caption

QPointF pixel(const ViewFrame& frame, PlanePoint p) {
    const PlanePoint q = frame.to_pixel(p);
    return {q.x, q.y};
}

QPolygonF polyline(const ViewFrame& frame, const std::vector<PlanePoint>& points) {
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(points.size()));
    for (const PlanePoint& p : points) line << pixel(frame, p);
    return line;
}

// Gives a tick just enough decimals for the size of its step, which must be positive: 20 needs
// none, 0.2 gives ceil(0.699) = 1 and 0.05 gives ceil(1.301) = 2. The small subtraction keeps
// rounding noise in the logarithm from adding a digit, so that 0.01 stays at 2.
QString tickText(double value, double step) {
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    return QString::number(value, 'f', decimals);
}

void drawCross(QPainter& painter, QPointF at, double size) {
    painter.drawLine(at + QPointF(-size, -size), at + QPointF(size, size));
    painter.drawLine(at + QPointF(-size, size), at + QPointF(size, -size));
}

// Draws nothing for an absent point. The radius is in pixels, so markers keep their size at any
// scale. The brush is cleared again because later outlines on the same painter must stay unfilled.
void drawMarker(QPainter& painter, const ViewFrame& frame, const std::optional<PlanePoint>& at,
                const QColor& colour, double radius) {
    if (!at) return;
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(colour);
    painter.drawEllipse(pixel(frame, *at), radius, radius);
    painter.setBrush(Qt::NoBrush);
}

}  // namespace

TrajectoryPlot::TrajectoryPlot(View view, QWidget* parent) : QWidget(parent), view_(view) {
    setObjectName(view == View::side ? "side_view" : "top_view");
    // Qt does not erase the background of an opaque widget, so paintEvent has to cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Only the pointer is kept: the picture must stay alive until another one or nullptr is set. After
// changing it in place, call this again to get a repaint.
void TrajectoryPlot::setPicture(const TrajectoryPicture* picture) {
    picture_ = picture;
    update();
}

QColor TrajectoryPlot::ascentColour() {
    return {31, 95, 191};
}
QColor TrajectoryPlot::descentColour() {
    return {224, 112, 0};
}
QColor TrajectoryPlot::deploymentColour() {
    return {0, 170, 60};
}
QColor TrajectoryPlot::landingColour() {
    return {210, 0, 0};
}
QColor TrajectoryPlot::scatterColour() {
    return {128, 64, 176};
}

QSize TrajectoryPlot::minimumSizeHint() const {
    return {220, 180};
}

QSize TrajectoryPlot::sizeHint() const {
    return {320, 300};
}

// The widget less its margins. At 320 by 300 the plot is 320 - 64 - 10 = 246 wide and 300 - 22 -
// 38 = 240 high; the floor of 10 keeps a tiny widget from giving a zero or negative size.
ViewPixels TrajectoryPlot::plotRect() const {
    return {static_cast<double>(kLeft), static_cast<double>(kTop),
            static_cast<double>(std::max(width() - kLeft - kRight, 10)),
            static_cast<double>(std::max(height() - kTop - kBottom, 10))};
}

void TrajectoryPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = painter.fontMetrics();
    painter.setPen(Qt::black);
    painter.drawText(QPointF(6, metrics.ascent() + 4), view_ == View::side
                                                           ? QStringLiteral("Side view")
                                                           : QStringLiteral("Top view"));
    // Cleared before any early return, so a paint without a landing leaves no position from an
    // earlier one.
    landing_pixel_.reset();

    const ViewPixels area = plotRect();
    const QRectF plot(area.left, area.top, area.width, area.height);
    const bool side = view_ == View::side;
    // Without a picture the default bounds still produce a frame, so an empty view shows its axes.
    PlaneBounds bounds;
    if (picture_ != nullptr) bounds = side ? picture_->side_bounds : picture_->top_bounds;
    frame_ = side ? side_view_frame(bounds, area) : top_view_frame(bounds, area);

    // Grid, tick labels and captions.
    painter.setPen(QPen(QColor(225, 225, 225), 1));
    const std::vector<double> x_ticks = axis_ticks(frame_.x);
    const std::vector<double> y_ticks = axis_ticks(frame_.y);
    for (double x : x_ticks) {
        // Only the x of the mapped point is used; the other axis's minimum merely completes the
        // point.
        const double px = pixel(frame_, {x, frame_.y.min}).x();
        painter.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
    }
    for (double y : y_ticks) {
        const double py = pixel(frame_, {frame_.x.min, y}).y();
        painter.drawLine(QPointF(plot.left(), py), QPointF(plot.right(), py));
    }
    painter.setPen(Qt::black);
    for (double x : x_ticks) {
        const QString text = tickText(x, frame_.x.step);
        const double px = pixel(frame_, {x, frame_.y.min}).x();
        // Centred under its grid line: a text 30 pixels wide at 100 starts at 85.
        painter.drawText(QPointF(px - metrics.horizontalAdvance(text) / 2.0,
                                 plot.bottom() + metrics.ascent() + 3),
                         text);
    }
    for (double y : y_ticks) {
        const QString text = tickText(y, frame_.y.step);
        const double py = pixel(frame_, {frame_.x.min, y}).y();
        // Right-aligned 4 pixels short of the plot. The y is the text's baseline, so about half
        // the ascent is added to centre the digits on the grid line.
        painter.drawText(QPointF(plot.left() - metrics.horizontalAdvance(text) - 4,
                                 py + metrics.ascent() / 2.0 - 1),
                         text);
    }
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.drawRect(plot);
    if (picture_ != nullptr) {
        painter.setPen(Qt::black);
        const QString x_caption =
            QString::fromStdString(side ? picture_->side_x_caption : picture_->top_x_caption);
        const QString y_caption =
            QString::fromStdString(side ? picture_->side_y_caption : picture_->top_y_caption);
        painter.drawText(QPointF(plot.center().x() - metrics.horizontalAdvance(x_caption) / 2.0,
                                 height() - metrics.descent() - 2),
                         x_caption);
        painter.save();
        // After the turn the text runs upwards from this origin, so it starts half its length
        // below the centre: with the centre at 142, a caption 80 pixels long runs from 182 up to
        // 102. Saving and restoring keeps the turn away from later drawing.
        painter.translate(metrics.ascent() + 2,
                          plot.center().y() + metrics.horizontalAdvance(y_caption) / 2.0);
        painter.rotate(-90);
        painter.drawText(QPointF(0, 0), y_caption);
        painter.restore();
    }
    if (picture_ == nullptr) return;

    // Set only now, since the tick labels and captions lie outside the plot. Everything from here
    // on is cut off at its edge.
    painter.setClipRect(plot);
    // Either a flight or a scatter is enough to go on; the explanatory text appears only when both
    // are missing.
    if (!picture_->has_flight && picture_->scatter.empty()) {
        painter.setPen(QColor(80, 80, 80));
        painter.drawText(plot.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         QString::fromStdString(picture_->empty_text));
        return;
    }
    const FlightTrack& t = picture_->track;
    if (side) {
        painter.setPen(QPen(ascentColour(), 2));
        painter.drawPolyline(polyline(frame_, t.ascent_side));
        painter.setPen(QPen(descentColour(), 2));
        painter.drawPolyline(polyline(frame_, t.descent_side));
        drawMarker(painter, frame_, t.apogee_side, Qt::white, 3.5);
        drawOpeningsAndLanding(painter, t.deploy_side, t.main_side, t.landing_side);
        return;
    }

    // Range rings around the rod out to the farthest corner in view.
    double reach = 0;
    // The rod is at the plane's origin, so a corner's distance is its hypotenuse. With x from -300
    // to 500 and y from -400 to 200 the farthest corner is (500, -400), giving a reach of about
    // 640.
    for (double x : {frame_.x.min, frame_.x.max}) {
        for (double y : {frame_.y.min, frame_.y.max}) reach = std::max(reach, std::hypot(x, y));
    }
    const QPointF rod = pixel(frame_, {0, 0});
    // The horizontal scale serves for both radii of a ring, which is right only while the top view
    // has equal scales on both axes. At 0.5 pixels per unit a ring of 200 is drawn with a radius
    // of 100 pixels.
    const double scale = frame_.pixels_per_unit_x();
    const QString unit = QString::fromStdString(picture_->length_unit);
    for (double r : range_ring_radii(reach, 5)) {
        painter.setPen(QPen(QColor(160, 160, 160), 1, Qt::DashLine));
        painter.drawEllipse(rod, r * scale, r * scale);
        // The label where the ring is in view: north-east first, then the other diagonals.
        const QString label = tickText(r, r) + " " + unit;
        // The size of the label's text box, needed to test whether it fits before drawing it.
        const QSizeF size(metrics.horizontalAdvance(label), metrics.height());
        for (double bearing : {45.0, 315.0, 135.0, 225.0}) {
            const double angle = radians_from_degrees(bearing);
            // Bearings run clockwise from straight up, and pixel y grows downwards, hence the
            // minus before the cosine: 45 degrees on a ring of 100 pixels gives about (70.7,
            // -70.7).
            const QPointF on_ring =
                rod + QPointF(std::sin(angle) * r * scale, -std::cos(angle) * r * scale);
            // The box is pushed outwards from the ring with a gap of 2 pixels each way. At 315
            // degrees its right edge lies 2 pixels left of the point and its bottom edge 2 pixels
            // above it.
            const QRectF box(
                on_ring + QPointF(bearing < 180 ? 2 : -2 - size.width(),
                                  bearing < 90 || bearing > 270 ? -2 - size.height() : 2),
                size);
            // Only a place holding the whole label counts, and the first one wins; a ring with no
            // such place stays unlabelled.
            if (!plot.contains(box)) continue;
            painter.setPen(QColor(110, 110, 110));
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, label);
            break;
        }
    }
    if (picture_->field_radius) {
        const double r = *picture_->field_radius * scale;
        painter.setPen(QPen(QColor(150, 20, 20), 1.5, Qt::DashDotLine));
        painter.drawEllipse(rod, r, r);
    }
    // The dispersion under the flight.
    QColor dot = scatterColour();
    // Partly transparent, so the grid and rings remain visible beneath the points.
    dot.setAlpha(110);
    // Round points of a wide pen: a million landings still paint in a moment.
    painter.setPen(QPen(dot, 3.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawPoints(polyline(frame_, picture_->scatter));
    const Qt::PenStyle ellipse_styles[3] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine};
    for (int k = 0; k < 3; ++k) {
        // The index picks the line style, so skipping an empty ellipse does not change the style
        // of the others.
        if (picture_->ellipses[k].empty()) continue;
        painter.setPen(QPen(scatterColour(), 1.5, ellipse_styles[k]));
        painter.drawPolygon(polyline(frame_, picture_->ellipses[k]));
    }
    if (picture_->scatter_mean) {
        painter.setPen(QPen(scatterColour(), 2));
        const QPointF at = pixel(frame_, *picture_->scatter_mean);
        painter.drawLine(at + QPointF(-6, 0), at + QPointF(6, 0));
        painter.drawLine(at + QPointF(0, -6), at + QPointF(0, 6));
    }
    painter.setPen(QPen(ascentColour(), 2));
    painter.drawPolyline(polyline(frame_, t.ascent_top));
    painter.setPen(QPen(descentColour(), 2));
    painter.drawPolyline(polyline(frame_, t.descent_top));
    // The rod: a black triangle at its foot.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The offsets are pixels, so the triangle keeps its size at any scale; negative y puts the tip
    // above the rod.
    painter.drawPolygon(
        QPolygonF({rod + QPointF(0, -6), rod + QPointF(5, 4), rod + QPointF(-5, 4)}));
    painter.setBrush(Qt::NoBrush);
    drawOpeningsAndLanding(painter, t.deploy_top, t.main_top, t.landing_top);
}

// The first and main device's opening as green dots and the landing as a cross, in either view.
void TrajectoryPlot::drawOpeningsAndLanding(QPainter& painter,
                                            const std::optional<PlanePoint>& deploy,
                                            const std::optional<PlanePoint>& main,
                                            const std::optional<PlanePoint>& landing) {
    drawMarker(painter, frame_, deploy, deploymentColour(), 4.5);
    drawMarker(painter, frame_, main, QColor(0, 110, 40), 4.5);
    if (landing) {
        const QPointF at = pixel(frame_, *landing);
        painter.setPen(QPen(landingColour(), 2.5));
        drawCross(painter, at, 5);
        // Kept for landingPixel(), in widget coordinates. It is stored even when the clip hides
        // the cross.
        landing_pixel_ = at;
    }
}

}  // namespace altiq
