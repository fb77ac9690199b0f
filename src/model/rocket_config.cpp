// Reading rocket configuration files of versions 1.2, 1.3, 2.0 and 2.1 and applying them to the
// rocket.
#include "model/rocket_config.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "common/conversions.h"
#include "common/notifier.h"
#include "common/text_format.h"
#include "model/korvalin_records.h"
#include "model/physical_ranges.h"
#include "model/recovery_config_block.h"
#include "model/rocket_config_block.h"
#include "motors/motor_file.h"
#include "motors/motor_table.h"
#include "motors/vendor_table.h"

namespace altiq {

namespace {

constexpr const char* kFileCaption = "Uh Oh";
constexpr const char* kMotorCaption = "Uh Oh!";

enum class Version { v1_2, v1_3, v2_0, v2_1 };

// 2.1 is 2.0 with the keyed block after the stages.
bool has_v2_lines(Version version) {
    return version == Version::v2_0 || version == Version::v2_1;
}

bool starts_with(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The leading number of `text`, blanks skipped, as "%lf" reads it. Returns where the number
// ended, or nullptr when there is none (then `value` stays as it was). An infinity or NaN reads as
// NaN, which no range takes; -0 reads as 0.
const char* scan_number(const char* text, double& value) {
    char* end = nullptr;
    const double read = std::strtod(text, &end);
    if (end == text) return nullptr;
    value = std::isfinite(read) ? read + 0.0 : std::nan("");
    return end;
}

// The leading whole number of `text`; one beyond an int reads as the int's end on its side, which
// no range takes.
void scan_whole(const std::string& text, int& value) {
    char* end = nullptr;
    errno = 0;
    const long read = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str()) return;
    if (errno == ERANGE || read < INT_MIN || read > INT_MAX) {
        value = read < 0 ? INT_MIN : INT_MAX;
        return;
    }
    value = static_cast<int>(read);
}

// The first blank-separated word of `text`, as a message shows a value the file gives.
std::string first_word(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    const char* end = text;
    while (*end != '\0' && *end != ' ' && *end != '\t') ++end;
    return printable_text(std::string(text, end));
}

// The first two blank-separated words of a motor line: manufacturer code and designation.
void split_motor_line(std::string line, std::string& vendor, std::string& designation) {
    if (!line.empty() && line.back() == ' ') line.pop_back();
    const auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    std::string* words[2] = {&vendor, &designation};
    size_t pos = 0;
    for (std::string* word : words) {
        while (pos < line.size() && is_blank(line[pos])) ++pos;
        const size_t start = pos;
        while (pos < line.size() && !is_blank(line[pos])) ++pos;
        *word = line.substr(start, pos - start);
    }
}

class ConfigParser {
  public:
    ConfigParser(LineReader& reader, const std::string& file_name, const MotorTable& motors,
                 const VendorTable& vendors, int ignore_missing_motor, Notifier& notifier)
        : reader_(reader),
          file_name_(printable_text(file_name)),
          motors_(motors),
          vendors_(vendors),
          tolerant_(ignore_missing_motor != 0),
          notifier_(notifier) {}

    bool parse(RocketConfig& config, ConfigRefusal& refusal) {
        restart_line_reader(reader_);
        const bool parsed = parse_lines(config);
        if (reader_.over_limit && !rejected_) {
            // Running out of bytes is no end of the file, even where a line may be missing; say
            // why, unless the reader already said something.
            reject(format("<%s> is too large for a Altiq Config file...", file_name_.c_str()));
        } else if (parsed) {
            return true;
        }
        // A message is about the line last read (the first line even when that is empty); a
        // missing line is the one after the last line read.
        const bool about_a_line = rejected_ && !reader_.over_limit;
        refusal.line = about_a_line ? std::max(line_count_, 1) : line_count_ + 1;
        if (refusal_line_ > 0) refusal.line = refusal_line_;
        refusal.shown = rejected_;
        refusal.reason = rejected_ ? shown_ : format("line %d is missing or empty", refusal.line);
        return false;
    }

