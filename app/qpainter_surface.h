// The page painter's surface on a QPainter: widgets, offscreen images and printers. Logical
// thousandths of an inch (y up) are mapped to the painter's own pixels with the same integer
// rounding as every surface, and text is drawn upright in DejaVu Sans, sized so that one line
// of panel text fits the line height the painter asks for at the device's resolution.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPolygon>
#include <optional>

#include "display/surface.h"

class QImage;
class QPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace altiq {

class QPainterSurface : public Surface {
  public:
    // Paints with `painter` on a device described by `caps` (in the painter's own,
    // device-independent pixels); the painter is active on it. For a print job also give the
    // printer the painter is active on: pages after the first start with QPrinter::newPage.
    QPainterSurface(QPainter& painter, const DeviceCaps& caps, QPrinter* printer = nullptr);
    ~QPainterSurface() override;

    QPainterSurface(const QPainterSurface&) = delete;
    QPainterSurface& operator=(const QPainterSurface&) = delete;

    // What a window reports: the size of its screen, the screen's logical resolution and its
    // physical size.
    static DeviceCaps capsForWidget(const QWidget& widget);
    // An offscreen image: its size in device-independent pixels and its resolution.
    static DeviceCaps capsForImage(const QImage& image);
    // A printer: the printable area in device pixels and the printer's resolution.
    static DeviceCaps capsForPrinter(const QPrinter& printer);

    // The font family every surface uses; it is installed with fonts-dejavu-core.
    static QString fontFamily();

    // Draws what is still collected (consecutive lines are drawn as one polyline).
    void flush();

    DeviceCaps device_caps() const override { return caps_; }
    void set_viewport_origin(int x, int y) override;
    void offset_viewport_origin(int dx, int dy) override;
    DevicePoint viewport_origin() const override { return origin_; }
    DevicePoint logical_to_device(LogicalPoint p) const override;
    Pen select_pen(Pen pen) override;
    void move_to(int x, int y) override;
    void line_to(int x, int y) override;
    void rectangle(int left, int top, int right, int bottom) override;
    Rgb set_text_color(Rgb color) override;
    TextAlign set_text_align(TextAlign align) override;
    void text_out(int x, int y, std::string_view text) override;
    TextExtent text_extent(std::string_view text) const override;
    bool set_transparent_background(bool transparent) override;
    void set_text_line_height(int logical_height) override;
    void begin_page() override;
    void end_page() override;
    void end_document() override;

    // The pixel size of the font chosen by the last set_text_line_height.
    int fontPixelSize() const { return font_.pixelSize(); }

  private:
    QPaintDevice* paintDevice() const;
    void setUpPainter();
    QPoint toDevice(int x, int y) const;
    void usePen(const QColor& color);
    int toLogicalX(int pixels) const;
    int toLogicalY(int pixels) const;

    QPainter& painter_;
    DeviceCaps caps_;
    QPrinter* printer_ = nullptr;
    int pen_width_ = 1;  // device pixels
    DevicePoint origin_{};
    LogicalPoint position_{};
    Pen pen_ = Pen::plain;
    Rgb text_color_ = kBlack;
    TextAlign align_ = TextAlign::top_left;
    bool transparent_ = false;
    QFont font_;
    std::optional<QFontMetrics> metrics_;
    QPolygon polyline_;  // consecutive line_to points not yet drawn
    QColor painter_pen_;
    bool painter_pen_set_ = false;
    int pages_begun_ = 0;
};

}  // namespace altiq
