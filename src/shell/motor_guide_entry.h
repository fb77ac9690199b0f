// The motor guide as the window shows it: one row per flown motor with every cell text worked out
// here in the display units of the settings (apogee in the linear unit, speeds in the velocity
// unit, times in s), the number behind each cell for sorting, the window's flags, and "Use this
// motor": the chosen motor made stage 1's core motor with the stage command's follow-up.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "guide/motor_guide.h"
#include "model/settings.h"
#include "shell/motor_rows.h"

namespace altiq {

class Notifier;
struct ProgramState;

enum GuideColumn : int {
    kGuideMaker = 0,
    kGuideDesignation,
    kGuideClass,
    kGuideApogee,
    kGuideApogeeTime,
    kGuideRodExit,
    kGuideMaxVelocity,
    kGuideMaxMach,
    kGuideBestDelay,
    kGuideDelayDeviation,
    kGuideThrustToWeight,
    kGuideFlags,
    kGuideColumnCount
};

// The window's default for the slowest rod exit it accepts without a flag.
inline constexpr double kGuideWindowMinRodSpeed = 15;  // m/s
// Lift-off thrust-to-weight ratios below this are flagged.
inline constexpr double kGuideMinThrustToWeight = 5;

struct GuideTableRow {
    MotorGuideRow figures;  // as the core's guide flew it, SI units
    std::array<std::string, kGuideColumnCount> cells;
    // The figure behind each numeric cell in display units; -infinity where the cell is empty
    // (no flight, no delay), so that empty cells sort before every figure. Flags: their count.
    std::array<double, kGuideColumnCount> numbers{};
};

// The row of one flight; `motor` is the flown motor's row of the motor table (maker name,
// designation, class). `min_rod_speed` in m/s.
GuideTableRow guide_table_row(const MotorGuideRow& figures, const MotorRow& motor,
                              const UnitChoice& units, double min_rod_speed);

// The flags cell after a new minimum rod-exit speed (m/s): the row's flag and its text.
void reflag_guide_row(GuideTableRow& row, double min_rod_speed);

// The column headings, with the display unit where the column has one.
std::string guide_column_title(int column, const UnitChoice& units);

// The order of a column: numbers by value, maker, designation and class as the motor table
// orders them (`motor_rows` by motor table index); ties by the natural designation order.
bool guide_row_before(const GuideTableRow& a, const GuideTableRow& b, int column,
                      const std::vector<MotorRow>& motor_rows);

// The query the window runs: the candidates --motor-guide flies by default (stage 1's mount),
// with the window's minimum rod-exit speed (m/s).
MotorGuideQuery guide_window_query(double min_rod_speed);

// "Use this motor": the row's motor becomes stage 1's core motor, the motor data browser shows it,
// and the stage command's follow-up runs as after the Stage dialog's OK (stage preparation, the
// consistency pass, no stale flight result). The motor is found by maker and designation when the
// catalogue has changed since the row was flown; false (and nothing changed) when it is gone.
bool use_guide_motor(ProgramState& state, const MotorGuideRow& row, Notifier& notifier);

}  // namespace altiq