  private:
    bool parse_lines(RocketConfig& config) {
        next_line();  // an empty file is reported like any other first line
        Version version;
        if (starts_with(line_, "Altiq v2.1")) {
            version = Version::v2_1;
        } else if (starts_with(line_, "Altiq v2.0")) {
            version = Version::v2_0;
        } else if (starts_with(line_, "Altiq v1.3")) {
            version = Version::v1_3;
        } else if (starts_with(line_, "Altiq v1.2")) {
            version = Version::v1_2;
        } else {
            return reject(format("<%s> is not a Altiq Config file...(%s)", file_name_.c_str(),
                                 printable_text(line_).c_str()));
        }

        if (!next_line()) return false;
        if (line_.size() > kRocketNameMax) {
            return reject(format("<%s> holds a rocket name longer than %zu characters...",
                                 file_name_.c_str(), kRocketNameMax));
        }
        config.name = line_;

        config.nose_sharp = 1;
        if (has_v2_lines(version)) {
            if (!next_line()) return false;
            config.nose_sharp = line_ == "sharp" ? 1 : 0;
        }

        if (!next_line()) return false;
        if (version == Version::v1_2) {
            double cd = 0;
            scan_number(line_.c_str(), cd);
            config.cd = {cd, cd, cd};
        } else {
            const char* at = line_.c_str();
            for (double& cd : config.cd) {
                if (at == nullptr) break;
                at = scan_number(at, cd);
            }
        }
        const std::string cd_line = line_;

        if (!next_line()) return false;
        scan_whole(line_, config.stage_count);
        if (config.stage_count < 1 || config.stage_count > kMaxStages) {
            return reject(format("<%s> names %d stages; a rocket has 1 to %d...",
                                 file_name_.c_str(), config.stage_count, kMaxStages));
        }
        // Each stage in use flies on its own drag coefficient; a slot beyond them keeps none.
        const char* cd_word = cd_line.c_str();
        for (int i = 0; i < kMaxStages; ++i) {
            double& cd = config.cd[static_cast<size_t>(i)];
            const std::string word = first_word(cd_word);
            while (*cd_word == ' ' || *cd_word == '\t') ++cd_word;
            while (*cd_word != '\0' && *cd_word != ' ' && *cd_word != '\t') ++cd_word;
            if (i >= config.stage_count) {
                if (!std::isfinite(cd)) cd = 0;
                continue;
            }
            if (!in_range(kDragCoefficientRange, cd)) {
                return reject_value(line_count_ - 1, format("Stage %d drag coefficient", i + 1),
                                    kDragCoefficientRange, word);
            }
        }

        for (int i = 0; i < config.stage_count; ++i) {
            const bool last = i == config.stage_count - 1;
            if (!parse_stage(version, i, last, config.stages[i])) return false;
        }
        config.recovery = {};
        if (version == Version::v2_1) return parse_block(config);
        return true;
    }

    // The keyed lines up to the empty line (or the end) that closes the file. A component's line
    // or a recovery value the block does not take is reported and skipped; the file still loads.
    bool parse_block(RocketConfig& config) {
        StageComponentSet components{};
        RecoveryAndWind recovery;
        std::vector<std::pair<std::string, int>> recovery_lines;  // key, line
        std::vector<std::string> warnings;
        while (next_line()) {
            const size_t equals = line_.find('=');
            const std::string key =
                equals == std::string::npos ? "" : trimmed(line_.substr(0, equals));
            if (is_recovery_key(key)) {
                const std::string problem =
                    read_recovery_value(key, line_.substr(equals + 1), recovery);
                if (!problem.empty()) {
                    warnings.push_back(format("<%s> line %d: %s; the line is ignored...",
                                              file_name_.c_str(), line_count_, problem.c_str()));
                    continue;
                }
                recovery_lines.emplace_back(key, line_count_);
                continue;
            }
            const std::string problem =
                read_config_block_line(line_, config.stage_count, components);
            if (!problem.empty()) {
                warnings.push_back(format("<%s> line %d: %s; the line is ignored...",
                                          file_name_.c_str(), line_count_, problem.c_str()));
            }
        }
        std::vector<std::string> left_out;
        finish_config_block(config.stage_count, components, left_out);
        for (const std::string& text : left_out) {
            warnings.push_back(format("<%s>: %s", file_name_.c_str(), text.c_str()));
        }
        // Warnings only when the whole file was read: a file cut by the byte limit is refused.
        if (reader_.over_limit) return false;
        // A device the block leaves without its size (or a main device without its altitude) is
        // dropped with a warning naming the line of its kind, or the file's last line.
        std::string kind_key;
        for (std::string missing = finish_recovery_block(recovery, kind_key); !missing.empty();
             missing = finish_recovery_block(recovery, kind_key)) {
            int line = line_count_;
            for (const auto& [key, at] : recovery_lines) {
                if (key == kind_key) line = at;
            }
            warnings.push_back(format("<%s> line %d: %s; the device is ignored...",
                                      file_name_.c_str(), line, missing.c_str()));
            RecoveryDevice& device =
                kind_key == recovery_kind_key(true) ? recovery.main : recovery.first;
            device = RecoveryDevice{};
        }
        for (const std::string& text : warnings) notifier_.warn(kFileCaption, text);
        for (int i = 0; i < config.stage_count; ++i) {
            config.stages[static_cast<size_t>(i)].components = components[static_cast<size_t>(i)];
        }
        config.recovery = recovery;
        return true;
    }

