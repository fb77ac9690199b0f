// One view of the "Trajectory" window, painted with QPainter from the core's picture: the side
// view (distance downwind against height, the ascent and the descent in their colours, apogee,
// deployment and landing marked) or the top view (rod, range rings, field radius, ground track,
// landing point, a dispersion's landing points and its ellipses) on equal scales. It keeps the
// frame it last painted with and where it drew the landing point.
#pragma once

#include <QPainter>
#include <QPointF>
#include <QWidget>
#include <optional>

#include "plots/trajectory_geometry.h"

namespace altiq {

struct TrajectoryPicture;

class TrajectoryPlot : public QWidget {
    Q_OBJECT

  public:
    enum class View { side, top };

    TrajectoryPlot(View view, QWidget* parent);

    // The picture stays the caller's; nullptr shows an empty view.
    void setPicture(const TrajectoryPicture* picture);

    View view() const { return view_; }
    const ViewFrame& frame() const { return frame_; }
    // The landing point's marker as last painted, in the widget's pixels.
    std::optional<QPointF> landingPixel() const { return landing_pixel_; }

    // The marker colours, for the legend and the tests.
    static QColor ascentColour();
    static QColor descentColour();
    static QColor deploymentColour();
    static QColor landingColour();
    static QColor scatterColour();

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ViewPixels plotRect() const;
    void drawOpeningsAndLanding(QPainter& painter, const std::optional<PlanePoint>& deploy,
                                const std::optional<PlanePoint>& main,
                                const std::optional<PlanePoint>& landing);

    View view_;
    const TrajectoryPicture* picture_ = nullptr;
    ViewFrame frame_;
    std::optional<QPointF> landing_pixel_;
};

}  // namespace altiq
