#include "shell/settings_file.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/text_format.h"
#include "shell/settings_keys.h"

namespace altiq {
namespace {

// Text values were read into buffers of 80 characters. The motor file path gets room for a
// full Linux path rather than the old 256, which would silently cut long paths.
constexpr std::size_t kTextBuffer = 80;
constexpr std::size_t kPathBuffer = 4096;

using Word = std::pair<const char*, int>;

// The words of the keys kept as words, with the codes they stand for.
constexpr Word kCalcMethodWords[] = {
    {"TOVA", kOwnMethod}, {"Korvalin", kKorvalinMethod}, {"RSIM", kRsimMethod}};
constexpr Word kUpdateModeWords[] = {
    {"normal", kUpdateNormal}, {"slower", kUpdateSlower}, {"slowest", kUpdateAtCompletion}};
constexpr Word kPlaybackSpeedWords[] = {{"fastest", kPlaybackAsFast},
                                        {"real", kPlaybackRealTime},
                                        {"2x", kPlaybackTwice},
                                        {"5x", kPlaybackFiveTimes},
                                        {"10x", kPlaybackTenTimes}};
constexpr Word kAtmosphereModelWords[] = {{"ICAO", kIcaoModel},
                                          {"hot", kHotDayModel},
                                          {"cold", kColdDayModel},
                                          {"TOVA", kConstantAirModel}};
constexpr Word kIntegrationWords[] = {
    {"rectangular", kRectangularRule}, {"trapezoid", kTrapezoidalRule}, {"Adams", kAdamsRule}};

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

void note_problem(Problems problems, const SettingsKey& key, std::string value,
                  std::string expected) {
    if (problems != nullptr) {
        problems->push_back({key.section, key.key, std::move(value), std::move(expected)});
    }
}

std::string read_text(const ProfileFile& profile, const SettingsKey& key, std::string_view fallback,
                      std::size_t buffer = kTextBuffer) {
    return profile_read_text(profile, key.section, key.key, fallback, buffer);
}

void write_text(ProfileFile& profile, const SettingsKey& key, std::string_view text) {
    profile_write_text(profile, key.section, key.key, text);
}

template <typename T>
void read_number(const ProfileFile& profile, const SettingsKey& key, std::string_view fallback,
                 T& target, Problems problems = nullptr) {
    const std::string text = read_text(profile, key, fallback);
    if (const auto value = scan_number<T>(text)) {
        target = *value;
    } else {
        note_problem(problems, key, text,
                     std::is_floating_point_v<T> ? "a number" : "a whole number");
    }
}

const char* word_for(int value, std::span<const Word> words, const char* otherwise) {
    for (const auto& [word, word_value] : words) {
        if (word_value == value) return word;
    }
    return otherwise;
}

// A key kept as one of `words`; `default_value`'s word when the key is missing.
void read_word(const ProfileFile& profile, const SettingsKey& key, std::span<const Word> words,
               int default_value, int& target, Problems problems = nullptr) {
    const std::string text = read_text(profile, key, word_for(default_value, words, ""));
    std::string expected;
    for (const auto& [word, value] : words) {
        if (text == word) {
            target = value;
            return;
        }
        expected += expected.empty() ? "" : ", ";
        expected += word;
    }
    note_problem(problems, key, text, "one of " + expected);
}

// Writes the word of `value`; a value without a word is kept as `default_value`'s word.
void write_word(ProfileFile& profile, const SettingsKey& key, std::span<const Word> words,
                int value, int default_value) {
    write_text(profile, key, word_for(value, words, word_for(default_value, words, "")));
}

// An integer key: the value's leading number, 0 when it does not start with one.
int read_integer(const ProfileFile& profile, const SettingsKey& key, int fallback,
                 Problems problems = nullptr) {
    if (problems != nullptr) {
        const std::string text = read_text(profile, key, "");
        std::size_t i = 0;
        while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const bool starts_with_digit = i < text.size() && text[i] >= '0' && text[i] <= '9';
        if (!text.empty() && !starts_with_digit) {
            note_problem(problems, key, text, "a whole number");
        }
    }
    return profile_read_int(profile, key.section, key.key, fallback);
}

int read_unit(const ProfileFile& profile, const SettingsKey& key, std::span<const UnitEntry> names,
              int default_index, Problems problems) {
    const int index = read_unit_choice(profile, key.section, key.key, names, default_index);
    if (problems != nullptr) {
        const std::string text =
            read_text(profile, key, names[static_cast<std::size_t>(default_index)].short_name);
        if (text != names[static_cast<std::size_t>(index)].short_name) {
            std::string expected;
            for (const UnitEntry& entry : names) {
                expected += expected.empty() ? "" : ", ";
                expected += entry.short_name;
            }
            note_problem(problems, key, text, "one of " + expected);
        }
    }
    return index;
}

void write_int(ProfileFile& profile, const SettingsKey& key, int value) {
    write_text(profile, key, format("%d", value));
}

void write_unit(ProfileFile& profile, const SettingsKey& key, std::span<const UnitEntry> names,
                int index) {
    write_unit_choice(profile, key.section, key.key, names, index);
}

// Whether the file holds the key at all, even empty: the fallback "\x01" stands for none.
bool has_key(const ProfileFile& profile, const SettingsKey& key) {
    return profile_read_text(profile, key.section, key.key, "\x01", 8) != "\x01";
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
    return profile_read_int(profile, kFullScreenKey.section, kFullScreenKey.key, 1);
}

namespace {

void read_settings_noting(const ProfileFile& profile, const std::string& home_dir,
                          Settings& settings, Environment& environment, Problems problems) {
    settings.motor_file = read_text(profile, kMotorFileKey, home_dir + "tova.eng", kPathBuffer);
    read_word(profile, kCalcMethodKey, kCalcMethodWords, kOwnMethod, settings.calc_method,
              problems);
    read_word(profile, kUpdateModeKey, kUpdateModeWords, kUpdateNormal, settings.update_mode,
              problems);
    read_word(profile, kPlaybackSpeedKey, kPlaybackSpeedWords, kPlaybackAsFast,
              settings.playback_speed, problems);
    settings.ignore_missing_motor = read_integer(profile, kIgnoreMissingMotorKey, 0, problems);
    settings.full_screen = read_integer(profile, kFullScreenKey, 1, problems);
    settings.data_below = read_integer(profile, kDataBelowKey, 0, problems);
    settings.print_page1 = read_integer(profile, kPrintPage1Key, 1, problems);
    settings.print_page2 = read_integer(profile, kPrintPage2Key, 1, problems);
    settings.verbose = read_integer(profile, kVerboseKey, 0, problems);

    read_word(profile, kAtmosphereModelKey, kAtmosphereModelWords, kConstantAirModel,
              environment.model, problems);
    read_number(profile, kBaseAltitudeKey, "0.0", environment.base_altitude, problems);
    read_number(profile, kRodLengthKey, format("%lf", 0.9144), environment.rod_length, problems);
    read_number(profile, kSeaLevelTemperatureKey, "0.0", environment.sea_level_temperature,
                problems);
    read_number(profile, kSeaLevelPressureKey, "0.0", environment.sea_level_pressure, problems);

    UnitChoice& units = settings.units;
    units.linear = read_unit(profile, kLinearUnitKey, kUnitTable.linear, kLinearFeet, problems);
    units.weight = read_unit(profile, kWeightUnitKey, kUnitTable.weight, kWeightOunces, problems);
    units.thrust = read_unit(profile, kThrustUnitKey, kUnitTable.thrust, kThrustNewtons, problems);
    units.temperature = read_unit(profile, kTemperatureUnitKey, kUnitTable.temperature,
                                  kTemperatureFahrenheit, problems);
    units.altitude_reference = read_unit(profile, kAltitudeReferenceKey,
                                         kUnitTable.altitude_reference, kAltitudeAgl, problems);
    units.pressure = read_unit(profile, kPressureUnitKey, kUnitTable.pressure,
                               kPressureInchesOfMercury, problems);
    units.velocity =
        read_unit(profile, kVelocityUnitKey, kUnitTable.velocity, kVelocityFeetPerSecond, problems);
    units.acceleration = read_unit(profile, kAccelerationUnitKey, kUnitTable.acceleration,
                                   kAccelerationFeetPerSecondSquared, problems);
    if (units.acceleration == kAccelerationGees) units.acceleration = units.linear;
    units.density = read_unit(profile, kDensityUnitKey, kUnitTable.density,
                              kDensitySlugsPerCubicFoot, problems);

    read_word(profile, kIntegrationKey, kIntegrationWords, kRectangularRule, settings.integration,
              problems);
    read_number(profile, kTimeStepKey, "0.001", settings.dt, problems);
    read_number(profile, kConstantDensityKey, "0", settings.constant_density, problems);
    read_number(profile, kMachTransitionKey, "8", settings.mach_transition, problems);
    read_number(profile, kKorvalinReportKey, "0", settings.korvalin_report, problems);
    settings.tracking_baseline_units = read_integer(profile, kBaselineUnitsKey, 0, problems);
    read_number(profile, kBaselineKey, "0.0", settings.tracking_baseline, problems);

    settings.recent_configs.clear();
    for (const SettingsKey& key : kRecentConfigKeys) {
        std::string path = read_text(profile, key, "", kPathBuffer);
        if (!path.empty()) settings.recent_configs.push_back(std::move(path));
    }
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
    write_text(profile, kMotorFileKey, settings.motor_file);
    write_word(profile, kCalcMethodKey, kCalcMethodWords, settings.calc_method, kOwnMethod);
    write_word(profile, kUpdateModeKey, kUpdateModeWords, settings.update_mode, kUpdateNormal);
    // A file that never had a playback speed keeps its lines as they were while the speed stays
    // at the default; once chosen, the key is kept up to date.
    if (has_key(profile, kPlaybackSpeedKey) || settings.playback_speed != kPlaybackAsFast) {
        write_word(profile, kPlaybackSpeedKey, kPlaybackSpeedWords, settings.playback_speed,
                   kPlaybackAsFast);
    }
    write_int(profile, kIgnoreMissingMotorKey, settings.ignore_missing_motor);
    write_int(profile, kFullScreenKey, settings.full_screen);
    write_int(profile, kDataBelowKey, settings.data_below);
    write_int(profile, kPrintPage1Key, settings.print_page1);
    write_int(profile, kPrintPage2Key, settings.print_page2);
    write_int(profile, kVerboseKey, settings.verbose);

    write_word(profile, kAtmosphereModelKey, kAtmosphereModelWords, environment.model,
               kConstantAirModel);
    write_text(profile, kBaseAltitudeKey, format("%lf", environment.base_altitude));
    write_text(profile, kRodLengthKey, format("%lf", environment.rod_length));
    write_text(profile, kSeaLevelTemperatureKey,
               format("%f", static_cast<double>(environment.sea_level_temperature)));
    write_text(profile, kSeaLevelPressureKey,
               format("%f", static_cast<double>(environment.sea_level_pressure)));

    UnitChoice& units = settings.units;
    write_unit(profile, kLinearUnitKey, kUnitTable.linear, units.linear);
    write_unit(profile, kWeightUnitKey, kUnitTable.weight, units.weight);
    write_unit(profile, kThrustUnitKey, kUnitTable.thrust, units.thrust);
    write_unit(profile, kTemperatureUnitKey, kUnitTable.temperature, units.temperature);
    write_unit(profile, kAltitudeReferenceKey, kUnitTable.altitude_reference,
               units.altitude_reference);
    write_unit(profile, kPressureUnitKey, kUnitTable.pressure, units.pressure);
    write_unit(profile, kVelocityUnitKey, kUnitTable.velocity, units.velocity);
    // "G's" is never stored: the choice falls back to the linear unit's acceleration.
    if (units.acceleration == kAccelerationGees) units.acceleration = units.linear;
    write_unit(profile, kAccelerationUnitKey, kUnitTable.acceleration, units.acceleration);
    write_unit(profile, kDensityUnitKey, kUnitTable.density, units.density);

    write_word(profile, kIntegrationKey, kIntegrationWords, settings.integration, kRectangularRule);
    write_text(profile, kTimeStepKey, format("%lf", settings.dt));
    write_int(profile, kConstantDensityKey, settings.constant_density);
    write_int(profile, kMachTransitionKey, settings.mach_transition);
    write_int(profile, kKorvalinReportKey, settings.korvalin_report);
    write_int(profile, kBaselineUnitsKey, settings.tracking_baseline_units);
    write_text(profile, kBaselineKey, format("%.2lf", settings.tracking_baseline));

    // Written only where there is a file to name or the key was there before (then emptied), so
    // that a settings file of a user who never opened a configuration keeps its lines.
    for (std::size_t i = 0; i < std::size(kRecentConfigKeys); ++i) {
        const SettingsKey& key = kRecentConfigKeys[i];
        if (i < settings.recent_configs.size()) {
            write_text(profile, key, settings.recent_configs[i]);
        } else if (has_key(profile, key)) {
            write_text(profile, key, "");
        }
    }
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