    // A line cut short by the byte limit does not count.
    bool next_line() {
        const bool read = read_line(reader_, line_) > 0 && !reader_.over_limit;
        if (read) ++line_count_;
        return read;
    }

    // Refuses the file for a value outside its physical range: the line, the field, the range and
    // the value as the file writes it ("Stage 1 empty weight must be ..., not -5.").
    bool reject_value(int line, const std::string& field, const FieldRange& range,
                      const std::string& written) {
        const std::string problem = written.empty()
                                        ? format("%s is missing; it must be %s.", field.c_str(),
                                                 describe_range(range).c_str())
                                        : format("%s must be %s, not %s.", field.c_str(),
                                                 describe_range(range).c_str(), written.c_str());
        const bool rejected =
            reject(format("<%s> line %d: %s", file_name_.c_str(), line, problem.c_str()));
        refusal_line_ = line;
        return rejected;
    }

    // Checks the number just read from the current line against `range`.
    bool check_value(int stage, const char* field, const FieldRange& range, double value) {
        if (in_range(range, value)) return true;
        return reject_value(line_count_, format("Stage %d %s", stage + 1, field), range,
                            first_word(line_.c_str()));
    }

    bool reject(const std::string& text, const char* caption = kFileCaption) {
        notifier_.warn(caption, text);
        shown_ = text;
        rejected_ = true;
        return false;
    }

    bool parse_stage(Version version, int index, bool last, ConfigStage& stage) {
        if (!next_line()) return false;
        stage.complex = starts_with(line_, "complex") ? 1 : 0;

        if (!next_line()) return false;
        double ounces = 0;
        scan_number(line_.c_str(), ounces);
        const FieldRange ounce_range = range_in_unit(
            kEmptyWeightRange, [](double kg) { return kg / kKgPerOunce; }, "oz");
        if (!check_value(index, "empty weight", ounce_range, ounces)) return false;
        stage.empty_weight = ounces * kKgPerOunce;

        if (!next_line()) return false;
        stage.diameter = 0;
        scan_number(line_.c_str(), stage.diameter);
        if (!check_value(index, "body diameter", kDiameterRange, stage.diameter)) return false;

        if (!next_line()) return false;
        stage.ignite_from_launch = index == 0 || starts_with(line_, "launch") ? 1 : 0;

        if (has_v2_lines(version)) {
            if (!next_line()) return false;
            scan_number(line_.c_str(), stage.separation_delay);
            // Nothing separates from the top stage.
            if (last) stage.separation_delay = 0;
            if (!check_value(index, "separation delay", kSeparationDelayRange,
                             stage.separation_delay)) {
                return false;
            }
        }

        if (!next_line()) return false;
        scan_number(line_.c_str(), stage.airstart_delay);
        if (index == 0) stage.airstart_delay = 0;
        if (!check_value(index, "ignition delay", kAirstartDelayRange, stage.airstart_delay)) {
            return false;
        }

        if (!next_line()) return false;
        int entries = 1;
        scan_whole(line_, entries);
        if (stage.complex == 0) {
            entries = 1;
        } else if (entries < 1 || entries > kMaxMotorEntries) {
            return reject(format("<%s> stage %d lists %d motor types; a stage holds 1 to %d...",
                                 file_name_.c_str(), index + 1, entries, kMaxMotorEntries));
        }
        for (int e = 0; e < entries; ++e) {
            if (!parse_motor_entry(index, e, stage.entries[e])) return false;
        }
        stage.entry_count = entries;

        stage.drag_profile_file.clear();
        stage.mach_correct = 0;
        if (!has_v2_lines(version)) return true;
        // The top stage's drag options may be missing at the end of the file; any other stage
        // must have both lines, or the next stage would start in the wrong place.
        if (next_line()) {
            if (line_.size() > kDragProfileNameMax) {
                return reject(
                    format("<%s> stage %d names a drag profile file longer than %zu characters...",
                           file_name_.c_str(), index + 1, kDragProfileNameMax));
            }
            if (line_ != "none") stage.drag_profile_file = line_;
        } else if (!last) {
            return false;
        }
        if (next_line()) {
            stage.mach_correct = line_ == "mach correct" ? 1 : 0;
        } else if (!last) {
            return false;
        }
        return true;
    }

