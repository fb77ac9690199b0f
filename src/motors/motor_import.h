// Importing downloaded motor files (either format) into the user's own catalogue, a catalogue
// text file the program puts after its shipped catalogue. Every motor is read by the readers'
// rules with their plain repairs (a missing closing zero, a comma delay list), names longer than
// the table allows are shortened as the shipped catalogue's are, and each motor gets one row of
// the summary: imported, replaced (a shipped motor or an earlier import of the same name),
// already there, or refused with the reason. Nothing here touches a file but the imported ones,
// which are only read.
#pragma once

#include <string>
#include <vector>

#include "motors/motor_table.h"

namespace altiq {

class MessageLog;
struct VendorTable;

inline constexpr std::size_t kMotorCodeMaxLength = 7;   // designation, manufacturer code
inline constexpr std::size_t kMotorNameMaxLength = 15;  // manufacturer, two blanks, designation

enum class ImportOutcome {
    imported,          // new to the program's table
    replaced_shipped,  // takes the place of the shipped motor of the same name
    replaced_own,      // takes the place of the user's motor of the same name (other numbers)
    unchanged,         // the user's catalogue already holds it with the same numbers
    refused,           // not imported: `reason`
};

struct ImportRow {
    std::string file;          // as named by the caller
    std::string manufacturer;  // empty when the whole file was refused before a motor was read
    std::string designation;
    ImportOutcome outcome = ImportOutcome::refused;
    std::vector<std::string> repairs;  // what was repaired, in words
    std::string reason;                // why it was refused
};

struct MotorImport {
    std::vector<ImportRow> rows;
    MotorTable user;       // the user's catalogue after the import (lists built)
    bool changed = false;  // `user` differs from the catalogue before the import
};

// True for a row whose motor is in the user's catalogue after the import.
bool is_imported(const ImportRow& row);

// The designation shortened to kMotorCodeMaxLength characters by the shipped catalogue's rule: a
// leading total-impulse prefix ("1013-J453..."), thousands commas and delay or closure pieces
// ("-16A", "-P", "-PS") go, the rest is joined without separators and trailing pieces are dropped
// until it fits ("139-G107-WH_DT-12A" -> "G107WH"). Empty when it cannot be shortened.
std::string short_designation(const std::string& designation);

// A manufacturer code longer than kMotorCodeMaxLength as the vendor table's code: the vendor
// whose name it spells (letters and digits, any case: "Animal_Motor_Works" -> "AMW",
// "Cesaroni_Technology_Inc." -> "CTI"), else the vendor or alias its first word is
// ("Gorilla_Motors" -> "GRM"), else the initials of its words ("Sky_Ripper_Systems" -> "SRS").
// Empty when none of these gives a code.
std::string short_manufacturer(const VendorTable& vendors, const std::string& code);

// Imports `files` in order into a copy of `user`. `shipped` is the catalogue the user's motors
// follow: a name found there is "replaced", and a motor whose points no longer fit into one
// table beside it is refused.
MotorImport import_motor_files(const std::vector<std::string>& files, const MotorTable& shipped,
                               const MotorTable& user, const VendorTable& vendors, MessageLog& log);

// The user's catalogue as catalogue text: a comment line, then one motor after the other. It
// reads back into the same records (numbers written in their shortest exact form).
std::string user_catalogue_text(const MotorTable& user);

// One line per row: "<file>: <maker> <designation>: imported", with the repairs after a
// semicolon, or "refused (reason)".
std::string import_summary_text(const MotorImport& import);

// The three parts of a row's summary line: the file's name without its directory, the motor
// ("<maker> <designation>", empty for a file refused before a motor was read) and the result
// with its repairs. The window's summary shows them as columns.
std::string import_row_file_text(const ImportRow& row);
std::string import_row_motor_text(const ImportRow& row);
std::string import_row_result_text(const ImportRow& row);

}  // namespace altiq
