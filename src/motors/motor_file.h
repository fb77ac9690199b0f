// The motor data file reader: a header line and a thrust-time table per motor, read twice (count,
// then fill) into the MotorTable, with the built-in motor as the fallback for any failure.
#pragma once

#include <cstdio>
#include <string>

#include "motors/motor_table.h"

namespace altiq {

class MessageLog;
class Notifier;
struct VendorTable;

// The buffered line reader shared with the rocket configuration reader: a 256-byte buffer,
// carriage returns read as blanks, lines of at most 255 characters (the rest of a longer line is
// skipped). Set `fill` to 0 whenever `file` is (re)positioned.
struct LineReader {
    std::FILE* file = nullptr;
    char buffer[256] = {};
    int fill = 0;
};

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
