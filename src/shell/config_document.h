// The configuration file the window works on: which file the rocket was last loaded from or saved
// to, whether it changed since (by the text a save would write), the recent files kept in the
// settings, reopening the last one at start, and the Load and Save commands on a chosen path.
#pragma once

#include <string>
#include <vector>

#include "shell/rocket_config_load.h"

namespace altiq {

class Notifier;
struct ProgramState;

// `chosen` with ".tvr" added when its file name has no extension ("twostage" -> "twostage.tvr";
// "old.cfg" and the directories' dots are kept).
std::string with_config_extension(const std::string& chosen);

// `path` made the first of `recent`, moved there when listed already; at most kRecentConfigLimit
// stay. An empty path changes nothing.
void remember_recent_config(std::vector<std::string>& recent, const std::string& path);
// `path` taken out of `recent`.
void forget_recent_config(std::vector<std::string>& recent, const std::string& path);

// What the rocket and the second method's stage records would be saved as; empty when they
// cannot be written (an empty name, for one).
std::string config_document_text(const ProgramState& state);
// The document now counts as saved in `path` (made absolute; empty: never saved): the session
// names the file, its text is what later changes are measured against, and a named file becomes
// the most recent configuration.
void mark_config_saved(ProgramState& state, const std::string& path);
// True when the rocket differs from what was last loaded or saved: a save would write another
// text. A flight, a repaint or a stage preparation changes nothing here.
bool config_changed(const ProgramState& state);
// The name the "Save changes to <name>?" question gives: the file's name, "Untitled" when the
// rocket was never saved.
std::string config_display_name(const ProgramState& state);

// Load on a chosen path: the configuration is read with the settings' ignore_missing_motor rule,
// "Config file not found..." or "Config file ERROR found (not loaded)..." says why it was not,
// the loaded file is marked saved, and the follow-up of every load runs (finish_config_load).
ConfigLoadResult open_config_file(ProgramState& state, const std::string& path, Notifier& notifier);
// Save on a chosen path (already given its extension): on success the file is marked saved.
bool save_config_file(ProgramState& state, const std::string& path, Notifier& notifier);

enum class ReopenResult {
    none,      // no recent configuration
    reopened,  // the first recent configuration is the rocket now
    failed,    // it is gone or did not load: the default rocket stays, one line in the log
};
// At start without a configuration on the command line: the most recent configuration read
// again. A failure shows nothing (its warnings are dropped) and writes one message-log line; a
// success shows the reader's warnings as they came.
ReopenResult reopen_last_config(ProgramState& state, Notifier& notifier);

}  // namespace altiq
