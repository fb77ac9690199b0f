// The main window's client area: the flight display page, painted by the core's page painter
// through a QPainter surface, with two scroll bars along its right and bottom edges that move
// the page (0 to 160 each; a line step of 1 and a page step of 50). Device coordinates of the
// page (repaint rectangles, mouse positions) are this widget's own.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <vector>

#include "display/surface.h"
#include "shell/page_display.h"

class QScrollBar;

namespace altiq {

struct ProgramState;

class PageView : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kScrollMaximum = 160;
    static constexpr int kScrollPageStep = 50;

    PageView(ProgramState& state, QWidget* parent = nullptr);

    QScrollBar* horizontalScrollBar() const { return horizontal_; }
    QScrollBar* verticalScrollBar() const { return vertical_; }

    ScrollPositions scrollPositions() const;
    void setScrollPositions(ScrollPositions positions);

    // The area the page is painted in: the widget less its two scroll bars.
    QRect clientRect() const;

    // The whole page, erasing first (the window's background shows between the boxes).
    void repaintPage();
    // Only these device rectangles of the page, without erasing: what lies outside them keeps
    // what the last whole repaint drew.
    void repaintRects(const std::vector<DeviceRect>& rects);

    // The page as the view shows it now, rendered onto an image of the client area's size.
    QImage renderPage(qreal device_pixel_ratio = 1.0);

    // The background between the boxes.
    static QColor backgroundColor();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void paintPage(QPainter& painter, const QRegion& erase, const QSize& client);

    ProgramState& state_;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    QRegion unerased_;  // requested by repaintRects and not painted yet
};

}  // namespace altiq
