// Writing rocket configuration files: the checks that a rocket reads back as saved, the version
// 2.0 text (2.1 with the keyed block of its components, rod, wind and recovery) and the save that
// replaces the previous file only once the new one is complete.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/atomic_file.h"
#include "common/conversions.h"
#include "common/notifier.h"
#include "common/text_format.h"
#include "model/korvalin_records.h"
#include "model/recovery_config_block.h"
#include "model/rocket_config.h"
#include "model/rocket_config_block.h"
#include "motors/motor_file.h"
#include "motors/motor_table.h"

namespace altiq {

namespace {

// Turns a rocket and its related records into the text lines of a configuration file and stores
// them at a path. Checking and writing both take their lines from config_lines, so the lengths
// that are measured belong to the text that is written. The checks have to pass before those lines
// are built, because config_lines uses the stage count and motor numbers as indices without
// testing them. Saving runs the checks first, to tell the user the exact problem, and then hands
// the writing to the atomic file helper.
constexpr const char* kSaveCaption = "Oops!";
constexpr const char* kCreateFailed = "file open/create error...";
constexpr const char* kWriteFailed = "Config file ERROR found (not written)...";

// Each text takes one line of the file, so a line feed inside it would split it and shift every
// line after it.
bool holds_line_break(const std::string& text) {
    return text.find('\n') != std::string::npos;
}

// The file's lines, without their line feeds. The rocket must have passed the checks of
// rocket_config_problem up to its motors.
std::vector<std::string> config_lines(const Rocket& rocket, const KorvalinData& korvalin,
                                      const RecoveryAndWind& recovery, const MotorTable& motors) {
    std::vector<std::string> lines;
    const auto put = [&lines](std::string text) { lines.push_back(std::move(text)); };
    // The block goes last in the file but is built first, because whether it is empty decides the
    // version on the first line.
    std::vector<std::string> block = config_block_lines(rocket);
    for (std::string& line : recovery_block_lines(recovery)) block.push_back(std::move(line));
    put(block.empty() ? "Altiq v2.0" : "Altiq v2.1");
    put(rocket.name);
    put(rocket.nose_sharp == 1 ? "sharp" : "round");
    // All three coefficients are written whatever the stage count; 0.6 becomes 0.600000.
    put(format("%lf %lf %lf", rocket.stages[0].cd, rocket.stages[1].cd, rocket.stages[2].cd));
    put(format("%d stage", rocket.stage_count));
    for (int i = 0; i < rocket.stage_count; ++i) {
        const Stage& stage = rocket.stages[i];
        const bool clustered = stage.complex == 1;
        put(clustered ? "complex" : "simple");
        // The weight is held in kilograms and written in ounces, so 0.0340194276 kg gives "1.200
        // oz"; the diameter is already in inches.
        put(format("%.3lf oz", stage.empty_weight / kKgPerOunce));
        put(format("%.3lf in", stage.diameter));
        // The first stage is written as "launch" whatever its flag holds.
        put(stage.ignite_from_launch != 0 || i == 0 ? "launch" : "separation");
        put(format("%.3lf sec staging", stage.separation_delay));
        put(format("%.3lf sec airstart", stage.airstart_delay));
        // The core motor is the first type and each group in use adds one, so two used groups give
        // "3 type(s)". The loop that writes the groups must skip the same ones, or this count no
        // longer matches the entries below it.
        int types = 1;
        for (int g = 0; clustered && g < kMotorGroups; ++g) {
            if (stage.group_count[g] > 0) ++types;
        }
        put(format("%d type(s)", types));
        put(format("%d motor(s)", stage.core_count));
        put(motors.names[stage.core_motor]);
        // The core motor gets the same three lines as a group: count, name and delay. Its delay is
        // always zero.
        put("0.0 sec");
        for (int g = 0; clustered && g < kMotorGroups; ++g) {
            if (stage.group_count[g] <= 0) continue;
            put(format("%d motor(s)", stage.group_count[g]));
            put(motors.names[stage.group_motor[g]]);
            put(format("%.3lf  sec", stage.group_delay[g]));
        }
        const std::string& profile = korvalin.drag_profile_file[i];
        put(profile.empty() ? "none" : profile);
        put(korvalin.mach_correct[i] != 0 ? "mach correct" : "none");
    }
    for (std::string& line : block) put(std::move(line));
    put("");
    return lines;
}

}  // namespace

// Returns the first problem found as a message for the user, or an empty string when the rocket
// can be saved. The stage count is tested first because the later loops index by it, and the
// motors before config_lines looks up their names.
std::string rocket_config_problem(const Rocket& rocket, const KorvalinData& korvalin,
                                  const RecoveryAndWind& recovery, const MotorTable& motors) {
    if (rocket.stage_count < 1 || rocket.stage_count > kMaxStages) {
        return format("A rocket has 1 to %d stages, not %d...", kMaxStages, rocket.stage_count);
    }
    // An empty line would read back as a missing one.
    if (rocket.name.empty()) return "The rocket needs a name before it can be saved...";
    if (rocket.name.size() > kRocketNameMax || holds_line_break(rocket.name)) {
        return format("The rocket name must be one line of at most %zu characters...",
                      kRocketNameMax);
    }
    for (int i = 0; i < rocket.stage_count; ++i) {
        const Stage& stage = rocket.stages[i];
        const std::string& profile = korvalin.drag_profile_file[i];
        if (profile.size() > kDragProfileNameMax || holds_line_break(profile)) {
            return format(
                "The drag profile file name of stage %d must be one line of at most "
                "%zu characters...",
                i + 1, kDragProfileNameMax);
        }
        // A group's motor matters only in a complex stage with a positive count, as in
        // config_lines; a leftover number in an unused group does not block saving.
        bool motors_known = is_motor_index(motors, stage.core_motor);
        if (stage.complex == 1) {
            for (int g = 0; g < kMotorGroups; ++g) {
                if (stage.group_count[g] > 0 && !is_motor_index(motors, stage.group_motor[g])) {
                    motors_known = false;
                }
            }
        }
        if (!motors_known) {
            return format("Stage %d uses a motor that is not in the motor table...", i + 1);
        }
    }
    // A number of some hundred digits makes a line longer than the reader takes; it would read
    // back as another number.
    for (const std::string& line : config_lines(rocket, korvalin, recovery, motors)) {
        // A diameter of 1e300, for example, prints 301 digits before the decimal point.
        if (line.size() > kLineReaderMaxLength) {
            return "The rocket holds a number too large to be saved...";
        }
    }
    return {};
}

// Repeats the checks itself, so a rocket that fails them returns false before anything is written.
// The stream is flushed but left open for the caller to close.
bool write_rocket_config(std::FILE* file, const Rocket& rocket, const KorvalinData& korvalin,
                         const RecoveryAndWind& recovery, const MotorTable& motors) {
    if (file == nullptr || !rocket_config_problem(rocket, korvalin, recovery, motors).empty()) {
        return false;
    }
    bool written = true;
    for (const std::string& text : config_lines(rocket, korvalin, recovery, motors)) {
        if (std::fwrite(text.data(), 1, text.size(), file) != text.size() ||
            std::fputc('\n', file) == EOF) {
            written = false;
        }
    }
    // Output is buffered, so a full disk may show only at the flush; it comes first in the
    // condition so that it runs even after a failed write.
    return std::fflush(file) == 0 && written && !std::ferror(file);
}

// Returns true only for a completed write; every other outcome gives one warning and false.
bool save_rocket_config(const std::string& path, const Rocket& rocket, const KorvalinData& korvalin,
                        const RecoveryAndWind& recovery, const MotorTable& motors,
                        Notifier& notifier, std::string* system_reason) {
    const std::string problem = rocket_config_problem(rocket, korvalin, recovery, motors);
    if (!problem.empty()) {
        notifier.warn(kSaveCaption, problem);
        return false;
    }
    // A device or pipe in place of the file is written in place, never replaced.
    AtomicWriteOptions options;
    options.device_or_pipe = DeviceOrPipe::write_in_place;
    const AtomicWriteResult result = write_file_atomically(
        path,
        [&](std::FILE* file) {
            return write_rocket_config(file, rocket, korvalin, recovery, motors);
        },
        options);
    // Set for every outcome of the write, success included, but left untouched when the checks
    // refuse the rocket.
    if (system_reason != nullptr) *system_reason = result.reason;
    switch (result.status) {
        case AtomicWriteStatus::written:
            return true;
        case AtomicWriteStatus::not_written:
        case AtomicWriteStatus::not_replaced:
            notifier.warn(kSaveCaption, kWriteFailed);
            return false;
        case AtomicWriteStatus::not_regular:
        case AtomicWriteStatus::no_file_name:
        case AtomicWriteStatus::not_created:
            // These three share the open/create message after the switch.
            break;
    }
    notifier.warn(kSaveCaption, kCreateFailed);
    return false;
}

}  // namespace altiq
