#include "qpainter_surface.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace altiq {

namespace {

QColor toQColor(Rgb color) {
    return QColor(color.red, color.green, color.blue);
}

QColor penColor(Pen pen) {
    switch (pen) {
        case Pen::blue:
            return toQColor(kBlue);
        case Pen::red:
            return toQColor(kRed);
        case Pen::green:
            return toQColor(kGreen);
        case Pen::plain:
            break;
    }
    return toQColor(kBlack);
}

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Pixels to thousandths of an inch, rounded to the nearest unit.
int pixelsToLogical(int pixels, int pixels_per_inch) {
    if (pixels_per_inch <= 0) return 0;
    return static_cast<int>(std::lround(pixels * 1000.0 / pixels_per_inch));
}

// The largest size in [1, too_large) that `fits` accepts (1 when none does); larger sizes only
// grow, so the interval is halved.
template <typename Fits>
int largestFitting(int too_large, const Fits& fits) {
    int size = 1;
    while (too_large - size > 1) {
        const int middle = size + (too_large - size) / 2;
        if (fits(middle)) {
            size = middle;
        } else {
            too_large = middle;
        }
    }
    return size;
}

}  // namespace

QPainterSurface::QPainterSurface(QPainter& painter, const DeviceCaps& caps, QPrinter* printer)
    : painter_(painter),
      caps_(caps),
      printer_(printer),
      // One pixel of a 96 pixel-per-inch screen: a printer's lines stay as visible as the
      // screen's instead of shrinking to a hairline of its resolution.
      pen_width_(std::max(1, (caps.logpixels_x + 48) / 96)),
      font_(fontFamily()) {
    font_.setStyleHint(QFont::SansSerif);
    font_.setPixelSize(12);
    metrics_.emplace(font_, paintDevice());
    if (painter_.isActive()) setUpPainter();
}

QPainterSurface::~QPainterSurface() {
    flush();
}

DeviceCaps QPainterSurface::capsForWidget(const QWidget& widget) {
    DeviceCaps caps;
    caps.logpixels_x = widget.logicalDpiX();
    caps.logpixels_y = widget.logicalDpiY();
    if (const QScreen* screen = widget.screen()) {
        caps.horz_res = screen->size().width();
        caps.vert_res = screen->size().height();
        caps.horz_size = static_cast<int>(screen->physicalSize().width());
        caps.vert_size = static_cast<int>(screen->physicalSize().height());
    } else {
        caps.horz_res = widget.width();
        caps.vert_res = widget.height();
    }
    return caps;
}

DeviceCaps QPainterSurface::capsForImage(const QImage& image) {
    DeviceCaps caps;
    const QSizeF size = image.deviceIndependentSize();
    caps.horz_res = static_cast<int>(size.width());
    caps.vert_res = static_cast<int>(size.height());
    caps.logpixels_x = image.logicalDpiX();
    caps.logpixels_y = image.logicalDpiY();
    caps.horz_size = image.widthMM();
    caps.vert_size = image.heightMM();
    return caps;
}

DeviceCaps QPainterSurface::capsForPrinter(const QPrinter& printer) {
    DeviceCaps caps;
    caps.horz_res = printer.width();
    caps.vert_res = printer.height();
    caps.logpixels_x = printer.logicalDpiX();
    caps.logpixels_y = printer.logicalDpiY();
    caps.horz_size = printer.widthMM();
    caps.vert_size = printer.heightMM();
    return caps;
}

QPaintDevice* QPainterSurface::paintDevice() const {
    return printer_ ? static_cast<QPaintDevice*>(printer_) : painter_.device();
}

