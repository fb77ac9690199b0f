#include "altimeter/altimeter_log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <system_error>

#include "common/conversions.h"
#include "common/input_file.h"
#include "common/text_format.h"

namespace altiq {
namespace {

constexpr double kClimbStartMargin = 0.5;  // s before the first 1 m rise
constexpr std::size_t kPadReadings = 4;    // the fewest that make a pad reading of their own
constexpr std::string_view kTimeNames[] = {"time", "t", "seconds", "ms"};
constexpr std::string_view kAltitudeNames[] = {"altitude", "alt", "height", "agl"};
constexpr std::string_view kFeetWords[] = {"ft", "feet", "foot"};
constexpr std::string_view kMetreWords[] = {"m", "meter", "meters", "metre", "metres"};
constexpr std::string_view kSecondWords[] = {"s", "sec", "secs", "second", "seconds"};

enum class Separator { semicolon, comma, blanks };

template <std::size_t N>
bool one_of(std::string_view word, const std::string_view (&words)[N]) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

bool is_blank_line(std::string_view line) {
    return trimmed(line).empty();
}

bool is_comment_line(std::string_view line) {
    while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
    if (line.empty()) return false;
    return line.front() == '#' || line.front() == ';' || line.front() == '%' ||
           line.substr(0, 2) == "//";
}

// The first control byte of a line (a text file has tabs and nothing else below a blank).
std::optional<unsigned char> binary_byte(std::string_view line) {
    for (char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7f) return byte;
    }
    return std::nullopt;
}

Separator separator_of(std::string_view header) {
    if (header.find(';') != std::string_view::npos) return Separator::semicolon;
    if (header.find(',') != std::string_view::npos) return Separator::comma;
    return Separator::blanks;
}

// The fields of a line. Between blanks, a bracketed unit on its own ("Time (s)") stays with the
// name before it, so that a header's fields line up with the data's.
void split_fields(std::string_view line, Separator separator, std::vector<std::string_view>& out) {
    out.clear();
    if (separator != Separator::blanks) {
        const char mark = separator == Separator::semicolon ? ';' : ',';
        while (true) {
            const std::size_t end = line.find(mark);
            out.push_back(trimmed(line.substr(0, end)));
            if (end == std::string_view::npos) break;
            line.remove_prefix(end + 1);
        }
        return;
    }
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) ++i;
        if (i == line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && !is_blank(line[i])) ++i;
        const std::string_view word = line.substr(start, i - start);
        const bool unit = !out.empty() && (word.front() == '(' || word.front() == '[');
        if (unit) {
            const char* first = out.back().data();
            out.back() = std::string_view(first, static_cast<std::size_t>(line.data() + i - first));
        } else {
            out.push_back(word);
        }
    }
}

