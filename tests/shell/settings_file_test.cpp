/*
 * Checks how settings text becomes program values and goes back to text, and which values a user's
 * file can leave undefined. Most tests run in memory: text is parsed into a profile, read_settings
 * fills a Settings and an Environment from it, and write_settings puts them back into a profile
 * whose text or keys are then compared. The tests that need a real file work on a path in a
 * ScratchDir, and two of them compare whole texts with fixture files. What a structure held before
 * reading matters, because some unreadable values leave it in place while a missing key gives the
 * default.
 */
#include "shell/settings_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/scratch_dir.h"

namespace altiq {
namespace {

using test::read_file;
using test::ScratchDir;
using test::write_file;

// ALTIQ_FIXTURES_DIR has to be defined by the build as a string literal, since it is joined to the
// next literal at compile time. The closing slash lets the tests append a bare file name.
const std::string kFixtures = ALTIQ_FIXTURES_DIR "/shell/";
// Ends in a slash because the default motor file is expected to be this text with "tova.eng"
// directly after it. The first test spells the joined path out, so a change here has to be made
// there too.
const std::string kHome = "/opt/altiq/bin/";

// Holds both structures that read_settings fills, so that a helper can return them together and a
// preset can change either one.
struct Loaded {
    Settings settings;
    Environment environment;
};

// Reads settings from text without touching the disk. The optional function runs on the fresh
// structures before read_settings does, which lets a test tell a value that was kept from one that
// was set to a default or to zero.
Loaded read_text(const std::string& text, const std::function<void(Loaded&)>& before = {}) {
    Loaded loaded;
    if (before) before(loaded);
    read_settings(parse_profile(text), kHome, loaded.settings, loaded.environment);
    return loaded;
}

TEST(ReadSettings, NoFileGivesTheDocumentedStart) {
    ScratchDir dir;
    Loaded l;
    const ProfileLoadResult result =
        read_settings_file(dir.file("altiq.ini"), kHome, l.settings, l.environment);
    // A missing file is reported by its status, yet the settings and the environment are still
    // filled, as the checks below show.
    EXPECT_EQ(result.status, ProfileLoadStatus::missing);
    const Settings& s = l.settings;
    EXPECT_EQ(s.motor_file, "/opt/altiq/bin/tova.eng");
    EXPECT_EQ(s.calc_method, 0);
    EXPECT_EQ(s.integration, 0);
    EXPECT_EQ(s.update_mode, 0);
    EXPECT_EQ(s.playback_speed, kPlaybackAsFast);
    EXPECT_EQ(s.full_screen, 1);
    EXPECT_EQ(s.data_below, 0);
    EXPECT_EQ(s.print_page1, 1);
    EXPECT_EQ(s.print_page2, 1);
    EXPECT_EQ(s.verbose, 0);
    EXPECT_EQ(s.ignore_missing_motor, 0);
    EXPECT_EQ(s.units.linear, 0);
    EXPECT_EQ(s.units.weight, 0);
    EXPECT_EQ(s.units.thrust, 0);
    // Temperature and pressure are the two units here whose default is not the first in the list,
    // which makes them useful for telling "unknown name" from "no key" in the next test.
    EXPECT_EQ(s.units.temperature, 1);
    EXPECT_EQ(s.units.altitude_reference, 0);
    EXPECT_EQ(s.units.pressure, 2);
    EXPECT_EQ(s.units.velocity, 0);
    EXPECT_EQ(s.units.acceleration, 0);
    EXPECT_EQ(s.units.density, 0);
    EXPECT_DOUBLE_EQ(s.dt, 0.001);
    EXPECT_EQ(s.constant_density, 0);
    EXPECT_EQ(s.mach_transition, 8);
    EXPECT_EQ(s.korvalin_report, 0);
    EXPECT_EQ(s.tracking_baseline_units, 0);
    EXPECT_EQ(s.tracking_baseline, 0.0);
    EXPECT_EQ(l.environment.model, 3);
    EXPECT_DOUBLE_EQ(l.environment.rod_length, 0.9144);
    EXPECT_EQ(l.environment.base_altitude, 0.0);
    EXPECT_EQ(l.environment.sea_level_temperature, 0.0f);
    EXPECT_EQ(l.environment.sea_level_pressure, 0.0f);
}

TEST(ReadSettings, ValuesFollowTheirParsingRules) {
    // Each value differs from the default for a missing key: method 1 against 0, update mode 2
    // against 0, transition 9 against 8, model 1 against 3, altitude 250 against 0. A result equal
    // to the preset therefore shows that the old value was kept.
    const auto preset = [](Loaded& l) {
        l.settings.calc_method = 1;
        l.settings.update_mode = 2;
        l.settings.mach_transition = 9;
        l.environment.model = 1;
        l.environment.base_altitude = 250;
    };
    // Unknown unit names fall to the first unit, not the default one.
    EXPECT_EQ(read_text("[options]\ntemperature=Kelvin\n").settings.units.temperature, 0);
    // Without the key the pressure unit would be 2, so 0 comes from the unknown name.
    EXPECT_EQ(read_text("[options]\npressure=psi\n").settings.units.pressure, 0);
    // Words are compared with case; a word that matches nothing keeps what was there.
    EXPECT_EQ(read_text("[general]\ncalc_engine=tova\n", preset).settings.calc_method, 1);
    EXPECT_EQ(read_text("[general]\ncalc_engine=tova\n").settings.calc_method, 0);
    EXPECT_EQ(read_text("[general]\ncalc_engine=RSIM\n").settings.calc_method, 2);
    // "Cold" matches nothing and the preset 1 stays, while "cold" in the next line is found and
    // gives 2.
    EXPECT_EQ(read_text("[environment]\nmodel=Cold\n", preset).environment.model, 1);
    EXPECT_EQ(read_text("[environment]\nmodel=cold\n", preset).environment.model, 2);
    EXPECT_EQ(read_text("[general]\nupdate=\n", preset).settings.update_mode, 2);
    // Numbers that do not parse keep the value held before reading.
    EXPECT_EQ(read_text("[environment]\nrod_length=abc\n").environment.rod_length, 0.0);
    // "nan" is refused although it is a floating-point word, and so is 1e999 below, which is
    // beyond the range of a double. Both leave 250 in place.
    EXPECT_EQ(read_text("[environment]\nbase_alt=nan\n", preset).environment.base_altitude, 250);
    EXPECT_EQ(read_text("[environment]\nbase_alt=1e999\n", preset).environment.base_altitude, 250);
    // A leading space, a plus sign and trailing text do not spoil a number: " +12.5m" gives 12.5.
    EXPECT_EQ(read_text("[environment]\nbase_alt= +12.5m\n").environment.base_altitude, 12.5);
    EXPECT_EQ(read_text("[environment]\nSLtemp=21.3\n").environment.sea_level_temperature, 21.3f);
    EXPECT_EQ(read_text("[Korvalin]\nmCrit=abc\n", preset).settings.mach_transition, 9);
    // A whole-number key stops at the decimal point, so 1.7 gives 1 and is not rounded to 2.
    EXPECT_EQ(read_text("[Korvalin]\nDTout=1.7\n").settings.korvalin_report, 1);
    EXPECT_EQ(read_text("[Korvalin]\nConst_Rho=99999999999\n").settings.constant_density, 0);
    // Integers are used unchanged, and text that does not start with a number gives 0.
    EXPECT_EQ(read_text("[general]\nprint_1=5\n").settings.print_page1, 5);
    EXPECT_EQ(read_text("[general]\nfullscreen=no\n").settings.full_screen, 0);
    // An empty value counts as a missing key here and gives the default 1, unlike "no" above,
    // which gives 0.
    EXPECT_EQ(read_text("[general]\nfullscreen=\n").settings.full_screen, 1);
    // The motor file is copied as it stands, however long.
    const std::string long_path = "/data/" + std::string(400, 'm') + "/tova.eng";
    // The 400-character directory name would expose a fixed-size buffer that cuts the path short.
    EXPECT_EQ(read_text("[paths]\nengine=" + long_path + "\n").settings.motor_file, long_path);
}

// G's is resolved through the linear unit, which stands after it in this text, so the result must
// not depend on the order of the keys. With linear=m the acceleration unit becomes 1.
TEST(ReadSettings, GeesAccelerationBecomesTheLinearUnitAndIsNeverStored) {
    ProfileFile profile = parse_profile("[options]\nacceleration=G's\nlinear=m\n");
    Settings settings;
    Environment environment;
    read_settings(profile, kHome, settings, environment);
    EXPECT_EQ(settings.units.acceleration, 1);
    write_settings(profile, settings, environment);
    EXPECT_EQ(profile_read_text(profile, "options", "acceleration", "", 80), "m/sec2");

    // A G's choice made while running is stored as the linear unit too, in the setting as well.
    settings.units.linear = 0;
    // Index 2 is the G's choice. Saving changes the caller's settings as well as the profile, so
    // the structure has to be a variable that may be modified.
    settings.units.acceleration = 2;
    write_settings(profile, settings, environment);
    EXPECT_EQ(settings.units.acceleration, 0);
    EXPECT_EQ(profile_read_text(profile, "options", "acceleration", "", 80), "ft/sec2");
}

TEST(WriteSettings, WritesEveryKeyInOrderWithItsFormat) {
    Settings settings;
    Environment environment;
    settings.motor_file = "/opt/altiq/bin/tova.eng";
    settings.calc_method = 1;
    settings.update_mode = 7;  // not a listed value: written as "normal"
    settings.verbose = 1;
    settings.units.weight = 2;
    settings.units.velocity = 9;  // outside the table: the first name
    settings.integration = 2;
    settings.mach_transition = 9;
    settings.tracking_baseline = 152.4567;
    environment.model = 0;
    environment.base_altitude = 1234.5;
    environment.rod_length = 0.9144;
    environment.sea_level_temperature = 21.3f;
    environment.sea_level_pressure = 1013.25f;
    ProfileFile profile;
    write_settings(profile, settings, environment);
    // The whole text is compared, so a change to a key's order, name or number format needs the
    // fixture changed with it.
    EXPECT_EQ(profile_text(profile), read_file(kFixtures + "written_settings.ini"));

    // Reading into fresh structures shows what the text preserves. Update mode 7 and velocity unit
    // 9 both come back as 0, and the baseline 152.4567 comes back as 152.46.
    Loaded back = read_text(profile_text(profile));
    EXPECT_EQ(back.settings.calc_method, 1);
    EXPECT_EQ(back.settings.update_mode, 0);
    EXPECT_EQ(back.settings.units.weight, 2);
    EXPECT_EQ(back.settings.units.velocity, 0);
    EXPECT_EQ(back.settings.integration, 2);
    EXPECT_EQ(back.environment.model, 0);
    EXPECT_EQ(back.environment.sea_level_pressure, 1013.25f);
    EXPECT_EQ(back.settings.tracking_baseline, 152.46);
}

TEST(WriteSettingsFile, KeepsTheUsersOtherLinesAndMatchesNamesWithoutCase) {
    ScratchDir dir;
    const std::string path = dir.file("altiq.ini");
    // Works on a copy, because saving rewrites the file and the fixture must stay as it is.
    write_file(path, read_file(kFixtures + "user_settings.ini"));
    Settings settings;
    Environment environment;
    ASSERT_EQ(read_settings_file(path, kHome, settings, environment).status,
              ProfileLoadStatus::loaded);
    EXPECT_EQ(settings.motor_file, "/home/user/motors/tova.eng");
    EXPECT_EQ(settings.calc_method, 1);
    EXPECT_EQ(settings.full_screen, 0);
    EXPECT_EQ(settings.units.acceleration, 1);
    std::string error;
    // The call receives only the path and the values, so the user's other lines have to be taken
    // from the file already on disk.
    ASSERT_TRUE(write_settings_file(path, settings, environment, error)) << error;
    EXPECT_EQ(read_file(path), read_file(kFixtures + "user_settings_saved.ini"));
}

TEST(WriteSettingsFile, LeavesAFileItCouldNotReadAsItIs) {
    ScratchDir dir;
    Settings settings;
    Environment environment;
    std::string error;
    const std::string binary = dir.file("binary.ini");
    // The length is given because the text holds a zero byte, at which a plain C string would end
    // after 9 characters: 9 + 1 + 1 + 3 = 14. The literal is split before "ELF" because E is a
    // hexadecimal digit and would otherwise be read as part of the \x7f escape.
    const std::string content(
        "[general]\0\x7f"
        "ELF",
        14);
    write_file(binary, content);
    EXPECT_EQ(read_settings_file(binary, kHome, settings, environment).status,
              ProfileLoadStatus::not_text);
    // Even a file that is not text leaves usable defaults behind.
    EXPECT_EQ(settings.motor_file, kHome + "tova.eng");
    // Saving must fail with a message and leave the bytes alone, or a wrongly chosen file would be
    // destroyed.
    EXPECT_FALSE(write_settings_file(binary, settings, environment, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(read_file(binary), content);
}

// Values that are there but not understood are named with their key; every well-formed value,
// every missing key and every default passes without a word.
TEST(ReadSettings, PlaybackSpeedsReadBackAsWrittenAndAFileWithoutOnePlaysAsFastAsPossible) {
    const std::pair<int, const char*> speeds[] = {{kPlaybackAsFast, "fastest"},
                                                  {kPlaybackRealTime, "real"},
                                                  {kPlaybackTwice, "2x"},
                                                  {kPlaybackFiveTimes, "5x"},
                                                  {kPlaybackTenTimes, "10x"}};
    for (const auto& [speed, word] : speeds) {
        Settings settings;
        settings.playback_speed = speed;
        // A file that holds a speed gets every choice written over it, the default too.
        ProfileFile profile = parse_profile("[general]\nplayback=2x\n");
        write_settings(profile, settings, Environment{});
        EXPECT_EQ(profile_read_text(profile, "general", "playback", "", 80), word);
        EXPECT_EQ(read_text(profile_text(profile)).settings.playback_speed, speed) << word;
    }
    // A file without one stays without one while the speed is the default, so that the settings
    // file of a user who never chose a speed keeps its lines.
    ProfileFile untouched;
    Settings defaults;
    write_settings(untouched, defaults, Environment{});
    // The fallback "none" comes back only when the key is absent; a key with an empty value would
    // give an empty string.
    EXPECT_EQ(profile_read_text(untouched, "general", "playback", "none", 80), "none");
    Settings chosen;
    chosen.playback_speed = kPlaybackFiveTimes;
    write_settings(untouched, chosen, Environment{});
    EXPECT_EQ(profile_read_text(untouched, "general", "playback", "none", 80), "5x");
    // Starting from real time separates two cases: a missing key resets the speed to the default,
    // while the unknown word "3x" keeps the speed already held.
    const auto real_time = [](Loaded& l) { l.settings.playback_speed = kPlaybackRealTime; };
    EXPECT_EQ(read_text("[general]\nupdate=normal\n", real_time).settings.playback_speed,
              kPlaybackAsFast);
    EXPECT_EQ(read_text("[general]\nplayback=3x\n", real_time).settings.playback_speed,
              kPlaybackRealTime);
    const auto problems = check_settings_values(parse_profile("[general]\nplayback=Real\n"));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].expected, "one of fastest, real, 2x, 5x, 10x");
}

TEST(ReadSettings, RecentConfigurationsAreKeptOnlyOnceThereAreAny) {
    // A file that never had the list keeps its lines while there is nothing to name.
    const std::string before = "[general]\nupdate=normal\n";
    ProfileFile untouched = parse_profile(before);
    Settings none;
    write_settings(untouched, none, Environment{});
    EXPECT_EQ(profile_read_text(untouched, "recent", "config1", "none", 80), "none");
    // Not even the section's heading may be added while the list is empty.
    EXPECT_EQ(profile_text(untouched).find("[recent]"), std::string::npos);

    Settings two;
    two.recent_configs = {"/home/u/two stage.tvr", "/home/u/alpha.tvr"};
    ProfileFile profile;
    write_settings(profile, two, Environment{});
    const std::string text = profile_text(profile);
    // One search for the heading and both keys together checks that they are adjacent and in the
    // list's order.
    EXPECT_NE(text.find("[recent]\nconfig1=/home/u/two stage.tvr\nconfig2=/home/u/alpha.tvr\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("config3"), std::string::npos);
    EXPECT_EQ(read_text(text).settings.recent_configs, two.recent_configs);

    // A shorter list empties the keys past its end; empty keys read as no file.
    Settings one;
    one.recent_configs = {"/home/u/alpha.tvr"};
    write_settings(profile, one, Environment{});
    // The key stays in the profile with an empty value, so the fallback "none" is not returned.
    EXPECT_EQ(profile_read_text(profile, "recent", "config2", "none", 80), "");
    EXPECT_EQ(read_text(profile_text(profile)).settings.recent_configs, one.recent_configs);
    // An empty key is skipped and does not end the list, so config2 becomes the first entry.
    EXPECT_EQ(read_text("[recent]\nconfig1=\nconfig2=/a.tvr\n").settings.recent_configs,
              std::vector<std::string>{"/a.tvr"});
}

TEST(CheckSettingsValues, NamesEachValueItCannotRead) {
    EXPECT_TRUE(check_settings_values(parse_profile("")).empty());
    // A well-formed number passes even when it is an unusual one, such as 5 for mtr_ignore, and
    // G's is accepted although saving never writes it.
    EXPECT_TRUE(
        check_settings_values(parse_profile("[general]\ncalc_engine=Korvalin\nmtr_ignore=5\n"
                                            "[options]\nacceleration=G's\nlinear=m\n"
                                            "[environment]\nrod_length=1.5\n"
                                            "[Korvalin]\nmCrit=9\n"))
            .empty());
    const auto problems = check_settings_values(
        parse_profile("[general]\ncalc_engine=tova\nfullscreen=yes\n[environment]\n"
                      "model=Cold\nrod_length=abc\n[options]\ntemperature=Kelvin\n"
                      "[Korvalin]\nmCrit=x\n"));
    // Each row holds the section, the key, the value as written and the description of what is
    // accepted. Rows are compared by position, so the order of the reports is checked too.
    const std::vector<std::vector<std::string>> expected = {
        {"general", "calc_engine", "tova", "one of TOVA, Korvalin, RSIM"},
        {"general", "fullscreen", "yes", "a whole number"},
        {"environment", "model", "Cold", "one of ICAO, hot, cold, TOVA"},
        {"environment", "rod_length", "abc", "a number"},
        {"options", "temperature", "Kelvin", "one of C, F"},
        {"Korvalin", "mCrit", "x", "a whole number"},
    };
    // Stops the test when the counts differ, since the loop indexes problems by the size of
    // expected.
    ASSERT_EQ(problems.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The extra parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        EXPECT_EQ((std::vector<std::string>{problems[i].section, problems[i].key, problems[i].value,
                                            problems[i].expected}),
                  expected[i]);
    }
}

}  // namespace
}  // namespace altiq
