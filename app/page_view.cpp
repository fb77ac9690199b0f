#include "page_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "qpainter_surface.h"
#include "shell/program_state.h"

namespace altiq {

PageView::PageView(ProgramState& state, QWidget* parent)
    : QAbstractScrollArea(parent), state_(state) {
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setRange(0, kScrollMaximum);
        bar->setSingleStep(1);
        bar->setPageStep(kScrollPageStep);
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
    // A partial repaint must leave the rest of the page as it was: the view paints every pixel
    // of a whole repaint itself and nothing outside the rectangles of a partial one.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

QColor PageView::backgroundColor() {
    return QColor(192, 192, 192);
}

ScrollPositions PageView::scrollPositions() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void PageView::setScrollPositions(ScrollPositions positions) {
    horizontalScrollBar()->setValue(positions.horizontal);
    verticalScrollBar()->setValue(positions.vertical);
}

void PageView::repaintPage() {
    unerased_ = QRegion();
    viewport()->update();
}

void PageView::repaintRects(const std::vector<DeviceRect>& rects) {
    for (const DeviceRect& r : rects) {
        const QRect rect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
        unerased_ += rect;
        viewport()->update(rect);
    }
}

void PageView::paintPage(QPainter& painter, const QRegion& erase, const QSize& client) {
    for (const QRect& r : erase) painter.fillRect(r, backgroundColor());
    QPainterSurface surface(painter, QPainterSurface::capsForWidget(*viewport()));
    paint_program_page(surface, state_, scrollPositions(), client.width(), client.height());
}

void PageView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    // The live rectangles of a partial repaint are painted over what they showed (each is a
    // white box); everything else that needs painting (an expose, a resize, a scroll, a whole
    // repaint) starts from the background.
    paintPage(painter, event->region() - unerased_, viewport()->size());
    unerased_ -= event->region();
    painter.end();
    if (state_.display.full_repaint_requested) {
        state_.display.full_repaint_requested = false;
        unerased_ = QRegion();
        viewport()->update();
    }
}

QImage PageView::renderPage(qreal device_pixel_ratio) {
    const QSize size = viewport()->size();
    QImage image(size * device_pixel_ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(device_pixel_ratio);
    QPainter painter(&image);
    const QRegion whole(QRect(QPoint(0, 0), size));
    paintPage(painter, whole, size);
    // A scale change seen by this paint needs the whole page painted once more.
    if (state_.display.full_repaint_requested) {
        state_.display.full_repaint_requested = false;
        paintPage(painter, whole, size);
    }
    return image;
}

void PageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    viewport()->update();
}

void PageView::scrollContentsBy(int, int) {
    viewport()->update();
}

void PageView::mousePressEvent(QMouseEvent* event) {
    emit pagePressed(event->position().toPoint(), event->button());
    QAbstractScrollArea::mousePressEvent(event);
}

}  // namespace altiq
