// A sectioned "[section]" / "key=value" text file held in memory and read the way the classic
// private-profile functions read it: names match without regard to case, other lines are kept.
// Files over 1 MiB or 65536 lines, or holding NUL bytes, are refused.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace altiq {

inline constexpr std::size_t kProfileMaxBytes = 1024 * 1024;
inline constexpr std::size_t kProfileMaxLines = 65536;

struct ProfileLine {
    enum class Kind { other, section, key };
    std::string text;  // the line as it stands in the file, without its line end
    Kind kind = Kind::other;
    std::string name;   // section or key name, blanks trimmed
    std::string value;  // key value, blanks trimmed, quotes kept
};

struct ProfileFile {
    std::vector<ProfileLine> lines;
    std::string line_end = "\n";  // "\r\n" when the file read used it
};

enum class ProfileLoadStatus { loaded, missing, too_large, not_text, not_a_file, unreadable };

struct ProfileLoadResult {
    ProfileLoadStatus status = ProfileLoadStatus::missing;
    std::string message;  // empty when loaded or missing
};

// The caller bounds the text; load_profile_file does.
ProfileFile parse_profile(std::string_view text);
std::string profile_text(const ProfileFile& profile);

// The value of a key, with the quotes the profile functions strip, cut to buffer_size - 1
// characters; `fallback` (its trailing blanks removed, also cut) when the key is missing.
std::string profile_read_text(const ProfileFile& profile, std::string_view section,
                              std::string_view key, std::string_view fallback,
                              std::size_t buffer_size);
// The leading decimal integer of the value (blanks, an optional sign, digits; anything else
// gives 0), `fallback` when the key is missing or its value empty. Wraps at 32 bits as the
// platform function did.
int profile_read_int(const ProfileFile& profile, std::string_view section, std::string_view key,
                     int fallback);
// Sets the key, adding it at the end of its section or the section at the end of the file.
// Refuses (returns false, changes nothing) names or values that would break the line format.
bool profile_write_text(ProfileFile& profile, std::string_view section, std::string_view key,
                        std::string_view value);

// Reads the file; a missing file gives an empty profile and status `missing`.
ProfileLoadResult load_profile_file(const std::string& path, ProfileFile& profile);
// Writes a temporary file beside the target, syncs it and renames it over the target, creating
// missing directories. On failure returns false with a message and leaves the old file as it was.
bool save_profile_file(const ProfileFile& profile, const std::string& path, std::string& error);

// Where the settings file lives: ALTIQ_INI when set, else XDG_CONFIG_HOME/altiq/altiq.ini (an
// absolute XDG_CONFIG_HOME only), else HOME/.config/altiq/altiq.ini. Null or empty means unset.
std::string settings_file_location(const char* altiq_ini, const char* xdg_config_home,
                                   const char* home);
std::string settings_file_location_from_environment();

}  // namespace altiq
