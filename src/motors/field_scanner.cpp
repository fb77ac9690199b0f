#include "motors/field_scanner.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>

namespace altiq {
namespace {

bool is_space(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Parses a finite real at the start of `text`, allowing the leading "+" that scanf accepts and
// from_chars does not. from_chars is used because it ignores the process locale: a desktop
// locale with a decimal comma must not change how motor files read.
template <typename Real>
std::size_t parse_real(std::string_view text, Real& out) {
    std::size_t start = 0;
    if (!text.empty() && text[0] == '+') {
        if (text.size() < 2 || text[1] == '-' || text[1] == '+') return 0;
        start = 1;
    }
    Real value{};
    auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    if (error != std::errc() || !std::isfinite(value)) return 0;
    out = value;
    return static_cast<std::size_t>(end - text.data());
}

}  // namespace

int leading_int(std::string_view text, std::size_t& used) {
    std::size_t pos = 0;
    while (pos < text.size() && is_space(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos >= text.size() || !is_digit(text[pos])) {
        used = 0;
        return 0;
    }
    long long value = 0;
    for (; pos < text.size() && is_digit(text[pos]); ++pos) {
        if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (text[pos] - '0');
    }
    used = pos;
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void FieldScanner::skip_space() {
    while (pos_ < text_.size() && is_space(text_[pos_])) ++pos_;
}

bool FieldScanner::read_word(std::string& out) {
    skip_space();
    std::size_t end = pos_;
    while (end < text_.size() && !is_space(text_[end])) ++end;
    if (end == pos_) return false;
    out.assign(text_.substr(pos_, end - pos_));
    pos_ = end;
    return true;
}

bool FieldScanner::read_int(int& out) {
    skip_space();
    std::size_t used = 0;
    int value = leading_int(text_.substr(pos_), used);
    if (used == 0) return false;
    out = value;
    pos_ += used;
    return true;
}

bool FieldScanner::read_double(double& out) {
    skip_space();
    std::size_t used = parse_real(text_.substr(pos_), out);
    pos_ += used;
    return used != 0;
}

bool FieldScanner::read_float(float& out) {
    skip_space();
    std::size_t used = parse_real(text_.substr(pos_), out);
    pos_ += used;
    return used != 0;
}

}  // namespace altiq