void QPainterSurface::setUpPainter() {
    painter_.setFont(font_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setBrush(Qt::white);
    painter_pen_set_ = false;
}

QString QPainterSurface::fontFamily() {
    return QStringLiteral("DejaVu Sans");
}

void QPainterSurface::flush() {
    if (polyline_.size() >= 2) {
        usePen(penColor(pen_));
        painter_.drawPolyline(polyline_);
    }
    polyline_.clear();
}

QPoint QPainterSurface::toDevice(int x, int y) const {
    const DevicePoint p = logical_to_device({x, y});
    return {p.x, p.y};
}

void QPainterSurface::usePen(const QColor& color) {
    if (painter_pen_set_ && painter_pen_ == color) return;
    QPen pen(color);
    pen.setWidth(pen_width_);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
    painter_pen_ = color;
    painter_pen_set_ = true;
}

int QPainterSurface::toLogicalX(int pixels) const {
    return pixelsToLogical(pixels, caps_.logpixels_x);
}

int QPainterSurface::toLogicalY(int pixels) const {
    return pixelsToLogical(pixels, caps_.logpixels_y);
}

void QPainterSurface::set_viewport_origin(int x, int y) {
    flush();
    origin_ = {x, y};
}

void QPainterSurface::offset_viewport_origin(int dx, int dy) {
    flush();
    origin_.x += dx;
    origin_.y += dy;
}

DevicePoint QPainterSurface::logical_to_device(LogicalPoint p) const {
    return map_logical_to_device(p, origin_, caps_.logpixels_x, caps_.logpixels_y);
}

Pen QPainterSurface::select_pen(Pen pen) {
    const Pen previous = pen_;
    if (pen != pen_) flush();
    pen_ = pen;
    return previous;
}

void QPainterSurface::move_to(int x, int y) {
    flush();
    position_ = {x, y};
}

void QPainterSurface::line_to(int x, int y) {
    if (polyline_.isEmpty()) polyline_.append(toDevice(position_.x, position_.y));
    polyline_.append(toDevice(x, y));
    position_ = {x, y};
}

void QPainterSurface::rectangle(int left, int top, int right, int bottom) {
    flush();
    const QPoint a = toDevice(left, top);
    const QPoint b = toDevice(right, bottom);
    const QRect box(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                    QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    usePen(penColor(pen_));
    // QRect(p, q) covers both corners' pixels; drawRect outlines width() - 1 by height() - 1.
    painter_.drawRect(box.x(), box.y(), box.width() - 1, box.height() - 1);
}

Rgb QPainterSurface::set_text_color(Rgb color) {
    const Rgb previous = text_color_;
    text_color_ = color;
    return previous;
}

TextAlign QPainterSurface::set_text_align(TextAlign align) {
    const TextAlign previous = align_;
    align_ = align;
    return previous;
}

void QPainterSurface::text_out(int x, int y, std::string_view text) {
    flush();
    if (align_ == TextAlign::update_current_position) {
        x = position_.x;
        y = position_.y;
    }
    const QString qtext = toQString(text);
    const QPoint corner = toDevice(x, y);
    const int advance = metrics_->horizontalAdvance(qtext);
    if (!transparent_) {
        painter_.fillRect(QRect(corner.x(), corner.y(), advance, metrics_->height()), Qt::white);
    }
    usePen(toQColor(text_color_));
    painter_.drawText(QPoint(corner.x(), corner.y() + metrics_->ascent()), qtext);
    if (align_ == TextAlign::update_current_position) position_.x += toLogicalX(advance);
}

TextExtent QPainterSurface::text_extent(std::string_view text) const {
    return {toLogicalX(metrics_->horizontalAdvance(toQString(text))),
            toLogicalY(metrics_->height())};
}

bool QPainterSurface::set_transparent_background(bool transparent) {
    const bool previous = transparent_;
    transparent_ = transparent;
    return previous;
}

void QPainterSurface::set_text_line_height(int logical_height) {
    flush();
    // The largest pixel size whose line (ascent + descent) fits the line height in device
    // pixels, and at which the widest texts of the narrowest places still fit on an unstretched
    // page: the results panel's acceleration line within 14.6 line heights and the environment
    // panel's longest model line within 8 (the boxes' inner widths), and the velocity axis's unit
    // within the 1.7 line heights between the flight chart and the page's right edge.
    const double line = logical_height * static_cast<double>(caps_.logpixels_y) / 1000.0;
    const QString widest_result = QStringLiteral("max accel'n: 615.9 ft/sec\u00b2, 19.14G's");
    const QString widest_model = QStringLiteral("Korvalin (const rho)");
    const QString widest_axis_label = QStringLiteral(" ft/sec");
    const auto fits_line = [&](int size) {
        font_.setPixelSize(size);
        return QFontMetrics(font_, paintDevice()).height() <= line;
    };
    const auto fits_everywhere = [&](int size) {
        font_.setPixelSize(size);
        const QFontMetrics metrics(font_, paintDevice());
        return metrics.height() <= line &&
               metrics.horizontalAdvance(widest_result) <= 14.6 * line &&
               metrics.horizontalAdvance(widest_model) <= 8.0 * line &&
               metrics.horizontalAdvance(widest_axis_label) <= 1.7 * line;
    };
    const int limit = std::max(2, static_cast<int>(line) + 1);
    int size = largestFitting(limit, fits_everywhere);
    // On a small page the width limits would shrink the text below reading size; it keeps 8
    // points then, as long as a line still fits its height, and runs on past the boxes instead.
    const int readable = static_cast<int>(std::lround(8.0 * caps_.logpixels_y / 72.0));
    if (size < readable) {
        size = std::max(size, largestFitting(std::min(limit, readable + 1), fits_line));
    }
    font_.setPixelSize(size);
    if (painter_.isActive()) painter_.setFont(font_);
    metrics_.emplace(font_, paintDevice());
}

void QPainterSurface::begin_page() {
    flush();
    if (printer_ && pages_begun_ > 0) printer_->newPage();
    ++pages_begun_;
}

void QPainterSurface::end_page() {
    flush();
}

void QPainterSurface::end_document() {
    flush();
}

}  // namespace altiq
