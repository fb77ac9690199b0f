/*
 * Turns the figures of a guide flight into a row of texts and sort numbers, orders such rows, and
 * puts a chosen motor into the rocket. guide_table_row fills the cells and leaves the flags to
 * reflag_guide_row, which can run again for a new minimum rod speed without another flight.
 * guide_row_before compares numbers where a column has them and uses the motor table's own order
 * for maker, designation and class. use_guide_motor makes sure the catalogue still holds the motor
 * before it changes anything.
 */
#include "shell/motor_guide_entry.h"

#include <cctype>
#include <limits>

#include "common/text_format.h"
#include "display/units.h"
#include "motors/motor_table.h"
#include "shell/program_state.h"
#include "shell/rocket_entry.h"
#include "shell/window_commands.h"

namespace altiq {
namespace {

// Equal to itself, so two empty cells of a column fall through to the designation order in
// guide_row_before.
constexpr double kNoFigure = -std::numeric_limits<double>::infinity();
constexpr const char* kNoFigureText = "\u2014";

// The cast matters: tolower is undefined for a negative char other than EOF, such as a UTF-8 byte
// where char is signed.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void set_flags(GuideTableRow& row) {
    const MotorGuideRow& f = row.figures;
    std::string text;
    int count = 0;
    const auto add = [&](bool on, const char* word) {
        if (!on) return;
        text += (text.empty() ? "" : ", ") + std::string(word);
        ++count;
    };
    add(f.did_not_lift_off, "no lift-off");
    add(f.slow_off_rod, "slow off rod");
    // The text spells out the 5 of kGuideMinThrustToWeight, so the two have to change together.
    add(f.average_thrust_to_weight < kGuideMinThrustToWeight, "T/W < 5");
    add(f.no_delay_near_coast, "no fitting delay");
    row.cells[kGuideFlags] = text;
    row.numbers[kGuideFlags] = count;
}

}  // namespace

GuideTableRow guide_table_row(const MotorGuideRow& figures, const MotorRow& motor,
                              const UnitChoice& units, double min_rod_speed) {
    GuideTableRow row;
    row.figures = figures;
    const bool flown = !figures.did_not_lift_off;
    // A negative best_delay stands for no delay; both delay columns then stay empty.
    const bool has_delay = flown && figures.best_delay >= 0;
    // Keeps text and number of a column in step. The number is stored unrounded, so apogees of
    // 101.2 and 101.4 both read 101 but still sort by value.
    const auto cell = [&](int column, bool present, double value, const char* form) {
        row.numbers[column] = present ? value : kNoFigure;
        row.cells[column] = present ? format(form, value) : kNoFigureText;
    };
    // The numbers of these three columns stay 0, since guide_row_before sorts them through the
    // motor rows.
    row.cells[kGuideMaker] = motor.cells[kMotorMaker];
    row.cells[kGuideDesignation] = motor.cells[kMotorDesignation];
    row.cells[kGuideClass] = motor.cells[kMotorClass];
    cell(kGuideApogee, flown, to_display(Quantity::linear, units, figures.apogee), "%.0f");
    cell(kGuideApogeeTime, flown, figures.apogee_time, "%.2f");
    cell(kGuideRodExit, flown, to_display(Quantity::velocity, units, figures.rod_exit_velocity),
         "%.1f");
    cell(kGuideMaxVelocity, flown, to_display(Quantity::velocity, units, figures.max_velocity),
         "%.1f");
    cell(kGuideMaxMach, flown, figures.max_mach, "%.2f");
    cell(kGuideBestDelay, has_delay, figures.best_delay, "%.0f");
    // Positive: the charge fires after apogee.
    cell(kGuideDelayDeviation, has_delay, figures.best_delay - figures.coast_time, "%+.1f");
    cell(kGuideThrustToWeight, true, figures.average_thrust_to_weight, "%.1f");
    // Fills the flags column, which nothing above has set, from row.figures, so that copy has to
    // be made first.
    reflag_guide_row(row, min_rod_speed);
    return row;
}

// Works from the stored m/s figure, not from the cell in display units. A rocket that did not lift
// off is not called slow as well, and an exit at exactly the minimum is not flagged.
void reflag_guide_row(GuideTableRow& row, double min_rod_speed) {
    MotorGuideRow& f = row.figures;
    f.slow_off_rod = !f.did_not_lift_off && f.rod_exit_velocity < min_rod_speed;
    set_flags(row);
}

