// The motor data file reader: a header line and a thrust-time table per motor, read twice (count,
// then fill) into the MotorTable, with the built-in motor as the fallback for any failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "motors/motor_table.h"

namespace altiq {

class MessageLog;
class Notifier;
struct VendorTable;

// Motor files larger than this are refused unread. No real catalogue comes near it: the point
// arrays hold 16384 points, a few hundred kilobytes of text. Devices and pipes are read up to
// this many bytes.
inline constexpr std::size_t kMotorFileMaxBytes = 16 * 1024 * 1024;

// The buffered line reader shared with the rocket configuration reader: a 256-byte buffer,
// a carriage return right before a line feed taken as part of the line end (CR LF files read as
// their LF twins) and any other carriage return read as a blank, lines of at most 255 characters (the rest of a longer line is
// skipped). Once more than `byte_limit` bytes have come from the file, reading stops as at its
// end and `over_limit` is set, so that a file without end (a device, a growing file) or one long
// line cannot keep the reader going. Call restart_line_reader whenever `file` is (re)positioned.
struct LineReader {
    std::FILE* file = nullptr;
    char buffer[256] = {};
    int fill = 0;
    std::size_t byte_limit = SIZE_MAX;
    std::size_t bytes_read = 0;  // since the last restart
    bool over_limit = false;
};

// The longest line read_line returns; the rest of a longer line is lost.
inline constexpr std::size_t kLineReaderMaxLength = sizeof(LineReader::buffer) - 1;

// Empties the buffer and starts counting bytes afresh.
void restart_line_reader(LineReader& reader);

// Length of the next line (without its line feed) stored in `line`; 0 at the end of the file or
// for an empty line.
int read_line(LineReader& reader, std::string& line);

// Result codes of read_motor.
enum ReadMotorResult : int {
    kMotorRead = 0,
    kMotorFileEnd = -1,
    kMotorHeaderError = -2,
    kMotorPointsFull = -3,
    kMotorThrustLineError = -4,
    kMotorTableIncomplete = -5,
    kMotorFileTooLarge = -6,  // more than the reader's byte_limit
};

// Parses one motor at the reader's position, storing its points into `table` from points_used
// on. Designation and manufacturer are kept whole, however long; diameter and length written
// with decimals are rounded to whole millimetres.
int read_motor(LineReader& reader, MotorTable& table, Motor& motor, const VendorTable& vendors,
               MessageLog& log);

// Reads the file at `path` into `table`, replacing whatever it held. On success sets
// `window_title` to "<path>  - Tova XP - Ascentor v3.0" and returns true; otherwise (also for a
// file without any motor) shows the message through `notifier`, installs the built-in motor and
// returns false. Always ends with build_motor_lists.
bool load_motor_file(MotorTable& table, const VendorTable& vendors, const std::string& path,
                     Notifier& notifier, MessageLog& log, std::string& window_title);

}  // namespace altiq
