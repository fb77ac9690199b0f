// A surface that draws nothing and records every call with its logical coordinates, texts,
// colours and pens, for tests and benchmarks. Text is measured as a fixed-width font: each
// character (UTF-8 code point) is char_width logical units wide and char_height tall.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "display/surface.h"

namespace altiq {

enum class SurfaceCall {
    set_viewport_origin,         // x, y: the new origin in device pixels
    offset_viewport_origin,      // x, y: the offset
    select_pen,                  // pen: the new pen
    move_to,                     // x, y
    line_to,                     // x, y: end point; x2, y2: where the line started
    rectangle,                   // x, y, x2, y2: left, top, right, bottom
    set_text_color,              // color
    set_text_align,              // align
    text_out,                    // x, y: where the text's top-left corner went; text, color
    set_transparent_background,  // transparent
    set_text_line_height,        // y: the height
    begin_document,              // text: the name
    begin_page,
    end_page,
    end_document,
};

struct RecordedCall {
    SurfaceCall call{};
    int x = 0;
    int y = 0;
    int x2 = 0;
    int y2 = 0;
    std::string text;
    Rgb color{};           // text colour in effect (text_out) or set (set_text_color)
    Pen pen = Pen::plain;  // pen in effect (line_to, rectangle) or selected (select_pen)
    TextAlign align = TextAlign::top_left;
    bool transparent = false;
};

class RecordingSurface : public Surface {
  public:
    DeviceCaps caps;      // 1920 × 1080 at 96 pixels per inch with a consistent physical size
    int char_width = 80;  // logical units per character
    int char_height = 150;
    std::vector<RecordedCall> calls;

    RecordingSurface();

    DeviceCaps device_caps() const override { return caps; }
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
    void begin_document(std::string_view name) override;
    void begin_page() override;
    void end_page() override;
    void end_document() override;

    // Current state, for tests that check what a paint leaves behind.
    Pen pen() const { return pen_; }
    Rgb text_color() const { return text_color_; }
    TextAlign text_align() const { return align_; }
    bool transparent_background() const { return transparent_; }
    LogicalPoint current_position() const { return position_; }

    // Every text_out record, in order.
    std::vector<RecordedCall> texts() const;
    // The first text_out whose text is exactly `text`; nullptr when there is none.
    const RecordedCall* find_text(std::string_view text) const;
    // All drawn texts of one line (text_out records with the same y, starting at from_x or
    // further right), joined in order of x.
    std::string line_at(int y, int from_x = std::numeric_limits<int>::min()) const;
    // Every call of one kind.
    std::vector<RecordedCall> of(SurfaceCall kind) const;
    void clear() { calls.clear(); }

  private:
    // A new record of the call, with x and y set.
    RecordedCall& add(SurfaceCall kind, int x = 0, int y = 0);
    DevicePoint origin_{};
    Pen pen_ = Pen::plain;
    Rgb text_color_ = kBlack;
    TextAlign align_ = TextAlign::top_left;
    bool transparent_ = false;
    LogicalPoint position_{};
};

// Number of UTF-8 code points in the text (continuation bytes are not counted).
int utf8_length(std::string_view text);

}  // namespace altiq
