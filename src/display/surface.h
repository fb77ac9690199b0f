// The drawing surface the page painter writes to: screen widgets, offscreen images, printers and
// the recording surface of the tests all implement it. Logical coordinates are thousandths of an
// inch with y growing upward; logical (0, 0) lies at the viewport origin, given in device pixels.
#pragma once

#include <cstdint>
#include <string_view>

namespace altiq {

// What the device reports about itself: its drawable size in pixels, its pixels per logical
// inch, and its physical size in millimetres (which a screen may report inconsistently).
struct DeviceCaps {
    int horz_res = 0;      // pixels across
    int vert_res = 0;      // pixels down
    int logpixels_x = 96;  // pixels per logical inch, horizontally
    int logpixels_y = 96;  // pixels per logical inch, vertically
    int horz_size = 0;     // mm across
    int vert_size = 0;     // mm down
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// The pens a paint uses: the surface's default black pen and three solid coloured pens, all one
// pixel wide. A surface starts every paint with the plain pen selected.
enum class Pen { plain, blue, red, green };

// Where text goes. top_left: text_out places the text's top-left corner at the point given.
// update_current_position: text_out ignores the point, draws at the current position (top-left)
// and moves the current position right by the text's width, so pieces continue one another.
enum class TextAlign { top_left, update_current_position };

struct LogicalPoint {
    int x = 0;  // thousandths of an inch
    int y = 0;  // thousandths of an inch, up positive
    friend bool operator==(const LogicalPoint&, const LogicalPoint&) = default;
};

struct DevicePoint {
    int x = 0;  // pixels from the left
    int y = 0;  // pixels from the top
    friend bool operator==(const DevicePoint&, const DevicePoint&) = default;
};

// A rectangle in device pixels, top < bottom, as the main window repaints and hit-tests it.
struct DeviceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

struct TextExtent {
    int width = 0;   // thousandths of an inch
    int height = 0;  // thousandths of an inch
};

// The mapping every surface uses: device = origin + logical × pixels per inch ÷ 1000, rounded to
// the nearest pixel (halves away from zero), with the device y axis pointing down.
inline int logical_to_device_length(int logical, int pixels_per_inch) {
    const long long scaled = static_cast<long long>(logical) * pixels_per_inch;
    return static_cast<int>(scaled >= 0 ? (scaled + 500) / 1000 : -((-scaled + 500) / 1000));
}

inline DevicePoint map_logical_to_device(LogicalPoint p, DevicePoint origin, int logpixels_x,
                                         int logpixels_y) {
    return {origin.x + logical_to_device_length(p.x, logpixels_x),
            origin.y - logical_to_device_length(p.y, logpixels_y)};
}

class Surface {
  public:
    virtual ~Surface() = default;

    // Resolution, pixels per inch and physical size of the device.
    virtual DeviceCaps device_caps() const = 0;

    // The device pixel at which logical (0, 0) lies. set_ replaces it, offset_ moves it.
    virtual void set_viewport_origin(int x, int y) = 0;
    virtual void offset_viewport_origin(int dx, int dy) = 0;
    virtual DevicePoint viewport_origin() const = 0;

    // Converts a logical point to device pixels with the current origin (map_logical_to_device).
    virtual DevicePoint logical_to_device(LogicalPoint p) const = 0;

    // Selects a pen for move/line and for the outline of rectangles; returns the one it replaces.
    virtual Pen select_pen(Pen pen) = 0;

    // Sets the current position / draws a line from it to (x, y), which becomes current. The
    // end point itself is not drawn.
    virtual void move_to(int x, int y) = 0;
    virtual void line_to(int x, int y) = 0;

    // A rectangle outlined with the selected pen and filled white. The corners may come in any
    // order; the device outline covers both corners' pixels.
    virtual void rectangle(int left, int top, int right, int bottom) = 0;

    // Colour of the text drawn from now on; returns the previous colour. Starts black.
    virtual Rgb set_text_color(Rgb color) = 0;

    // How text_out places text; returns the previous mode. Starts top_left.
    virtual TextAlign set_text_align(TextAlign align) = 0;

    // Draws UTF-8 text in the default font (see TextAlign for the placement).
    virtual void text_out(int x, int y, std::string_view text) = 0;

    // Width and height of the text in logical units, measured in the same font.
    virtual TextExtent text_extent(std::string_view text) const = 0;

    // true: text is drawn without a background box; returns the previous setting. Starts false.
    virtual bool set_transparent_background(bool transparent) = 0;

    // The painter tells the surface, once per paint, how tall one line of panel text is (logical
    // units); the surface sizes its font so that a line fits. Surfaces with a fixed font ignore it.
    virtual void set_text_line_height(int logical_height) = 0;

    // Printer documents. A screen surface ignores these; a printer surface starts a document,
    // begins and ends pages, and finishes the document.
    virtual void begin_document(std::string_view name) { (void)name; }
    virtual void begin_page() {}
    virtual void end_page() {}
    virtual void end_document() {}
};

}  // namespace altiq
