// The main window's client area: the flight display page, painted by the core's page painter
// through a QPainter surface, with two scroll bars that move the page (0 to 160 each; a line
// step of 1 and a page step of 50).
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QRegion>
#include <vector>

#include "display/surface.h"
#include "shell/page_display.h"

namespace altiq {

struct ProgramState;

class PageView : public QAbstractScrollArea {
    Q_OBJECT

  public:
    static constexpr int kScrollMaximum = 160;
    static constexpr int kScrollPageStep = 50;

    PageView(ProgramState& state, QWidget* parent = nullptr);

    ScrollPositions scrollPositions() const;
    void setScrollPositions(ScrollPositions positions);

    // The whole page, erasing first (the window's background shows between the boxes).
    void repaintPage();
    // Only these device rectangles of the page, without erasing: what lies outside them keeps
    // what the last whole repaint drew.
    void repaintRects(const std::vector<DeviceRect>& rects);

    // The page as the view shows it now, rendered onto an image of the view's client size.
    QImage renderPage(qreal device_pixel_ratio = 1.0);

    // The background between the boxes.
    static QColor backgroundColor();

  signals:
    // A mouse press on the page, at the device pixel of the client area.
    void pagePressed(QPoint position, Qt::MouseButton button);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void paintPage(QPainter& painter, const QRegion& erase, const QSize& client);

    ProgramState& state_;
    QRegion unerased_;  // requested by repaintRects and not painted yet
};

}  // namespace altiq
