// The user's own motor catalogue (paths.user_motor_path, "motors.eng" in the workspace): put
// after the motors of the settings' motor file whenever that file is loaded, and filled by
// importing downloaded motor files, written through the atomic save. The shipped catalogue is
// never written; a catalogue named on the command line (--motors) is used alone.
#pragma once

#include <string>
#include <vector>

#include "motors/motor_import.h"

namespace altiq {

class Notifier;
struct ProgramState;

// Puts the user's motors after those of state.catalogues.motors (a user motor replaces a motor
// of the same name). A missing file adds nothing; one that cannot be read adds nothing and is
// named through the notifier ("Problem with file <%s>... " and the reason). Returns how many
// user motors the table now holds.
int append_user_motor_catalogue(ProgramState& state, Notifier& notifier);

struct UserMotorImport {
    MotorImport import;
    bool saved = false;  // the user's catalogue was written
    std::string error;   // why the import stopped or the catalogue was not written; empty if not
    // True when at least one motor is in the user's catalogue from this import.
    bool any_imported() const;
};

// Imports `files` into the user's catalogue, after the motors of the settings' motor file (read
// afresh, so that replacing a shipped motor is named). The catalogue is written only when it
// changed, and never when it exists and cannot be read: then nothing is imported. The program's
// table is not touched; the window reloads it afterwards.
UserMotorImport import_user_motor_files(const ProgramState& state,
                                        const std::vector<std::string>& files);

// The line that closes an import's summary: why the import stopped, else "<n> of <m> motors in
// your motors <path>", with " (unchanged)" when the catalogue was not written.
std::string import_closing_line(const UserMotorImport& result, const std::string& user_motor_path);

// The program's table afresh: the settings' motor file followed by the user's catalogue, with the
// motor file's messages and window title. True when the motor file loaded.
bool reload_motor_tables(ProgramState& state, Notifier& notifier);

}  // namespace altiq