    // Entry 0 is the stage's core; the others are its groups, whose count may be 0 (unused).
    bool parse_motor_entry(int stage, int index, ConfigMotorEntry& entry) {
        if (!next_line()) return false;
        scan_whole(line_, entry.count);
        const bool core = index == 0;
        const std::string count_field =
            core ? std::string("core motor count") : format("motor type %d count", index);
        if (!check_value(stage, count_field.c_str(), core ? kCoreCountRange : kGroupCountRange,
                         entry.count)) {
            return false;
        }

        if (!next_line()) return false;
        std::string vendor;
        std::string designation;
        split_motor_line(line_, vendor, designation);
        normalize_manufacturer(vendors_, vendor);
        const int motor = find_motor(motors_, vendors_, vendor, designation);
        if (is_motor_index(motors_, motor)) {
            entry.motor = motor;
        } else {
            const std::string name = printable_text(vendor + "  " + designation);
            // Motor 0 stands in only when there is a motor 0; the message names it then.
            if (!tolerant_ || !is_motor_index(motors_, 0)) {
                return reject(format("Motor <%s> not found...", name.c_str()), kMotorCaption);
            }
            const Motor& substitute = motors_.motors[0];
            notifier_.warn(kMotorCaption,
                           format("Motor <%s> not found... replaced by %s  %s", name.c_str(),
                                  substitute.manufacturer.c_str(), substitute.designation.c_str()));
            entry.motor = 0;
        }

        if (!next_line()) return false;
        scan_number(line_.c_str(), entry.delay);
        // The core's delay is the stage's ignition delay; the file's copy is not used.
        if (core) {
            if (!std::isfinite(entry.delay)) entry.delay = 0;
            return true;
        }
        const std::string delay_field = format("motor type %d delay", index);
        return check_value(stage, delay_field.c_str(), kGroupDelayRange, entry.delay);
    }

    LineReader& reader_;
    const std::string file_name_;  // as messages show it
    const MotorTable& motors_;
    const VendorTable& vendors_;
    const bool tolerant_;
    Notifier& notifier_;
    std::string line_;
    int line_count_ = 0;     // lines read so far
    int refusal_line_ = 0;   // the line a refusal names when it is not the last line read
    bool rejected_ = false;  // a message was shown: `shown_`
    std::string shown_;
};

}  // namespace

bool parse_rocket_config(LineReader& reader, const std::string& file_name, const MotorTable& motors,
                         const VendorTable& vendors, int ignore_missing_motor, Notifier& notifier,
                         RocketConfig& config, ConfigRefusal* refusal) {
    RocketConfig pending;
    ConfigParser parser(reader, file_name, motors, vendors, ignore_missing_motor, notifier);
    ConfigRefusal why;
    if (!parser.parse(pending, why)) {
        if (refusal != nullptr) *refusal = std::move(why);
        return false;
    }
    config = std::move(pending);
    return true;
}

void commit_rocket_config(const RocketConfig& config, Rocket& rocket, KorvalinData& korvalin,
                          RecoveryAndWind& recovery) {
    recovery = config.recovery;
    rocket.name = config.name;
    rocket.nose_sharp = config.nose_sharp;
    rocket.stage_count = config.stage_count;
    rocket.current_cd = config.cd[0];
    for (int i = 0; i < config.stage_count && i < kMaxStages; ++i) {
        const ConfigStage& from = config.stages[i];
        Stage& stage = rocket.stages[i];
        stage.complex = from.complex;
        stage.empty_weight = from.empty_weight;
        stage.diameter = from.diameter;
        stage.ignite_from_launch = from.ignite_from_launch;
        stage.airstart_delay = from.airstart_delay;
        stage.separation_delay = from.separation_delay;
        stage.core_motor = from.entries[0].motor;
        stage.core_count = from.entries[0].count;
        stage.cd = config.cd[i];
        // A slot the file leaves empty must not carry a group of the rocket loaded before.
        for (int g = 0; g < kMotorGroups; ++g) {
            const bool in_file = g + 1 < from.entry_count;
            const ConfigMotorEntry& entry = from.entries[g + 1];
            stage.group_motor[g] = in_file ? entry.motor : 0;
            stage.group_count[g] = in_file ? entry.count : 0;
            stage.group_delay[g] = in_file ? entry.delay : 0.0;
        }
        korvalin.drag_profile_file[i] = from.drag_profile_file;
        korvalin.drag_profile_used[i] = from.drag_profile_file.empty() ? 0 : 1;
        korvalin.mach_table_built[i] = 0;
        korvalin.mach_correct[i] = from.mach_correct;
        stage.components = from.components;
    }
}

}  // namespace altiq
