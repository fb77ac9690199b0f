// The text-line drawing family every panel is written with. Each operation draws its pieces one
// after another from (x, y) in update-current-position mode, label black and value blue unless
// named otherwise, leaves the text colour black and returns y + advance (callers pass minus one
// line height to move down, since y grows upward).
#pragma once

#include <string>
#include <string_view>

#include "display/surface.h"

namespace altiq {

// "%.<d>lf" of the value.
std::string format_decimals(int decimals, double value);

int draw_value_line(Surface& surface, int x, int y, int advance, int decimals,
                    std::string_view label, double value, std::string_view suffix);

// As draw_value_line with the label green.
int draw_value_line_highlighted(Surface& surface, int x, int y, int advance, int decimals,
                                std::string_view label, double value, std::string_view suffix);

int draw_value_line_two_suffixes(Surface& surface, int x, int y, int advance, int decimals,
                                 std::string_view label, double value, std::string_view suffix1,
                                 std::string_view suffix2);

// label, value, suffix and middle, the second value with two decimals (blue), tail.
int draw_value_pair_line(Surface& surface, int x, int y, int advance, int decimals,
                         std::string_view label, double value, std::string_view suffix,
                         std::string_view middle, double second_value, std::string_view tail);

// label, value, suffix, then " (%.1lf %s)" of the second value and its unit text in blue.
int draw_value_paren_line(Surface& surface, int x, int y, int advance, int decimals,
                          std::string_view label, double value, std::string_view suffix,
                          double second_value, std::string_view unit_text);

int draw_int_line(Surface& surface, int x, int y, int advance, std::string_view label, int value,
                  std::string_view suffix);

int draw_text_line(Surface& surface, int x, int y, int advance, std::string_view label,
                   std::string_view text, std::string_view tail);

// caption in blue, then text and tail in black.
int draw_caption_line(Surface& surface, int x, int y, int advance, std::string_view caption,
                      std::string_view text, std::string_view tail);

// The text as it fits in `width` logical units: whole, or cut after a whole character and ended
// with "…".
std::string elide_to_width(const Surface& surface, std::string_view text, int width);

// s1 s2 s3 joined (at most 95 characters) in the colour given, placed by align: 0 starts at x,
// 1 is centred on x (half the measured width, truncated, is subtracted), anything else ends at x.
// Top-left placement; the colour stays set.
void draw_text_aligned(Surface& surface, int align, int x, int y, int red, int green, int blue,
                       std::string_view s1, std::string_view s2 = {}, std::string_view s3 = {});

// The same with a colour record.
void draw_text_aligned(Surface& surface, int align, int x, int y, Rgb color, std::string_view s1,
                       std::string_view s2 = {}, std::string_view s3 = {});

}  // namespace altiq
