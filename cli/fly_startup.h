// altiq-fly's start-up: the program's one start-up operation with the command line's choices put
// over the settings file. Nothing reaches the disk until every usage check has passed (the message
// log is kept in memory, the airstart files wait); then the files start-up writes are written and
// listed, and what the run will do differently from what was asked is said once each.
#pragma once

#include <optional>

#include "fly_notifier.h"
#include "fly_options.h"

namespace altiq {
struct ProgramState;
}

namespace altiq::cli {

// The exit status when the run stops here, none when it goes on to fly (or list, or track).
std::optional<int> start_fly(ProgramState& state, const FlyOptions& options, CliNotifier& notifier,
                             FlyRecord& record);

}  // namespace altiq::cli
