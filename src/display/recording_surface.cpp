#include "display/recording_surface.h"

#include <algorithm>
#include <utility>

namespace altiq {

int utf8_length(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

RecordedCall& RecordingSurface::add(SurfaceCall kind, int x, int y) {
    RecordedCall& c = calls.emplace_back();
    c.call = kind;
    c.x = x;
    c.y = y;
    return c;
}

RecordingSurface::RecordingSurface() {
    caps.horz_res = 1920;
    caps.vert_res = 1080;
    caps.logpixels_x = 96;
    caps.logpixels_y = 96;
    caps.horz_size = 508;  // 1920 / 96 inch
    caps.vert_size = 285;  // 1080 / 96 inch, truncated to whole millimetres
}

void RecordingSurface::set_viewport_origin(int x, int y) {
    origin_ = {x, y};
    add(SurfaceCall::set_viewport_origin, x, y);
}

void RecordingSurface::offset_viewport_origin(int dx, int dy) {
    origin_.x += dx;
    origin_.y += dy;
    add(SurfaceCall::offset_viewport_origin, dx, dy);
}

DevicePoint RecordingSurface::logical_to_device(LogicalPoint p) const {
    return map_logical_to_device(p, origin_, caps.logpixels_x, caps.logpixels_y);
}

Pen RecordingSurface::select_pen(Pen pen) {
    add(SurfaceCall::select_pen).pen = pen;
    return std::exchange(pen_, pen);
}

void RecordingSurface::move_to(int x, int y) {
    position_ = {x, y};
    add(SurfaceCall::move_to, x, y);
}

void RecordingSurface::line_to(int x, int y) {
    RecordedCall& c = add(SurfaceCall::line_to, x, y);
    c.x2 = position_.x;
    c.y2 = position_.y;
    c.pen = pen_;
    position_ = {x, y};
}

void RecordingSurface::rectangle(int left, int top, int right, int bottom) {
    RecordedCall& c = add(SurfaceCall::rectangle, left, top);
    c.x2 = right;
    c.y2 = bottom;
    c.pen = pen_;
}

Rgb RecordingSurface::set_text_color(Rgb color) {
    add(SurfaceCall::set_text_color).color = color;
    return std::exchange(text_color_, color);
}

TextAlign RecordingSurface::set_text_align(TextAlign align) {
    add(SurfaceCall::set_text_align).align = align;
    return std::exchange(align_, align);
}

void RecordingSurface::text_out(int x, int y, std::string_view text) {
    if (align_ == TextAlign::update_current_position) {
        x = position_.x;
        y = position_.y;
        position_.x += text_extent(text).width;
    }
    RecordedCall& c = add(SurfaceCall::text_out, x, y);
    c.text = std::string(text);
    c.color = text_color_;
    c.pen = pen_;
    c.align = align_;
    c.transparent = transparent_;
}

TextExtent RecordingSurface::text_extent(std::string_view text) const {
    return {utf8_length(text) * char_width, char_height};
}

bool RecordingSurface::set_transparent_background(bool transparent) {
    add(SurfaceCall::set_transparent_background).transparent = transparent;
    return std::exchange(transparent_, transparent);
}

void RecordingSurface::set_text_line_height(int logical_height) {
    add(SurfaceCall::set_text_line_height, 0, logical_height);
}

void RecordingSurface::begin_document(std::string_view name) {
    add(SurfaceCall::begin_document).text = std::string(name);
}

void RecordingSurface::begin_page() {
    add(SurfaceCall::begin_page);
}
void RecordingSurface::end_page() {
    add(SurfaceCall::end_page);
}
void RecordingSurface::end_document() {
    add(SurfaceCall::end_document);
}

std::vector<RecordedCall> RecordingSurface::of(SurfaceCall kind) const {
    std::vector<RecordedCall> found;
    for (const RecordedCall& c : calls) {
        if (c.call == kind) found.push_back(c);
    }
    return found;
}

std::vector<RecordedCall> RecordingSurface::texts() const {
    return of(SurfaceCall::text_out);
}

const RecordedCall* RecordingSurface::find_text(std::string_view text) const {
    for (const RecordedCall& c : calls) {
        if (c.call == SurfaceCall::text_out && c.text == text) return &c;
    }
    return nullptr;
}

std::string RecordingSurface::line_at(int y, int from_x) const {
    std::vector<RecordedCall> pieces;
    for (const RecordedCall& c : calls) {
        if (c.call == SurfaceCall::text_out && c.y == y && c.x >= from_x) pieces.push_back(c);
    }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const RecordedCall& a, const RecordedCall& b) { return a.x < b.x; });
    std::string line;
    for (const RecordedCall& c : pieces) line += c.text;
    return line;
}

}  // namespace altiq
