// Rocket configuration files (".tvr"): one rocket, its stages, motors by catalogue name and the
// second method's drag-profile options, one item per line, and in version 2.1 a block of
// key=value lines after the stages (model/rocket_config_block.h). Reads versions 1.2, 1.3, 2.0 and
// 2.1; writes 2.0, or 2.1 when a stage has components or the flight has a rod tilt, wind or
// recovery (model/recovery_config_block.h), with "\n" line ends; weights in the file are ounces,
// diameters inches, delays seconds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>

#include "model/recovery_and_wind.h"
#include "model/rocket.h"

namespace altiq {

class Notifier;
struct KorvalinData;
struct LineReader;
struct MotorTable;
struct VendorTable;

// A stage holds its core motor type and at most kMotorGroups further groups.
inline constexpr int kMaxMotorEntries = 1 + kMotorGroups;
inline constexpr std::size_t kDragProfileNameMax = 127;
// The reader takes at most this many bytes of a file. A configuration is a few dozen short lines
// (a hundred with its keyed block); only over-long lines or a device come near it.
inline constexpr std::size_t kConfigMaxBytes = 1024 * 1024;

// One motor entry of a stage block; the first entry of a stage is its core.
struct ConfigMotorEntry {
    int motor = 0;     // motor table index
    int count = 1;     // motors of this type
    double delay = 0;  // s after the core motors (unused for the core)
};

struct ConfigStage {
    int complex = 0;
    double empty_weight = 0;  // kg
    double diameter = 0;      // inches
    int ignite_from_launch = 1;
    double separation_delay = 0;  // s
    double airstart_delay = 0;    // s
    int entry_count = 0;          // entries read into `entries`
    std::array<ConfigMotorEntry, kMaxMotorEntries> entries{};
    std::string drag_profile_file;  // empty: none
    int mach_correct = 0;
    StageComponents components;  // from the keyed block of version 2.1
};

// Everything a configuration file holds, parsed but not yet applied to the rocket.
struct RocketConfig {
    std::string name;
    int nose_sharp = 1;
    std::array<double, kMaxStages> cd{};
    int stage_count = 0;
    std::array<ConfigStage, kMaxStages> stages{};
    RecoveryAndWind recovery;  // from the keyed block of version 2.1; older files have none
};

// Why a configuration was refused.
struct ConfigRefusal {
    std::string reason;  // the reader's message, or which required line is missing
    int line = 0;        // the line the reader stopped at, from 1; 0 when not known
    bool shown = false;  // `reason` was already shown through the notifier
};

// Parses a whole configuration from `reader` (whose buffer is emptied first) into `config`.
// Motor names are looked up in `motors` after normalising their manufacturer through `vendors`.
// Shows the reader's messages through `notifier`; returns false when the file is not a valid
// configuration, with the reason in `refusal` when given. `file_name` is used in messages only.
bool parse_rocket_config(LineReader& reader, const std::string& file_name, const MotorTable& motors,
                         const VendorTable& vendors, int ignore_missing_motor, Notifier& notifier,
                         RocketConfig& config, ConfigRefusal* refusal = nullptr);

// Stores a parsed configuration into the rocket, the second method's per-stage options and the
// rod, wind and recovery (replaced whole: a file without them has none). Stages beyond the file's
// stage count are left as they were; group slots a stage block does not fill are cleared.
void commit_rocket_config(const RocketConfig& config, Rocket& rocket, KorvalinData& korvalin,
                          RecoveryAndWind& recovery);

// Why `rocket` cannot be written as a configuration that reads back (for example an empty name,
// which would read as a missing line); empty when it can.
std::string rocket_config_problem(const Rocket& rocket, const KorvalinData& korvalin,
                                  const RecoveryAndWind& recovery, const MotorTable& motors);

// Writes version 2.0 (2.1 with components or recovery) to an open file. Returns false, having
// written nothing, when rocket_config_problem reports something, and false when any write or the
// final flush fails.
bool write_rocket_config(std::FILE* file, const Rocket& rocket, const KorvalinData& korvalin,
                         const RecoveryAndWind& recovery, const MotorTable& motors);

// Saves to `path` through a temporary file beside it that is flushed to disk and then renamed
// over the target, so a failed save leaves the previous file as it was. Failures are shown
// through `notifier` with the caption "Oops!" and give false; `system_reason`, when given,
// receives the system's reason for a failure on the disk ("No such file or directory"), empty
// otherwise.
bool save_rocket_config(const std::string& path, const Rocket& rocket, const KorvalinData& korvalin,
                        const RecoveryAndWind& recovery, const MotorTable& motors,
                        Notifier& notifier, std::string* system_reason = nullptr);

}  // namespace altiq
