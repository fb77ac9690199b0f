#include "shell/profile_file.h"

#include <cstdint>

namespace altiq {
namespace {

constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Classifies one line the way the profile functions read it: "[name]" up to the last bracket,
// "name=value" split at the first equals sign, ";" comments and everything else kept as text.
void classify(ProfileLine& line, std::string_view content) {
    line.kind = ProfileLine::Kind::other;
    line.name.clear();
    line.value.clear();
    const std::string_view stripped = trim(content);
    if (stripped.empty() || stripped.front() == ';') return;
    if (stripped.front() == '[') {
        const auto close = stripped.rfind(']');
        if (close != std::string_view::npos) {
            line.kind = ProfileLine::Kind::section;
            line.name = trim(stripped.substr(1, close - 1));
            return;
        }
    }
    const auto equals = stripped.find('=');
    if (equals == std::string_view::npos) return;
    line.kind = ProfileLine::Kind::key;
    line.name = trim(stripped.substr(0, equals));
    line.value = trim(stripped.substr(equals + 1));
}

// Index of the first section line named `section`, or lines.size().
std::size_t find_section(const ProfileFile& profile, std::string_view section) {
    for (std::size_t i = 0; i < profile.lines.size(); ++i) {
        const auto& line = profile.lines[i];
        if (line.kind == ProfileLine::Kind::section && same_name(line.name, section)) return i;
    }
    return profile.lines.size();
}

// One past the last line of the section starting at `header`.
std::size_t section_end(const ProfileFile& profile, std::size_t header) {
    std::size_t i = header + 1;
    while (i < profile.lines.size() && profile.lines[i].kind != ProfileLine::Kind::section) ++i;
    return i;
}

const ProfileLine* find_key(const ProfileFile& profile, std::string_view section,
                            std::string_view key) {
    const std::size_t header = find_section(profile, section);
    if (header == profile.lines.size()) return nullptr;
    const std::size_t end = section_end(profile, header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto& line = profile.lines[i];
        if (line.kind == ProfileLine::Kind::key && same_name(line.name, key)) return &line;
    }
    return nullptr;
}

bool holds_any(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) != std::string_view::npos;
}

// A value the reader would change (outer blanks, matching outer quotes) is written in quotes,
// which the reader strips again.
std::string encode_value(std::string_view value) {
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    if (trim(value) != value || quoted) return "\"" + std::string(value) + "\"";
    return std::string(value);
}

std::string_view strip_quotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace

ProfileFile parse_profile(std::string_view text) {
    ProfileFile profile;
    std::size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        const bool has_end = end != std::string_view::npos;
        if (!has_end) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
            if (first && has_end) profile.line_end = "\r\n";
        }
        ProfileLine line;
        line.text = raw;
        std::string_view content = raw;
        if (first && content.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
            content.remove_prefix(kUtf8Mark.size());
        }
        classify(line, content);
        profile.lines.push_back(std::move(line));
        first = false;
        start = end + 1;
    }
    return profile;
}

std::string profile_text(const ProfileFile& profile) {
    std::string text;
    for (const auto& line : profile.lines) {
        text += line.text;
        text += profile.line_end;
    }
    return text;
}

std::string profile_read_text(const ProfileFile& profile, std::string_view section,
                              std::string_view key, std::string_view fallback,
                              std::size_t buffer_size) {
    std::string_view value;
    if (const ProfileLine* line = find_key(profile, section, key)) {
        value = strip_quotes(line->value);
    } else {
        const auto last = fallback.find_last_not_of(' ');
        value = last == std::string_view::npos ? std::string_view{} : fallback.substr(0, last + 1);
    }
    const std::size_t room = buffer_size == 0 ? 0 : buffer_size - 1;
    return std::string(value.substr(0, room));
}

int profile_read_int(const ProfileFile& profile, std::string_view section, std::string_view key,
                     int fallback) {
    // The platform read the value into a 30-character buffer before converting it.
    const std::string text = profile_read_text(profile, section, key, "", 30);
    if (text.empty()) return fallback;
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint32_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10u + static_cast<std::uint32_t>(text[i] - '0');
    }
    if (negative) magnitude = 0u - magnitude;
    return static_cast<int>(magnitude);
}

bool profile_write_text(ProfileFile& profile, std::string_view section, std::string_view key,
                        std::string_view value) {
    using namespace std::string_view_literals;
    const std::string_view line_breaks("\r\n\0", 3);
    if (section.empty() || trim(section) != section || holds_any(section, line_breaks) ||
        holds_any(section, "]"sv)) {
        return false;
    }
    if (key.empty() || trim(key) != key || holds_any(key, line_breaks) || holds_any(key, "="sv) ||
        key.front() == ';' || key.front() == '[') {
        return false;
    }
    if (holds_any(value, line_breaks)) return false;

    const std::string encoded = encode_value(value);
    std::size_t header = find_section(profile, section);
    if (header == profile.lines.size()) {
        if (!profile.lines.empty() && !trim(profile.lines.back().text).empty()) {
            profile.lines.push_back(ProfileLine{});
        }
        ProfileLine section_line;
        section_line.text = "[" + std::string(section) + "]";
        classify(section_line, section_line.text);
        profile.lines.push_back(std::move(section_line));
        header = profile.lines.size() - 1;
    }
    const std::size_t end = section_end(profile, header);
    std::size_t insert_at = header + 1;
    for (std::size_t i = header + 1; i < end; ++i) {
        ProfileLine& line = profile.lines[i];
        if (line.kind == ProfileLine::Kind::key && same_name(line.name, key)) {
            // The name keeps the spelling it has in the file.
            line.text = line.name + "=" + encoded;
            classify(line, line.text);
            return true;
        }
        if (!trim(line.text).empty()) insert_at = i + 1;
    }
    ProfileLine key_line;
    key_line.text = std::string(key) + "=" + encoded;
    classify(key_line, key_line.text);
    profile.lines.insert(profile.lines.begin() + static_cast<std::ptrdiff_t>(insert_at),
                         std::move(key_line));
    return true;
}

}  // namespace altiq
