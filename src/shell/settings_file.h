// The settings file "altiq.ini": the user's options and the launch environment kept between
// runs, read once at start and written once at exit. Numbers are stored in the units of the
// records (metres, °C, mbar, seconds); unit choices by their short names.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/units.h"
#include "model/rocket.h"
#include "model/settings.h"
#include "shell/profile_file.h"

namespace altiq {

// Reads every key into its target. Missing keys give their defaults; values that do not parse
// leave numbers and words as they were. `home_dir` is the directory of the shipped motor
// catalogue, with its "/".
void read_settings(const ProfileFile& profile, const std::string& home_dir, Settings& settings,
                   Environment& environment);
// A value of the settings file that is there but does not read as its key's kind: a number that
// does not parse, a word or unit name that matches none of the key's words, an integer key that
// does not start with a digit. Such a value leaves its target as the reading rules say.
struct SettingsValueProblem {
    std::string section;
    std::string key;
    std::string value;
    std::string expected;  // "a number", "a whole number" or "one of ft, m"
};
// Every such value of `profile`, in reading order. The window stays silent about them;
// altiq-fly warns.
std::vector<SettingsValueProblem> check_settings_values(const ProfileFile& profile);

// Writes every key in reading order. A "G's" acceleration choice is first replaced by the
// linear unit, in `settings` as well.
void write_settings(ProfileFile& profile, Settings& settings, const Environment& environment);

// Index of the first name equal to the stored text (case-sensitive); 0 when none matches.
int read_unit_choice(const ProfileFile& profile, std::string_view section, std::string_view key,
                     std::span<const UnitEntry> names, int default_index);
// Writes the name at `index`, the first name when the index is outside the table.
void write_unit_choice(ProfileFile& profile, std::string_view section, std::string_view key,
                       std::span<const UnitEntry> names, int index);

// "fullscreen" in "general", read on its own at start-up to size the main window.
int read_full_screen(const ProfileFile& profile);

// The file on disk: a missing or refused file reads as no file at all (the result says which).
ProfileLoadResult read_settings_file(const std::string& path, const std::string& home_dir,
                                     Settings& settings, Environment& environment);
// Keeps every other line of the file. A file that exists but could not be read as a settings
// file is not overwritten; false with a message then, as for any failed write.
bool write_settings_file(const std::string& path, Settings& settings,
                         const Environment& environment, std::string& error);

}  // namespace altiq
