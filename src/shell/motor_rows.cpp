/*
 * Builds the rows of the motor table from the catalogue, with texts, sort numbers and search text
 * worked out once, so that sorting and filtering need not go back to the motors. Sorting rests on
 * designation_before, which splits a designation into class, number and remainder and also breaks
 * the ties of other columns. motor_row_filter prepares the user's criteria for motor_row_passes,
 * and the choice functions collect the distinct classes, diameters and makers that occur in the
 * rows.
 */
#include "shell/motor_rows.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>
#include <tuple>

#include "common/text_format.h"
#include "display/units.h"
#include "model/rocket_model.h"
#include "motors/motor_table.h"
#include "motors/vendor_table.h"

namespace altiq {

namespace {

// The class names in class order, as impulse_class_name gives them.
constexpr const char* kClassOrder[] = {"1/4A", "1/2A", "A", "B", "C", "D", "E", "F", "G",
                                       "H",    "I",    "J", "K", "L", "M", "N", "O", "P"};

// The index in kClassOrder: 1/4A gives 0, A gives 2 and P 17. A name not in the list gets 18 and
// sorts after P.
int class_rank(const std::string& name) {
    for (std::size_t i = 0; i < std::size(kClassOrder); ++i) {
        if (name == kClassOrder[i]) return static_cast<int>(i);
    }
    return static_cast<int>(std::size(kClassOrder));
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Drops leading blanks, since the title puts the unit in brackets: " lb" would become "lb". With
// blanks only, npos makes erase empty the string.
std::string weight_suffix(const UnitChoice& units) {
    std::string suffix = unit_entry(Quantity::weight, units).suffix;
    suffix.erase(0, suffix.find_first_not_of(' '));
    return suffix;
}

// A plugged motor shows P whatever delays it lists. Delays of 4, 7 and 10 give "4-7-10", and none
// give an empty text.
std::string delays_text(const Motor& motor) {
    if (motor.plugged) return "P";
    std::string text;
    for (int i = 0; i < std::min(motor.delay_count, kMaxDelays); ++i) {
        if (!text.empty()) text += '-';
        text += format("%d", motor.delays[i]);
    }
    return text;
}

// Returns a reference into vendors or to the code passed in, so neither may go away while it is
// used; motor_rows copies it at once. A vendor without a name is passed over.
const std::string& vendor_name(const VendorTable& vendors, const std::string& code) {
    for (const Vendor& vendor : vendors.vendors) {
        if (vendor.code == code && !vendor.name.empty()) return vendor.name;
    }
    return code;
}

// A designation split for the natural order: class rank, the number after the class letter
// (-1 without one) and what follows.
struct DesignationKey {
    int rank = 0;
    long number = -1;
    // In lower case, except for a designation that could not be split, which is kept whole as
    // written.
    std::string rest;
};

// "D12-5" gives rank 5, number 12 and "-5"; "1/4A3" gives rank 0, number 3 and an empty remainder.
DesignationKey designation_key(const std::string& designation) {
    DesignationKey key;
    std::string_view text = designation;
    key.rank = 2;  // 'A'
    if (text.rfind("1/4", 0) == 0 || text.rfind("1/2", 0) == 0) {
        // The third character tells the two fractions apart. An A must follow, and is dropped
        // below like any class letter.
        key.rank = text[2] == '4' ? 0 : 1;
        text.remove_prefix(3);
        if (text.empty() || std::toupper(static_cast<unsigned char>(text[0])) != 'A') {
            // Rank 19 lies behind P's 17, so what cannot be split comes after the classes 1/4A to
            // P.
            return {static_cast<int>(std::size(kClassOrder)) + 1, -1, designation};
        }
    } else if (!text.empty() && std::isalpha(static_cast<unsigned char>(text[0]))) {
        // D gives 2 + 3 = 5, its place in kClassOrder; the 2 leaves room for the two fractions.
        key.rank = 2 + (std::toupper(static_cast<unsigned char>(text[0])) - 'A');
    } else {
        return {static_cast<int>(std::size(kClassOrder)) + 1, -1, designation};
    }
    text.remove_prefix(1);
    std::size_t digits = 0;
    // At most nine digits, because stol throws when a value does not fit a long, and 999999999
    // fits even in 32 bits. Further digits go into the remainder.
    while (digits < text.size() && digits < 9 &&
           std::isdigit(static_cast<unsigned char>(text[digits]))) {
        ++digits;
    }
    // Without digits the number stays -1 and sorts before 0.
    if (digits > 0) key.number = std::stol(std::string(text.substr(0, digits)));
    key.rest = lower(std::string(text.substr(digits)));
    return key;
}

}  // namespace

std::vector<MotorRow> motor_rows(const MotorTable& motors, const VendorTable& vendors,
                                 const UnitChoice& units) {
    const double weight_factor = unit_entry(Quantity::weight, units).factor;
    std::vector<MotorRow> rows;
    rows.reserve(motors.motors.size());
    for (std::size_t i = 0; i < motors.motors.size(); ++i) {
        const Motor& m = motors.motors[i];
        MotorRow row;
        // guide_row_before looks rows up by this index, so it needs the vector in this order, not
        // a sorted one.
        row.motor = static_cast<int>(i);
        row.maker_code = m.manufacturer;
        row.maker_name = vendor_name(vendors, m.manufacturer);
        const std::string impulse_class = impulse_class_name(m.total_impulse);
        row.class_rank = class_rank(impulse_class);
        row.diameter_mm = m.diameter_mm;
        // Cells and numbers are read by column number, so both lists must keep the column order.
        row.cells = {row.maker_name,
                     m.designation,
                     impulse_class,
                     format("%d", m.diameter_mm),
                     format("%d", m.length_mm),
                     format("%.1f", m.total_impulse),
                     format("%.1f", m.average_thrust),
                     format("%.2f", m.burn_time),
                     delays_text(m),
                     format("%.3f", m.propellant_weight / weight_factor),
                     format("%.3f", m.loaded_weight / weight_factor)};
        // Maker and designation hold 0 because motor_row_before compares them as text. Weights
        // stay undivided, as a common positive factor would not change their order.
        row.numbers = {0,
                       0,
                       static_cast<double>(row.class_rank),
                       static_cast<double>(m.diameter_mm),
                       static_cast<double>(m.length_mm),
                       m.total_impulse,
                       m.average_thrust,
                       m.burn_time,
                       m.delay_count > 0 ? static_cast<double>(m.delays[0]) : -1.0,
                       m.propellant_weight,
                       m.loaded_weight};
        // The line breaks keep a typed word from matching across two fields, such as the end of
        // the name and the start of the designation.
        row.search_text = lower(row.maker_code + '\n' + row.maker_name + '\n' + m.designation);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string motor_column_title(int column, const UnitChoice& units) {
    switch (column) {
        case kMotorMaker:
            return "Maker";
        case kMotorDesignation:
            return "Designation";
        case kMotorClass:
            return "Class";
        case kMotorDiameter:
            return "Dia. (mm)";
        case kMotorLength:
            return "Length (mm)";
        case kMotorTotalImpulse:
            return "Impulse (N·s)";
        case kMotorAverageThrust:
            return "Avg. thrust (N)";
        case kMotorBurnTime:
            return "Burn (s)";
        case kMotorDelays:
            return "Delays (s)";
        case kMotorPropellant:
            return "Propellant (" + weight_suffix(units) + ")";
        case kMotorLoadedMass:
            return "Loaded (" + weight_suffix(units) + ")";
        default:
            return "";
    }
}

// D9 comes before D12 because 9 < 12, where plain text would put D12 first. The raw strings end
// the tuple, so "D12" and "d12" still have a fixed order and only identical designations tie.
bool designation_before(const std::string& a, const std::string& b) {
    const DesignationKey ka = designation_key(a);
    const DesignationKey kb = designation_key(b);
    return std::tie(ka.rank, ka.number, ka.rest, a) < std::tie(kb.rank, kb.number, kb.rest, b);
}

bool motor_row_before(const MotorRow& a, const MotorRow& b, int column) {
    if (column < 0 || column >= kMotorColumnCount) return a.motor < b.motor;
    switch (column) {
        case kMotorDesignation:
            return designation_before(a.cells[column], b.cells[column]);
        case kMotorMaker:
        case kMotorDelays: {
            const std::string la = lower(a.cells[column]);
            const std::string lb = lower(b.cells[column]);
            if (la != lb) return la < lb;
            return designation_before(a.cells[kMotorDesignation], b.cells[kMotorDesignation]);
        }
        default:
            // Class arrives here too and goes by rank, so 1/2A stands before A.
            if (a.numbers[column] != b.numbers[column])
                return a.numbers[column] < b.numbers[column];
            return designation_before(a.cells[kMotorDesignation], b.cells[kMotorDesignation]);
    }
}

// Lowers the typed text once, since search_text is already in lower case.
MotorRowFilter motor_row_filter(const std::string& text, const std::string& impulse_class,
                                int diameter_mm, const std::string& maker_code) {
    return {lower(text), impulse_class, diameter_mm, maker_code};
}

// Every criterion set must hold; an empty string or a diameter of 0 leaves its criterion out. The
// maker is compared by code, not by name.
bool motor_row_passes(const MotorRow& row, const MotorRowFilter& filter) {
    if (!filter.impulse_class.empty() && row.cells[kMotorClass] != filter.impulse_class) {
        return false;
    }
    if (filter.diameter_mm != 0 && row.diameter_mm != filter.diameter_mm) return false;
    if (!filter.maker_code.empty() && row.maker_code != filter.maker_code) return false;
    return filter.text.empty() || row.search_text.find(filter.text) != std::string::npos;
}

std::vector<std::string> motor_class_choices(const std::vector<MotorRow>& rows) {
    // The rank leads the pair so that 1/4A comes before 1/2A, which the alphabet would reverse.
    std::vector<std::pair<int, std::string>> classes;
    for (const MotorRow& row : rows) classes.emplace_back(row.class_rank, row.cells[kMotorClass]);
    std::sort(classes.begin(), classes.end());
    classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
    std::vector<std::string> names;
    for (auto& c : classes) names.push_back(std::move(c.second));
    return names;
}

std::vector<int> motor_diameter_choices(const std::vector<MotorRow>& rows) {
    std::vector<int> diameters;
    for (const MotorRow& row : rows) diameters.push_back(row.diameter_mm);
    std::sort(diameters.begin(), diameters.end());
    // unique removes only equal neighbours, so the sort has to come first: 29, 24, 29 becomes 24,
    // 29.
    diameters.erase(std::unique(diameters.begin(), diameters.end()), diameters.end());
    return diameters;
}

std::vector<std::pair<std::string, std::string>> motor_maker_choices(
    const std::vector<MotorRow>& rows) {
    std::vector<std::pair<std::string, std::string>> makers;
    for (const MotorRow& row : rows) makers.emplace_back(row.maker_code, row.maker_name);
    // The code as second key brings equal pairs together for unique. Two codes that share a name
    // both stay in the list.
    std::sort(makers.begin(), makers.end(), [](const auto& a, const auto& b) {
        return std::tie(a.second, a.first) < std::tie(b.second, b.first);
    });
    makers.erase(std::unique(makers.begin(), makers.end()), makers.end());
    return makers;
}

}  // namespace altiq
