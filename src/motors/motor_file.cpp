#include "motors/motor_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "common/message_log.h"
#include "common/notifier.h"
#include "common/program_title.h"
#include "common/text_format.h"
#include "motors/field_scanner.h"
#include "motors/vendor_table.h"

namespace altiq {
namespace {

constexpr int kBufferSize = static_cast<int>(sizeof(LineReader::buffer));
constexpr int kMaxLineLength = kBufferSize - 1;
constexpr int kHeaderPieces = 8;
constexpr int kMaxExtraPieces = kExtraValues - 1;
constexpr double kDuplicateTime = 0.0001;  // s
constexpr double kExtraScale = 0.001;

// Appends as many bytes as fit; false on a read error or past the byte limit, which also empty
// the buffer.
bool refill(LineReader& reader) {
    if (reader.file == nullptr) return true;
    if (reader.over_limit) {
        reader.fill = 0;
        return false;
    }
    std::size_t got = std::fread(reader.buffer + reader.fill, 1,
                                 static_cast<std::size_t>(kBufferSize - reader.fill), reader.file);
    if (got == 0 && std::ferror(reader.file) != 0) {
        reader.fill = 0;
        return false;
    }
    reader.bytes_read += got;
    if (reader.bytes_read > reader.byte_limit) {
        reader.over_limit = true;
        reader.fill = 0;
        return false;
    }
    reader.fill += static_cast<int>(got);
    return true;
}

int find_line_feed(const LineReader& reader) {
    const void* feed = std::memchr(reader.buffer, '\n', static_cast<std::size_t>(reader.fill));
    return feed == nullptr ? -1 : static_cast<int>(static_cast<const char*>(feed) - reader.buffer);
}

void drop_front(LineReader& reader, int bytes) {
    std::memmove(reader.buffer, reader.buffer + bytes,
                 static_cast<std::size_t>(reader.fill - bytes));
    reader.fill -= bytes;
}

// The remainder of a line longer than the buffer, up to and including its line feed.
void skip_rest_of_line(LineReader& reader) {
    for (;;) {
        int feed = find_line_feed(reader);
        if (feed >= 0) {
            drop_front(reader, feed + 1);
            return;
        }
        reader.fill = 0;
        if (!refill(reader) || reader.fill == 0) return;
    }
}

bool is_comment(const std::string& line) {
    return !line.empty() && line[0] == ';';
}

// Diameter and length in whole millimetres. Many catalogue tools write them with decimals
// ("54.0", "914.4"); read as bare integers the fraction would shift every later field by one
// and load wrong weights, so they are read as numbers and rounded.
bool read_dimension(FieldScanner& scanner, int& mm) {
    double value = 0;
    if (!scanner.read_double(value)) return false;
    mm = static_cast<int>(std::lround(std::clamp(value, -1.0e9, 1.0e9)));
    return true;
}

// Header: designation, diameter, length, delays, propellant and loaded weight, manufacturer and
// an optional number. Returns how many of these converted, counting from the first.
int scan_header(const std::string& line, Motor& motor, std::string& delays_text, double& extra) {
    FieldScanner scanner(line);
    if (!scanner.read_word(motor.designation)) return 0;
    if (!read_dimension(scanner, motor.diameter_mm)) return 1;
    if (!read_dimension(scanner, motor.length_mm)) return 2;
    if (!scanner.read_word(delays_text)) return 3;
    if (!scanner.read_double(motor.propellant_weight)) return 4;
    if (!scanner.read_double(motor.loaded_weight)) return 5;
    if (!scanner.read_word(motor.manufacturer)) return 6;
    if (!scanner.read_double(extra)) return 7;
    return 8;
}

// The numbers after the eighth header field: the line split at blanks only, as the catalogue
// tools that write them do.
void read_extra_values(const std::string& line, Motor& motor) {
    std::string_view rest = line;
    int piece = 0;
    int stored = 0;
    while (!rest.empty() && stored < kMaxExtraPieces) {
        std::size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        std::size_t end = std::min(rest.find(' '), rest.size());
        if (piece >= kHeaderPieces) {
            double value = 0;
            FieldScanner scanner(rest.substr(0, end));
            if (!scanner.read_double(value)) value = 0;
            motor.extra_values[1 + stored] = value * kExtraScale;
            ++stored;
        }
        ++piece;
        rest.remove_prefix(end);
    }
}

// Whole seconds separated by "-"; a letter (P for plugged) reads as one delay of 0.
void read_delays(std::string_view text, Motor& motor) {
    for (int i = 0; i < kMaxDelays; ++i) {
        std::size_t used = 0;
        motor.delays[i] = leading_int(text, used);
        text.remove_prefix(used);
        if (!text.empty() && text[0] == '-') {
            text.remove_prefix(1);
            continue;
        }
        motor.delay_count = i + 1;
        if (i + 1 < kMaxDelays) motor.delays[i + 1] = -1;
        return;
    }
    // Eight values each followed by "-": the values stay, the count stays 0.
}

void compute_totals(const MotorTable& table, Motor& motor) {
    const int first = motor.first_point;
    const int end = first + motor.point_count;
    float previous_time = 0.0f;
    float previous_thrust = table.point_thrusts[first];
    float peak = previous_thrust;
    float impulse = 0.0f;
    int i = first;
    if (table.point_times[first] == 0.0f) ++i;
    for (; i < end; ++i) {
        const float t = table.point_times[i];
        const float thrust = table.point_thrusts[i];
        if (thrust > peak) peak = thrust;
        impulse += (t - previous_time) * (previous_thrust + thrust) / 2.0f;
        previous_time = t;
        previous_thrust = thrust;
        if (thrust == 0.0f) break;
    }
    motor.total_impulse = impulse;
    motor.peak_thrust = peak;
    // A curve that never leaves 0 s has no burn to average over.
    motor.average_thrust = previous_time != 0.0f ? impulse / previous_time : 0.0f;
}

void store_point(MotorTable& table, float t, float thrust) {
    table.point_times[table.points_used] = t;
    table.point_thrusts[table.points_used] = thrust;
    ++table.points_used;
}

const char* problem_reason(int result) {
    switch (result) {
        case kMotorHeaderError:
            return "(motor line input error)";
        case kMotorPointsFull:
            return "(thrust-time data table size exceeded)";
        case kMotorThrustLineError:
            return "(thrust table line input error)";
        case kMotorFileTooLarge:
            return "(file too large)";
        default:
            return "(thrust-time data table incomplete)";
    }
}

void reset_reader(LineReader& reader, std::FILE* file) {
    reader.file = file;
    restart_line_reader(reader);
}

// A regular file's size is known before reading; anything else is bounded while it is read.
bool larger_than(std::FILE* file, std::size_t limit) {
    struct stat info {};
    return ::fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) &&
           static_cast<std::uintmax_t>(info.st_size) > limit;
}

}  // namespace

