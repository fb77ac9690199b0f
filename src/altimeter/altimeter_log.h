// An altimeter's record of a real flight, read from a CSV or whitespace-separated text file: a
// time column and an altitude column found by their header names, times in s (or ms) and
// altitudes in ft or m, shifted so that lift-off (the first sample 1 m above the pad reading) is
// at 0 s and the pad at 0 m. The pad reading is the mean of the middle half of the readings up to
// half a second before the altitude first rises 1 m above the first one. Every refusal names the
// line it stopped at.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace altiq {

// The altitude unit: from the column's header ("Altitude (ft)", "alt_m"), or chosen by the user
// over what the header says.
enum class LogAltitudeUnit { from_header, feet, metres };

// The largest file read; a larger one is refused before it is read.
inline constexpr std::size_t kAltimeterLogMaxBytes = 32u * 1024u * 1024u;
// The lift-off threshold above the pad reading, m.
inline constexpr double kLiftoffRise = 1.0;

struct AltimeterLog {
    std::vector<double> time;      // s since lift-off (negative before it)
    std::vector<double> altitude;  // m above the pad reading
    std::vector<int> line;         // the file's line number (1-based) of each sample
    double pad_altitude = 0;       // the pad reading in the file's unit
    double liftoff_time = 0;       // s in the file's own time base
    bool feet = false;             // the file's altitudes were in feet
};

struct AltimeterLogResult {
    bool ok = false;
    AltimeterLog log;
    std::string error;                  // "line N: reason" when refused
    std::vector<std::string> warnings;  // lines dropped at the end, each naming its line
};

// Reads the text of a log. `text` may hold anything; the result is either a log of at least two
// samples with a lift-off, or a refusal.
AltimeterLogResult read_altimeter_log_text(std::string_view text,
                                           LogAltitudeUnit unit = LogAltitudeUnit::from_header);

// Reads the file at `path` (at most kAltimeterLogMaxBytes).
AltimeterLogResult read_altimeter_log(const std::string& path,
                                      LogAltitudeUnit unit = LogAltitudeUnit::from_header);

}  // namespace altiq
