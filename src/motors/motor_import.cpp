#include "motors/motor_import.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "common/file_paths.h"
#include "common/text_format.h"
#include "motors/motor_catalogue.h"
#include "motors/vendor_table.h"

namespace altiq {
namespace {

// Designations the general rule would shorten badly.
const std::map<std::string, std::string> kDesignationOverrides = {
    {"I350-10R", "I350R"},  // the trailing "R" is the propellant, not a delay letter
    {"MicroMaxxII", "MMaxxII"},
};

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_upper(char c) {
    return c >= 'A' && c <= 'Z';
}

// A delay or closure piece: digits with an optional capital ("12A"), "P" or "PS".
bool is_delay_piece(const std::string& piece) {
    if (piece == "P" || piece == "PS") return true;
    std::size_t digits = 0;
    while (digits < piece.size() && is_digit(piece[digits])) ++digits;
    if (digits == 0) return false;
    return digits == piece.size() || (digits + 1 == piece.size() && is_upper(piece.back()));
}

// Letters and digits only, in lower case: how names are compared with the vendor names.
std::string letters_and_digits(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) != 0) out += static_cast<char>(std::tolower(c));
    }
    return out;
}

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words(1);
    for (char c : text) {
        if (c == '_' || c == '-' || c == ' ' || c == '/' || c == '.' || c == ',') {
            if (!words.back().empty()) words.emplace_back();
        } else {
            words.back() += c;
        }
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

template <typename Number>
std::string shortest(Number value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string delays_text(const Motor& motor) {
    if (motor.plugged) return "P";
    std::string text;
    // Eight values with a count of 0 came from a list each value of which had a separator after
    // it; the trailing "-" keeps that reading.
    const int values = motor.delay_count == 0 ? kMaxDelays : motor.delay_count;
    for (int i = 0; i < values; ++i) {
        if (i > 0) text += '-';
        text += std::to_string(motor.delays[i]);
    }
    if (motor.delay_count == 0) text += '-';
    return text;
}

// One motor as catalogue text: its header and its points.
std::string entry_text(const MotorTable& table, int index) {
    const Motor& m = table.motors[index];
    std::string text = m.designation + ' ' + std::to_string(m.diameter_mm) + ' ' +
                       std::to_string(m.length_mm) + ' ' + delays_text(m) + ' ' +
                       shortest(m.propellant_weight) + ' ' + shortest(m.loaded_weight) + ' ' +
                       m.manufacturer + '\n';
    for (int k = 0; k < m.point_count; ++k) {
        text += "   " + shortest(table.point_times[m.first_point + k]) + ' ' +
                shortest(table.point_thrusts[m.first_point + k]) + '\n';
    }
    return text;
}

int find_name(const MotorTable& table, const std::string& name) {
    for (int i = 0; i < motor_count(table); ++i) {
        if (motor_name(table.motors[i]) == name) return i;
    }
    return -1;
}

// The motor's points as a table of their own, for append_user_motors.
MotorTable single_motor(const MotorTable& from, int index) {
    MotorTable one;
    Motor motor = from.motors[index];
    const auto first = from.point_times.begin() + motor.first_point;
    one.point_times.assign(first, first + motor.point_count);
    const auto thrusts = from.point_thrusts.begin() + motor.first_point;
    one.point_thrusts.assign(thrusts, thrusts + motor.point_count);
    one.point_capacity = motor.point_count;
    one.points_used = motor.point_count;
    motor.first_point = 0;
    one.motors.push_back(std::move(motor));
    return one;
}

// Shortens the names of `motor` to what the table allows; false with `reason` when they cannot
// be shortened.
bool fit_names(Motor& motor, const VendorTable& vendors, std::vector<std::string>& repairs,
               std::string& reason) {
    if (motor.manufacturer.size() > kMotorCodeMaxLength) {
        const std::string code = short_manufacturer(vendors, motor.manufacturer);
        if (code.empty()) {
            reason = format("(manufacturer code %s is longer than %zu characters)",
                            motor.manufacturer.c_str(), kMotorCodeMaxLength);
            return false;
        }
        repairs.push_back(
            format("manufacturer %s written as %s", motor.manufacturer.c_str(), code.c_str()));
        motor.manufacturer = code;
    }
    if (motor.designation.size() > kMotorCodeMaxLength) {
        const std::string designation = short_designation(motor.designation);
        if (designation.empty()) {
            reason = format("(designation %s is longer than %zu characters)",
                            motor.designation.c_str(), kMotorCodeMaxLength);
            return false;
        }
        repairs.push_back(format("designation %s shortened to %s", motor.designation.c_str(),
                                 designation.c_str()));
        motor.designation = designation;
    }
    if (motor_name(motor).size() > kMotorNameMaxLength) {
        reason = format("(name %s is longer than %zu characters)", motor_name(motor).c_str(),
                        kMotorNameMaxLength);
        return false;
    }
    return true;
}

int points_without(const MotorTable& table, const std::string& name) {
    int points = 0;
    for (const Motor& m : table.motors) {
        if (motor_name(m) != name) points += m.point_count;
    }
    return points;
}

// Whether the shipped catalogue and the user's, with `motor` in place of any motor of its name,
// still fit into one table.
bool fits_beside(const MotorTable& shipped, const MotorTable& user, const Motor& motor) {
    const std::string name = motor_name(motor);
    int points = motor.point_count + points_without(user, name);
    std::vector<std::string> user_names;
    for (const Motor& m : user.motors) user_names.push_back(motor_name(m));
    user_names.push_back(name);
    for (const Motor& m : shipped.motors) {
        if (std::find(user_names.begin(), user_names.end(), motor_name(m)) == user_names.end()) {
            points += m.point_count;
        }
    }
    return points <= kPointCapacity;
}

}  // namespace

bool is_imported(const ImportRow& row) {
    return row.outcome != ImportOutcome::refused;
}

std::string short_designation(const std::string& designation) {
    if (designation.size() <= kMotorCodeMaxLength) return designation;
    const auto override = kDesignationOverrides.find(designation);
    if (override != kDesignationOverrides.end()) return override->second;
    // A leading total impulse: digits, an optional "-", before a capital letter.
    std::size_t start = 0;
    while (start < designation.size() && is_digit(designation[start])) ++start;
    std::size_t after = start;
    if (after < designation.size() && designation[after] == '-') ++after;
    std::string text = designation;
    if (start > 0 && after < designation.size() && is_upper(designation[after])) {
        text = designation.substr(after);
    }
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text + '-') {
        if (c == '-' || c == '_') {
            if (!piece.empty()) pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (pieces.empty()) return {};
    std::vector<std::string> kept = {pieces.front()};
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (!is_delay_piece(pieces[i])) kept.push_back(pieces[i]);
    }
    auto joined = [&] {
        std::string out;
        for (const std::string& p : kept) out += p;
        return out;
    };
    while (kept.size() > 1 && joined().size() > kMotorCodeMaxLength) kept.pop_back();
    const std::string result = joined();
    return result.size() <= kMotorCodeMaxLength ? result : std::string();
}

std::string short_manufacturer(const VendorTable& vendors, const std::string& code) {
    if (code.size() <= kMotorCodeMaxLength) return code;
    const std::string spelled = letters_and_digits(code);
    for (const Vendor& v : vendors.vendors) {
        const std::string name = letters_and_digits(v.name);
        // "Cesaroni_Technology_Inc." spells the vendor's name and more, "Cesaroni" the start
        // of it; codes this long are never another vendor's code.
        const bool spells =
            !name.empty() && (spelled.rfind(name, 0) == 0 || name.rfind(spelled, 0) == 0);
        if (spells && v.code.size() <= kMotorCodeMaxLength) return v.code;
    }
    const std::vector<std::string> words = words_of(code);
    if (words.empty()) return {};
    std::string first = words.front();
    normalize_manufacturer(vendors, first);
    for (const Vendor& v : vendors.vendors) {
        if (v.code == first && v.code.size() <= kMotorCodeMaxLength) return v.code;
    }
    if (words.size() < 2 || words.size() > kMotorCodeMaxLength) return {};
    std::string initials;
    for (const std::string& w : words) {
        initials += static_cast<char>(std::toupper(static_cast<unsigned char>(w.front())));
    }
    return initials;
}

MotorImport import_motor_files(const std::vector<std::string>& files, const MotorTable& shipped,
                               const MotorTable& user, const VendorTable& vendors,
                               MessageLog& log) {
    MotorImport import;
    import.user = user;
    const std::string before = user_catalogue_text(user);
    for (const std::string& file : files) {
        MotorFileRead read = read_motor_file(file, vendors, log, MotorReadOptions{true});
        if (!read.ok()) {
            ImportRow row;
            row.file = file;
            row.reason = read.reason;
            import.rows.push_back(std::move(row));
            continue;
        }
        for (int i = 0; i < motor_count(read.motors); ++i) {
            ImportRow row;
            row.file = file;
            row.repairs = read.repairs[static_cast<std::size_t>(i)];
            Motor& motor = read.motors.motors[i];
            const bool fits = fit_names(motor, vendors, row.repairs, row.reason);
            row.manufacturer = motor.manufacturer;
            row.designation = motor.designation;
            if (!fits) {
                import.rows.push_back(std::move(row));
                continue;
            }
            if (!fits_beside(shipped, import.user, motor)) {
                row.reason = "(thrust-time data table size exceeded)";
                import.rows.push_back(std::move(row));
                continue;
            }
            const std::string name = motor_name(motor);
            const int own = find_name(import.user, name);
            MotorTable one = single_motor(read.motors, i);
            if (own >= 0 && entry_text(import.user, own) == entry_text(one, 0)) {
                row.outcome = ImportOutcome::unchanged;
            } else {
                row.outcome = own >= 0                        ? ImportOutcome::replaced_own
                              : find_name(shipped, name) >= 0 ? ImportOutcome::replaced_shipped
                                                              : ImportOutcome::imported;
                append_user_motors(import.user, one);
            }
            import.rows.push_back(std::move(row));
        }
    }
    import.changed = user_catalogue_text(import.user) != before;
    return import;
}

std::string user_catalogue_text(const MotorTable& user) {
    std::string text =
        "; Altiq: your own motors, added by importing motor files. Each motor here takes the\n"
        "; place of a shipped motor of the same manufacturer and designation.\n";
    for (int i = 0; i < motor_count(user); ++i) text += entry_text(user, i);
    return text;
}

std::string import_row_file_text(const ImportRow& row) {
    return file_name_of(row.file);
}

std::string import_row_motor_text(const ImportRow& row) {
    return row.designation.empty() ? std::string() : row.manufacturer + ' ' + row.designation;
}

std::string import_row_result_text(const ImportRow& row) {
    std::string text;
    switch (row.outcome) {
        case ImportOutcome::imported:
            text = "imported";
            break;
        case ImportOutcome::replaced_shipped:
            text = "imported, replaces the shipped motor of that name";
            break;
        case ImportOutcome::replaced_own:
            text = "imported, replaces your motor of that name";
            break;
        case ImportOutcome::unchanged:
            text = "already in your motors, unchanged";
            break;
        case ImportOutcome::refused:
            text = "refused " + row.reason;
            break;
    }
    for (std::size_t i = 0; i < row.repairs.size(); ++i) {
        text += (i == 0 ? "; repaired: " : ", ") + row.repairs[i];
    }
    return text;
}

std::string import_summary_text(const MotorImport& import) {
    std::string text;
    for (const ImportRow& row : import.rows) {
        text += import_row_file_text(row) + ": ";
        const std::string motor = import_row_motor_text(row);
        if (!motor.empty()) text += motor + ": ";
        text += import_row_result_text(row) + '\n';
    }
    return text;
}

}  // namespace altiq