void restart_line_reader(LineReader& reader) {
    reader.fill = 0;
    reader.bytes_read = 0;
    reader.over_limit = false;
}

int read_line(LineReader& reader, std::string& line) {
    line.clear();
    if (reader.fill < 0 || reader.fill > kBufferSize) reader.fill = 0;
    int feed = find_line_feed(reader);
    if (feed < 0) {
        if (!refill(reader)) return 0;
        feed = find_line_feed(reader);
    }
    if (reader.fill == 0) return 0;

    int length = feed >= 0 ? feed : reader.fill;
    // A carriage return right before the line feed is part of the line end, so that a CR LF file
    // reads as its LF twin; any other carriage return reads as a blank.
    if (feed > 0 && reader.buffer[feed - 1] == '\r') --length;
    bool too_long = length > kMaxLineLength;
    if (too_long) length = kMaxLineLength;
    line.assign(reader.buffer, static_cast<std::size_t>(length));
    std::replace(line.begin(), line.end(), '\r', ' ');
    if (too_long) {
        // Lines are cut at 255 characters; the rest of a longer line is not a line of its own.
        drop_front(reader, length);
        skip_rest_of_line(reader);
    } else {
        drop_front(reader, feed >= 0 ? feed + 1 : length);
    }
    return length;
}

