#include "display/text_lines.h"

#include <initializer_list>
#include <utility>

#include "common/text_format.h"

namespace altiq {

namespace {

using Piece = std::pair<Rgb, std::string_view>;

// Draws the pieces from (x, y) in update-current-position mode and puts the alignment and the
// text colour back.
int draw_pieces(Surface& surface, int x, int y, int advance, std::initializer_list<Piece> pieces) {
    const TextAlign saved = surface.set_text_align(TextAlign::update_current_position);
    surface.move_to(x, y);
    for (const Piece& piece : pieces) {
        surface.set_text_color(piece.first);
        surface.text_out(x, y, piece.second);
    }
    surface.set_text_align(saved);
    surface.set_text_color(kBlack);
    return y + advance;
}

}  // namespace

std::string format_decimals(int decimals, double value) {
    const std::string fmt = format("%%.%dlf", decimals);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    return format(fmt.c_str(), value);
#pragma GCC diagnostic pop
}

int draw_value_line(Surface& surface, int x, int y, int advance, int decimals,
                    std::string_view label, double value, std::string_view suffix) {
    const std::string number = format_decimals(decimals, value);
    return draw_pieces(surface, x, y, advance,
                       {{kBlack, label}, {kBlue, number}, {kBlack, suffix}});
}

int draw_value_line_highlighted(Surface& surface, int x, int y, int advance, int decimals,
                                std::string_view label, double value, std::string_view suffix) {
    const std::string number = format_decimals(decimals, value);
    return draw_pieces(surface, x, y, advance,
                       {{kGreen, label}, {kBlue, number}, {kBlack, suffix}});
}

int draw_value_line_two_suffixes(Surface& surface, int x, int y, int advance, int decimals,
                                 std::string_view label, double value, std::string_view suffix1,
                                 std::string_view suffix2) {
    const std::string number = format_decimals(decimals, value);
    return draw_pieces(surface, x, y, advance,
                       {{kBlack, label}, {kBlue, number}, {kBlack, suffix1}, {kBlack, suffix2}});
}

int draw_value_pair_line(Surface& surface, int x, int y, int advance, int decimals,
                         std::string_view label, double value, std::string_view suffix,
                         std::string_view middle, double second_value, std::string_view tail) {
    const std::string number = format_decimals(decimals, value);
    const std::string second = format("%.2lf", second_value);
    return draw_pieces(surface, x, y, advance,
                       {{kBlack, label},
                        {kBlue, number},
                        {kBlack, suffix},
                        {kBlack, middle},
                        {kBlue, second},
                        {kBlack, tail}});
}

int draw_value_paren_line(Surface& surface, int x, int y, int advance, int decimals,
                          std::string_view label, double value, std::string_view suffix,
                          double second_value, std::string_view unit_text) {
    const std::string number = format_decimals(decimals, value);
    const std::string paren =
        format(" (%.1lf %.*s)", second_value, static_cast<int>(unit_text.size()), unit_text.data());
    return draw_pieces(surface, x, y, advance,
                       {{kBlack, label}, {kBlue, number}, {kBlack, suffix}, {kBlue, paren}});
}

int draw_int_line(Surface& surface, int x, int y, int advance, std::string_view label, int value,
                  std::string_view suffix) {
    const std::string number = format("%d", value);
    return draw_pieces(surface, x, y, advance,
                       {{kBlack, label}, {kBlue, number}, {kBlack, suffix}});
}

int draw_text_line(Surface& surface, int x, int y, int advance, std::string_view label,
                   std::string_view text, std::string_view tail) {
    return draw_pieces(surface, x, y, advance, {{kBlack, label}, {kBlue, text}, {kBlack, tail}});
}

int draw_caption_line(Surface& surface, int x, int y, int advance, std::string_view caption,
                      std::string_view text, std::string_view tail) {
    return draw_pieces(surface, x, y, advance, {{kBlue, caption}, {kBlack, text}, {kBlack, tail}});
}

std::string elide_to_width(const Surface& surface, std::string_view text, int width) {
    if (surface.text_extent(text).width <= width) return std::string(text);
    constexpr std::string_view kEllipsis = "\u2026";
    // Shorter by one UTF-8 character at a time; a name is short, so the loop is too.
    std::size_t end = text.size();
    while (end > 0) {
        --end;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        std::string shorter(text.substr(0, end));
        shorter.append(kEllipsis);
        if (surface.text_extent(shorter).width <= width) return shorter;
    }
    return std::string(kEllipsis);
}

void draw_text_aligned(Surface& surface, int align, int x, int y, Rgb color, std::string_view s1,
                       std::string_view s2, std::string_view s3) {
    constexpr int kMaxCharacters = 95;
    std::string text;
    text.reserve(s1.size() + s2.size() + s3.size());
    text.append(s1).append(s2).append(s3);
    // Keep the first 95 characters; a UTF-8 character ("°", "²") counts once, however many
    // bytes it takes.
    int characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (++characters > kMaxCharacters) {
            text.resize(i);
            break;
        }
    }
    surface.set_text_color(color);
    if (align == 1) {
        x -= surface.text_extent(text).width / 2;
    } else if (align != 0) {
        x -= surface.text_extent(text).width;
    }
    surface.text_out(x, y, text);
}

void draw_text_aligned(Surface& surface, int align, int x, int y, int red, int green, int blue,
                       std::string_view s1, std::string_view s2, std::string_view s3) {
    draw_text_aligned(surface, align, x, y,
                      Rgb{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                          static_cast<std::uint8_t>(blue)},
                      s1, s2, s3);
}

}  // namespace altiq