// The lower-case letter runs of a header field: "Altitude [ft]" gives "altitude", "ft".
std::vector<std::string> words_of(std::string_view field) {
    std::vector<std::string> words;
    std::string word;
    for (char c : field) {
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower >= 'a' && lower <= 'z') {
            word += lower;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// A whole field as a finite number; with `decimal_comma` a "," stands for the point.
std::optional<double> field_number(std::string_view field, bool decimal_comma) {
    char buffer[64];
    if (field.empty() || field.size() >= sizeof buffer) return std::nullopt;
    std::size_t n = 0;
    for (char c : field) buffer[n++] = (decimal_comma && c == ',') ? '.' : c;
    const char* first = buffer;
    if (*first == '+') ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, buffer + n, value);
    if (error != std::errc{} || end != buffer + n || !std::isfinite(value)) return std::nullopt;
    return value;
}

struct Header {
    int time_column = -1;
    int altitude_column = -1;
    double time_factor = 1;  // to s
    std::optional<bool> feet;
};

Header read_header(const std::vector<std::string_view>& fields) {
    Header header;
    for (std::size_t column = 0; column < fields.size(); ++column) {
        const std::vector<std::string> words = words_of(fields[column]);
        if (words.empty()) continue;
        const std::string& name = words.front();
        if (header.time_column < 0 && one_of(name, kTimeNames)) {
            header.time_column = static_cast<int>(column);
            bool millis = name == "ms";
            for (std::size_t w = 1; w < words.size(); ++w) {
                if (words[w] == "ms") millis = true;
                if (one_of(words[w], kSecondWords)) millis = false;
            }
            header.time_factor = millis ? 0.001 : 1.0;
        } else if (header.altitude_column < 0 && one_of(name, kAltitudeNames)) {
            header.altitude_column = static_cast<int>(column);
            for (std::size_t w = 1; w < words.size(); ++w) {
                if (one_of(words[w], kFeetWords)) header.feet = true;
                if (one_of(words[w], kMetreWords)) header.feet = false;
            }
        }
    }
    return header;
}

std::string at_line(int line, const std::string& reason) {
    return format("line %d: %s", line, reason.c_str());
}

std::string field_text(std::string_view field) {
    constexpr std::size_t kShown = 24;
    std::string text(field.substr(0, kShown));
    if (field.size() > kShown) text += "...";
    return "\"" + text + "\"";
}

// One data row's time and altitude, or the reason it cannot be read.
struct Row {
    double time = 0;
    double altitude = 0;
    std::string error;
};

Row read_row(const std::vector<std::string_view>& fields, const Header& header,
             bool decimal_comma) {
    Row row;
    const int needed = std::max(header.time_column, header.altitude_column) + 1;
    if (static_cast<int>(fields.size()) < needed) {
        row.error =
            format("%d field(s), but the header names %d", static_cast<int>(fields.size()), needed);
        return row;
    }
    const std::string_view time_field = fields[static_cast<std::size_t>(header.time_column)];
    const std::string_view alt_field = fields[static_cast<std::size_t>(header.altitude_column)];
    const std::optional<double> time = field_number(time_field, decimal_comma);
    if (!time) {
        row.error = "the time " + field_text(time_field) + " is not a number";
        return row;
    }
    const std::optional<double> altitude = field_number(alt_field, decimal_comma);
    if (!altitude) {
        row.error = "the altitude " + field_text(alt_field) + " is not a number";
        return row;
    }
    row.time = *time * header.time_factor;
    row.altitude = *altitude;
    return row;
}

// The file's lines, each without its line end; a final line end makes no empty last line.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

AltimeterLogResult refused(std::string error) {
    AltimeterLogResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

AltimeterLogResult read_altimeter_log_text(std::string_view text, LogAltitudeUnit unit) {
    if (text.size() > kAltimeterLogMaxBytes) {
        return refused(format("the log is larger than %zu MB", kAltimeterLogMaxBytes >> 20));
    }
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const std::vector<std::string_view> lines = split_lines(text);
    const int line_count = static_cast<int>(lines.size());

    // The comment block, then the header.
    int index = 0;
    for (; index < line_count; ++index) {
        if (const auto byte = binary_byte(lines[index])) {
            return refused(at_line(index + 1, format("binary data (byte 0x%02x)", *byte)));
        }
        if (!is_blank_line(lines[index]) && !is_comment_line(lines[index])) break;
    }
    if (index == line_count) return refused("no header: the log holds no columns");
    const int header_line = index + 1;
    const Separator separator = separator_of(lines[index]);
    const bool decimal_comma = separator == Separator::semicolon;
    std::vector<std::string_view> fields;
    split_fields(lines[index], separator, fields);
    const Header header = read_header(fields);
    if (header.time_column < 0 || header.altitude_column < 0) {
        const bool numbers = std::all_of(fields.begin(), fields.end(), [&](std::string_view f) {
            return field_number(f, decimal_comma).has_value();
        });
        if (numbers) {
            return refused(at_line(header_line,
                                   "no header: the first line must name the time and altitude "
                                   "columns"));
        }
        return refused(
            at_line(header_line, header.time_column < 0
                                     ? "no time column (time, t, seconds or ms) in the header"
                                     : "no altitude column (altitude, alt, height or agl) in the "
                                       "header"));
    }
    bool feet = false;
    switch (unit) {
        case LogAltitudeUnit::feet:
            feet = true;
            break;
        case LogAltitudeUnit::metres:
            feet = false;
            break;
        case LogAltitudeUnit::from_header:
            if (!header.feet) {
                return refused(at_line(header_line,
                                       "the altitude column names no unit (ft or m); choose one"));
            }
            feet = *header.feet;
            break;
    }

    AltimeterLogResult result;
    AltimeterLog& log = result.log;
    log.feet = feet;
    for (++index; index < line_count; ++index) {
        const std::string_view line = lines[index];
        const int number = index + 1;
        if (const auto byte = binary_byte(line)) {
            return refused(at_line(number, format("binary data (byte 0x%02x)", *byte)));
        }
        if (is_blank_line(line) || is_comment_line(line)) continue;
        split_fields(line, separator, fields);
        Row row = read_row(fields, header, decimal_comma);
        if (row.error.empty() && row.time < 0) {
            row.error = format("negative time %g s", row.time);
        }
        if (row.error.empty() && !log.time.empty() && !(row.time > log.time.back())) {
            row.error = format("the time %g s does not follow %g s on line %d", row.time,
                               log.time.back(), log.line.back());
        }
        if (!row.error.empty()) {
            // A last line cut short (the altimeter lost power) is dropped; anything else refuses.
            const bool last = std::all_of(
                lines.begin() + index + 1, lines.end(),
                [](std::string_view rest) { return is_blank_line(rest) || is_comment_line(rest); });
            if (!last || log.time.size() < 2) return refused(at_line(number, row.error));
            result.warnings.push_back(at_line(number, row.error + "; the line was dropped"));
            break;
        }
        log.time.push_back(row.time);
        log.altitude.push_back(feet ? row.altitude / kFeetPerMetre : row.altitude);
        log.line.push_back(number);
    }
    if (log.time.empty()) return refused(at_line(header_line, "no data lines after the header"));
    if (log.time.size() < 2) {
        return refused(at_line(log.line.front(), "only one sample; a flight needs at least two"));
    }

    // The pad reading: the mean of the middle half of the readings on the pad, so that no noisy
    // reading shifts the whole flight. The pad ends half a second before the altitude first rises
    // 1 m above the first reading: a rocket takes less than that for its first metre, whose
    // readings would otherwise raise the pad. A log with too short a record before lift-off takes
    // every reading before that rise.
    const auto rise_above = [&](double pad) {
        return static_cast<std::size_t>(
            std::find_if(log.altitude.begin(), log.altitude.end(),
                         [&](double a) { return a >= pad + kLiftoffRise; }) -
            log.altitude.begin());
    };
    const std::size_t first_rise = rise_above(log.altitude.front());
    if (first_rise == log.altitude.size()) {
        return refused(at_line(log.line.front(),
                               "no lift-off: the altitude never rises 1 m above this pad "
                               "reading"));
    }
    const double climb_start = log.time[first_rise] - kClimbStartMargin;
    const std::size_t pad_end = static_cast<std::size_t>(
        std::find_if(log.time.begin(), log.time.begin() + static_cast<long>(first_rise),
                     [&](double t) { return t >= climb_start; }) -
        log.time.begin());
    const std::size_t pad_readings = pad_end >= kPadReadings ? pad_end : first_rise;
    std::vector<double> before(log.altitude.begin(),
                               log.altitude.begin() + static_cast<long>(pad_readings));
    std::sort(before.begin(), before.end());
    const std::size_t quarter = before.size() / 4;
    double sum = 0;
    for (std::size_t i = quarter; i < before.size() - quarter; ++i) sum += before[i];
    const double pad = sum / static_cast<double>(before.size() - 2 * quarter);
    const std::size_t liftoff_index = std::min(rise_above(pad), first_rise);
    log.pad_altitude = feet ? pad * kFeetPerMetre : pad;
    log.liftoff_time = log.time[liftoff_index];
    for (std::size_t i = 0; i < log.time.size(); ++i) {
        log.time[i] -= log.liftoff_time;
        log.altitude[i] -= pad;
    }
    result.ok = true;
    return result;
}

AltimeterLogResult read_altimeter_log(const std::string& path, LogAltitudeUnit unit) {
    const InputText input = read_input_text(path, kAltimeterLogMaxBytes);
    if (!input.ok) return refused(input.error);
    const std::string& text = input.text;
    return read_altimeter_log_text(text, unit);
}

}  // namespace altiq