int read_motor(LineReader& reader, MotorTable& table, Motor& motor, const VendorTable& vendors,
               MessageLog& log) {
    motor = Motor{};
    std::string line;
    do {
        if (read_line(reader, line) == 0) {
            return reader.over_limit ? kMotorFileTooLarge : kMotorFileEnd;
        }
    } while (is_comment(line));
    if (reader.over_limit) return kMotorFileTooLarge;

    std::string delays_text;
    double extra = 0;
    const int fields = scan_header(line, motor, delays_text, extra);
    if (fields != 7 && fields != 8) return kMotorHeaderError;
    if (fields == 8) {
        motor.has_extra = 1;
        motor.extra_values[0] = extra * kExtraScale;
        read_extra_values(line, motor);
    }
    read_delays(delays_text, motor);

    const int capacity = std::min({table.point_capacity, static_cast<int>(table.point_times.size()),
                                   static_cast<int>(table.point_thrusts.size())});
    motor.first_point = table.points_used;
    int n = 0;
    for (;;) {
        if (read_line(reader, line) == 0 || reader.over_limit) {
            return reader.over_limit ? kMotorFileTooLarge : kMotorTableIncomplete;
        }
        if (is_comment(line)) continue;
        if (table.points_used >= capacity) return kMotorPointsFull;
        float t = 0;
        float thrust = 0;
        FieldScanner scanner(line);
        if (!scanner.read_float(t) || !scanner.read_float(thrust)) return kMotorThrustLineError;
        if (n == 0 && t != 0.0f) {
            // Every curve starts at ignition; the line's own point must fit after it.
            if (table.points_used + 1 >= capacity) return kMotorPointsFull;
            store_point(table, 0.0f, 0.0f);
            n = 1;
        }
        const bool last_line = thrust == 0.0f && n > 0;
        if (last_line) motor.burn_time = t;
        if (n == 0) continue;
        const int last_stored = table.points_used - 1;
        if (std::fabs(t - table.point_times[last_stored]) > kDuplicateTime) {
            store_point(table, t, thrust);
            ++n;
        } else {
            log.write(format("duplicate time value: %s %s t = %f\n", motor.manufacturer.c_str(),
                             motor.designation.c_str(), static_cast<double>(t)));
            // The closing zero fell on the previous point: end the curve there, or the motor
            // would keep that point's thrust for ever after burnout.
            if (last_line) table.point_thrusts[last_stored] = 0.0f;
        }
        if (last_line) break;
    }
    motor.point_count = n;
    compute_totals(table, motor);
    normalize_manufacturer(vendors, motor.manufacturer);
    return kMotorRead;
}

bool load_motor_file(MotorTable& table, const VendorTable& vendors, const std::string& path,
                     Notifier& notifier, MessageLog& log, std::string& window_title) {
    table.motors.clear();
    table.points_used = 0;
    table.point_capacity = kPointCapacity;
    table.point_times.assign(kPointCapacity, 0.0f);
    table.point_thrusts.assign(kPointCapacity, 0.0f);

    auto fall_back = [&](const std::string& message) {
        notifier.warn("Oops!", message);
        install_builtin_motor(table);
        return false;
    };

    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return fall_back(format("Motor file <%s> not found...", path.c_str()));

    auto problem = [&](int result) {
        std::fclose(file);
        return fall_back(format("Problem with file <%s>... ", path.c_str()) +
                         problem_reason(result));
    };

    if (larger_than(file, kMotorFileMaxBytes)) return problem(kMotorFileTooLarge);
    LineReader reader;
    reader.byte_limit = kMotorFileMaxBytes;
    reset_reader(reader, file);
    Motor scratch;
    int count = 0;
    int result = kMotorRead;
    while ((result = read_motor(reader, table, scratch, vendors, log)) == kMotorRead) ++count;
    if (result < kMotorFileEnd) return problem(result);
    // A file without a single motor (an empty one, or one whose first line is empty) has no
    // usable motor line; the rest of the program needs at least one motor.
    if (count == 0) return problem(kMotorHeaderError);

    table.motors.assign(static_cast<std::size_t>(count), Motor{});
    std::rewind(file);
    reset_reader(reader, file);
    table.points_used = 0;
    for (Motor& motor : table.motors) {
        result = read_motor(reader, table, motor, vendors, log);
        // Only a file changed between the two passes gets here.
        if (result != kMotorRead) return problem(result);
    }
    window_title = format("%s %s", path.c_str(), kWindowTitle);
    std::fclose(file);
    build_motor_lists(table);
    return true;
}

}  // namespace altiq