// Rows already built keep their old units, so titles and rows have to be rebuilt together when the
// units change.
std::string guide_column_title(int column, const UnitChoice& units) {
    const std::string speed =
        " (" + std::string(unit_entry(Quantity::velocity, units).short_name) + ")";
    switch (column) {
        case kGuideMaker:
            return "Maker";
        case kGuideDesignation:
            return "Designation";
        case kGuideClass:
            return "Class";
        case kGuideApogee:
            return "Apogee (" + std::string(unit_entry(Quantity::linear, units).short_name) + ")";
        case kGuideApogeeTime:
            return "To apogee (s)";
        case kGuideRodExit:
            return "Rod exit" + speed;
        case kGuideMaxVelocity:
            return "Max. vel." + speed;
        case kGuideMaxMach:
            return "Mach";
        case kGuideBestDelay:
            return "Delay (s)";
        case kGuideDelayDeviation:
            return "Off apogee (s)";
        case kGuideThrustToWeight:
            return "T/W";
        case kGuideFlags:
            return "Flags";
        default:
            return "";
    }
}

bool guide_row_before(const GuideTableRow& a, const GuideTableRow& b, int column,
                      const std::vector<MotorRow>& motor_rows) {
    // Null when the index lies outside motor_rows, which keeps the lookup within the vector.
    const auto motor_row = [&](const GuideTableRow& r) -> const MotorRow* {
        const int m = r.figures.motor;
        return m >= 0 && m < static_cast<int>(motor_rows.size()) ? &motor_rows[m] : nullptr;
    };
    const MotorRow* ma = motor_row(a);
    const MotorRow* mb = motor_row(b);
    const auto by_designation = [&] {
        return designation_before(a.cells[kGuideDesignation], b.cells[kGuideDesignation]);
    };
    switch (column) {
        case kGuideMaker:
        case kGuideDesignation:
        case kGuideClass: {
            if (ma == nullptr || mb == nullptr) return a.figures.motor < b.figures.motor;
            // The guide numbers its columns apart from the motor table, so the column is
            // translated first.
            const int motor_column = column == kGuideMaker         ? kMotorMaker
                                     : column == kGuideDesignation ? kMotorDesignation
                                                                   : kMotorClass;
            return motor_row_before(*ma, *mb, motor_column);
        }
        case kGuideFlags:
            // Rows without flags come first. With equal counts the texts decide, so "no lift-off"
            // stands before "slow off rod".
            if (a.numbers[column] != b.numbers[column])
                return a.numbers[column] < b.numbers[column];
            if (a.cells[column] != b.cells[column]) {
                return lower(a.cells[column]) < lower(b.cells[column]);
            }
            return by_designation();
        default:
            if (column < 0 || column >= kGuideColumnCount) return a.figures.motor < b.figures.motor;
            // Numbers are compared, not cells: as text, 1000 would come before 900.
            if (a.numbers[column] != b.numbers[column])
                return a.numbers[column] < b.numbers[column];
            return by_designation();
    }
}

MotorGuideQuery guide_window_query(double min_rod_speed) {
    MotorGuideQuery query;
    query.min_rod_speed = min_rod_speed;
    return query;
}

bool use_guide_motor(ProgramState& state, const MotorGuideRow& row, Notifier& notifier) {
    const MotorTable& motors = state.catalogues.motors;
    // After a catalogue change another motor may sit at the same index, so maker and designation
    // have to match too.
    const auto is_the_rows = [&](int index) {
        return is_motor_index(motors, index) &&
               motors.motors[index].manufacturer == row.manufacturer &&
               motors.motors[index].designation == row.designation;
    };
    int motor = row.motor;
    if (!is_the_rows(motor)) {
        motor = find_motor(motors, state.catalogues.vendors, row.manufacturer, row.designation);
        // The index found must pass the same test, and nothing has been changed up to here.
        if (!is_the_rows(motor)) return false;
    }
    // What the Stage dialog's OK does with only the motor changed: the rocket keeps its weights.
    discard_flight(state);
    // Set before finish_data_command, so that the follow-up works on the new motor.
    state.document.rocket.stages[0].core_motor = motor;
    point_motor_browser(state.session, motor);
    finish_data_command(state, DataCommand::stage1, notifier);
    return true;
}

}  // namespace altiq
