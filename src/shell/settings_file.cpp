#include "shell/settings_file.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/text_format.h"

namespace altiq {
namespace {

// Text values were read into buffers of 80 characters. The motor file path gets room for a
// full Linux path rather than the old 256, which would silently cut long paths.
constexpr std::size_t kTextBuffer = 80;
constexpr std::size_t kPathBuffer = 4096;

using Word = std::pair<const char*, int>;

// What a scanf conversion skips before a number, plus the explicit "+" that from_chars refuses.
std::optional<std::string_view> number_start(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    text.remove_prefix(i);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    return text;
}

// The leading number of the text as "%lf", "%f" or "%d" would take it, independent of the
// locale; out-of-range and non-finite values count as not parsed, so they never reach the model.
template <typename T>
std::optional<T> scan_number(std::string_view text) {
    const auto start = number_start(text);
    if (!start) return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(start->data(), start->data() + start->size(), value);
    (void)end;
    if (error != std::errc{}) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// Where the readers below note values that are present but not understood; none when null.
using Problems = std::vector<SettingsValueProblem>*;

void note_problem(Problems problems, const char* section, const char* key, std::string value,
                  std::string expected) {
    if (problems != nullptr) {
        problems->push_back({section, key, std::move(value), std::move(expected)});
    }
}

template <typename T>
void read_number(const ProfileFile& profile, const char* section, const char* key,
                 std::string_view fallback, T& target, Problems problems = nullptr) {
    const std::string text = profile_read_text(profile, section, key, fallback, kTextBuffer);
    if (const auto value = scan_number<T>(text)) {
        target = *value;
    } else {
        note_problem(problems, section, key, text,
                     std::is_floating_point_v<T> ? "a number" : "a whole number");
    }
}

void read_word(const ProfileFile& profile, const char* section, const char* key,
               const char* fallback, std::initializer_list<Word> words, int& target,
               Problems problems = nullptr) {
    const std::string text = profile_read_text(profile, section, key, fallback, kTextBuffer);
    std::string expected;
    for (const auto& [word, value] : words) {
        if (text == word) {
            target = value;
            return;
        }
        expected += expected.empty() ? "" : ", ";
        expected += word;
    }
    note_problem(problems, section, key, text, "one of " + expected);
}

// An integer key: the value's leading number, 0 when it does not start with one.
int read_integer(const ProfileFile& profile, const char* section, const char* key, int fallback,
                 Problems problems = nullptr) {
    if (problems != nullptr) {
        const std::string text = profile_read_text(profile, section, key, "", kTextBuffer);
        std::size_t i = 0;
        while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const bool starts_with_digit = i < text.size() && text[i] >= '0' && text[i] <= '9';
        if (!text.empty() && !starts_with_digit) {
            note_problem(problems, section, key, text, "a whole number");
        }
    }
    return profile_read_int(profile, section, key, fallback);
}

int read_unit(const ProfileFile& profile, const char* section, const char* key,
              std::span<const UnitEntry> names, int default_index, Problems problems) {
    const int index = read_unit_choice(profile, section, key, names, default_index);
    if (problems != nullptr) {
        const std::string text = profile_read_text(
            profile, section, key, names[static_cast<std::size_t>(default_index)].short_name,
            kTextBuffer);
        if (text != names[static_cast<std::size_t>(index)].short_name) {
            std::string expected;
            for (const UnitEntry& entry : names) {
                expected += expected.empty() ? "" : ", ";
                expected += entry.short_name;
            }
            note_problem(problems, section, key, text, "one of " + expected);
        }
    }
    return index;
}

void write_int(ProfileFile& profile, const char* section, const char* key, int value) {
    profile_write_text(profile, section, key, format("%d", value));
}

const char* word_for(int value, std::initializer_list<Word> words, const char* otherwise) {
    for (const auto& [word, word_value] : words) {
        if (word_value == value) return word;
    }
    return otherwise;
}

}  // namespace

int read_unit_choice(const ProfileFile& profile, std::string_view section, std::string_view key,
                     std::span<const UnitEntry> names, int default_index) {
    const char* fallback =
        default_index >= 0 && static_cast<std::size_t>(default_index) < names.size()
            ? names[static_cast<std::size_t>(default_index)].short_name
            : "";
    const std::string text = profile_read_text(profile, section, key, fallback, kTextBuffer);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (text == names[i].short_name) return static_cast<int>(i);
    }
    return 0;
}

void write_unit_choice(ProfileFile& profile, std::string_view section, std::string_view key,
                       std::span<const UnitEntry> names, int index) {
    if (names.empty()) return;
    const bool inside = index >= 0 && static_cast<std::size_t>(index) < names.size();
    profile_write_text(profile, section, key,
                       names[inside ? static_cast<std::size_t>(index) : 0].short_name);
}

int read_full_screen(const ProfileFile& profile) {
    return profile_read_int(profile, "general", "fullscreen", 1);
}

namespace {

void read_settings_noting(const ProfileFile& profile, const std::string& home_dir,
                          Settings& settings, Environment& environment, Problems problems) {
    settings.motor_file =
        profile_read_text(profile, "paths", "engine", home_dir + "tova.eng", kPathBuffer);
    read_word(profile, "general", "calc_engine", "TOVA",
              {{"TOVA", 0}, {"Korvalin", 1}, {"RSIM", 2}}, settings.calc_method, problems);
    read_word(profile, "general", "update", "normal",
              {{"normal", 0}, {"slower", 1}, {"slowest", 2}}, settings.update_mode, problems);
    settings.ignore_missing_motor = read_integer(profile, "general", "mtr_ignore", 0, problems);
    settings.full_screen = read_integer(profile, "general", "fullscreen", 1, problems);
    settings.data_below = read_integer(profile, "general", "data_below", 0, problems);
    settings.print_page1 = read_integer(profile, "general", "print_1", 1, problems);
    settings.print_page2 = read_integer(profile, "general", "print_2", 1, problems);
    settings.verbose = read_integer(profile, "debug", "verbose", 0, problems);

    read_word(profile, "environment", "model", "TOVA",
              {{"ICAO", 0}, {"hot", 1}, {"cold", 2}, {"TOVA", 3}}, environment.model, problems);
    read_number(profile, "environment", "base_alt", "0.0", environment.base_altitude, problems);
    read_number(profile, "environment", "rod_length", format("%lf", 0.9144), environment.rod_length,
                problems);
    read_number(profile, "environment", "SLtemp", "0.0", environment.sea_level_temperature,
                problems);
    read_number(profile, "environment", "SLpress", "0.0", environment.sea_level_pressure, problems);

    UnitChoice& units = settings.units;
    units.linear = read_unit(profile, "options", "linear", kUnitTable.linear, 0, problems);
    units.weight = read_unit(profile, "options", "weight", kUnitTable.weight, 0, problems);
    units.thrust = read_unit(profile, "options", "thrust", kUnitTable.thrust, 0, problems);
    units.temperature =
        read_unit(profile, "options", "temperature", kUnitTable.temperature, 1, problems);
    units.altitude_reference =
        read_unit(profile, "options", "altitude", kUnitTable.altitude_reference, 0, problems);
    units.pressure = read_unit(profile, "options", "pressure", kUnitTable.pressure, 2, problems);
    units.velocity = read_unit(profile, "options", "velocity", kUnitTable.velocity, 0, problems);
    units.acceleration =
        read_unit(profile, "options", "acceleration", kUnitTable.acceleration, 0, problems);
    if (units.acceleration == 2) units.acceleration = units.linear;
    units.density = read_unit(profile, "options", "density", kUnitTable.density, 0, problems);

    read_word(profile, "TOVA", "integration", "rectangular",
              {{"rectangular", 0}, {"trapezoid", 1}, {"Adams", 2}}, settings.integration, problems);
    read_number(profile, "TOVA", "dt", "0.001", settings.dt, problems);
    read_number(profile, "Korvalin", "Const_Rho", "0", settings.constant_density, problems);
    read_number(profile, "Korvalin", "mCrit", "8", settings.mach_transition, problems);
    read_number(profile, "Korvalin", "DTout", "0", settings.korvalin_report, problems);
    settings.tracking_baseline_units =
        read_integer(profile, "tracking", "baseline_units", 0, problems);
    read_number(profile, "tracking", "baseline", "0.0", settings.tracking_baseline, problems);
}

}  // namespace

void read_settings(const ProfileFile& profile, const std::string& home_dir, Settings& settings,
                   Environment& environment) {
    read_settings_noting(profile, home_dir, settings, environment, nullptr);
}

std::vector<SettingsValueProblem> check_settings_values(const ProfileFile& profile) {
    std::vector<SettingsValueProblem> problems;
    Settings settings;
    Environment environment;
    read_settings_noting(profile, "", settings, environment, &problems);
    return problems;
}

void write_settings(ProfileFile& profile, Settings& settings, const Environment& environment) {
    profile_write_text(profile, "paths", "engine", settings.motor_file);
    profile_write_text(profile, "general", "calc_engine",
                       word_for(settings.calc_method, {{"Korvalin", 1}, {"RSIM", 2}}, "TOVA"));
    profile_write_text(profile, "general", "update",
                       word_for(settings.update_mode, {{"slower", 1}, {"slowest", 2}}, "normal"));
    write_int(profile, "general", "mtr_ignore", settings.ignore_missing_motor);
    write_int(profile, "general", "fullscreen", settings.full_screen);
    write_int(profile, "general", "data_below", settings.data_below);
    write_int(profile, "general", "print_1", settings.print_page1);
    write_int(profile, "general", "print_2", settings.print_page2);
    write_int(profile, "debug", "verbose", settings.verbose);

    profile_write_text(profile, "environment", "model",
                       word_for(environment.model, {{"ICAO", 0}, {"hot", 1}, {"cold", 2}}, "TOVA"));
    profile_write_text(profile, "environment", "base_alt",
                       format("%lf", environment.base_altitude));
    profile_write_text(profile, "environment", "rod_length", format("%lf", environment.rod_length));
    profile_write_text(profile, "environment", "SLtemp",
                       format("%f", static_cast<double>(environment.sea_level_temperature)));
    profile_write_text(profile, "environment", "SLpress",
                       format("%f", static_cast<double>(environment.sea_level_pressure)));

    UnitChoice& units = settings.units;
    write_unit_choice(profile, "options", "linear", kUnitTable.linear, units.linear);
    write_unit_choice(profile, "options", "weight", kUnitTable.weight, units.weight);
    write_unit_choice(profile, "options", "thrust", kUnitTable.thrust, units.thrust);
    write_unit_choice(profile, "options", "temperature", kUnitTable.temperature, units.temperature);
    write_unit_choice(profile, "options", "altitude", kUnitTable.altitude_reference,
                      units.altitude_reference);
    write_unit_choice(profile, "options", "pressure", kUnitTable.pressure, units.pressure);
    write_unit_choice(profile, "options", "velocity", kUnitTable.velocity, units.velocity);
    // "G's" is never stored: the choice falls back to the linear unit's acceleration.
    if (units.acceleration == 2) units.acceleration = units.linear;
    write_unit_choice(profile, "options", "acceleration", kUnitTable.acceleration,
                      units.acceleration);
    write_unit_choice(profile, "options", "density", kUnitTable.density, units.density);

    profile_write_text(
        profile, "TOVA", "integration",
        word_for(settings.integration, {{"trapezoid", 1}, {"Adams", 2}}, "rectangular"));
    profile_write_text(profile, "TOVA", "dt", format("%lf", settings.dt));
    write_int(profile, "Korvalin", "Const_Rho", settings.constant_density);
    write_int(profile, "Korvalin", "mCrit", settings.mach_transition);
    write_int(profile, "Korvalin", "DTout", settings.korvalin_report);
    write_int(profile, "tracking", "baseline_units", settings.tracking_baseline_units);
    profile_write_text(profile, "tracking", "baseline",
                       format("%.2lf", settings.tracking_baseline));
}

ProfileLoadResult read_settings_file(const std::string& path, const std::string& home_dir,
                                     Settings& settings, Environment& environment) {
    ProfileFile profile;
    const ProfileLoadResult result = load_profile_file(path, profile);
    read_settings(profile, home_dir, settings, environment);
    return result;
}

bool write_settings_file(const std::string& path, Settings& settings,
                         const Environment& environment, std::string& error) {
    ProfileFile profile;
    const ProfileLoadResult loaded = load_profile_file(path, profile);
    if (loaded.status != ProfileLoadStatus::loaded && loaded.status != ProfileLoadStatus::missing) {
        error = loaded.message + "; left as it is";
        return false;
    }
    write_settings(profile, settings, environment);
    return save_profile_file(profile, path, error);
}

}  // namespace altiq
