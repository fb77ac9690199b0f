#include "model/recovery_config_block.h"

#include <gtest/gtest.h>

#include "model/config_test_support.h"
#include "model/rocket_config.h"
#include "support/scratch_dir.h"

namespace altiq {
namespace {

using config_test::fixture;
using config_test::new_state;
using config_test::read_file;
using config_test::snapshot;

// What recovery.tvr holds: every key, a streamer first and a main parachute.
RecoveryAndWind every_field() {
    RecoveryAndWind r;
    r.rod_angle = 5;
    r.rod_azimuth = 90;
    r.wind_speed = 4.5;
    r.wind_from = 270;
    r.wind_exponent = 1.0 / 7;
    r.first = {RecoveryKind::streamer, 0, 1.2, 0.05, 0.3};
    r.main = {RecoveryKind::parachute, 0.6, 0, 0, 0.8};
    r.main_altitude = 150;
    r.deploy = DeployAt::delay;
    r.delay = 5;
    r.field_radius = 250;
    return r;
}

TEST(RecoveryConfigBlock, RecoveryIsSavedAsVersionTwoOneAndReadBackExactly) {
    auto state = new_state();
    RecordingNotifier notifier;
    state->document.recovery = every_field();
    const test::ScratchDir dir;
    const std::string path = dir.file("recovery.tvr");
    ASSERT_TRUE(save_rocket_config(path, state->document.rocket, state->document.korvalin,
                                   state->document.recovery, state->catalogues.motors, notifier));
    EXPECT_EQ(read_file(path), read_file(fixture("recovery.tvr")));

    // Read into a state with other recovery: the file's replaces it, to the last bit (1/7).
    auto other = new_state();
    other->document.recovery.first = {RecoveryKind::parachute, 3, 0, 0, 1};
    other->document.recovery.field_radius = 10;
    ASSERT_EQ(load_rocket_config(*other, path, 0, notifier), ConfigLoadResult::loaded);
    EXPECT_EQ(other->document.recovery, every_field());
    EXPECT_TRUE(notifier.messages.empty());

    // A version 2.0 file has none: the vertical flight without recovery again.
    ASSERT_EQ(load_rocket_config(*other, fixture("default_rocket.tvr"), 0, notifier),
              ConfigLoadResult::loaded);
    EXPECT_EQ(other->document.recovery, RecoveryAndWind{});
}

TEST(RecoveryConfigBlock, OnlyTheFieldsInUseAreWritten) {
    RecoveryAndWind r;
    EXPECT_TRUE(recovery_block_lines(r).empty());
    r.deploy = DeployAt::apogee;
    r.main.diameter = 2;  // no main device: neither its size nor its altitude
    r.main_altitude = 100;
    r.first = {RecoveryKind::parachute, 0.45, 0, 0, 0.75};
    const std::vector<std::string> expected = {
        "launch.rod_angle_deg=0",
        "launch.rod_azimuth_deg=0",
        "wind.speed_m_per_s=0",
        "wind.from_deg=0",
        "wind.exponent=0",
        "recovery.first.kind=parachute",
        "recovery.first.diameter_m=0.45",
        "recovery.first.cd=0.75",
        "recovery.main.kind=none",
        "recovery.deploy=apogee",
    };
    EXPECT_EQ(recovery_block_lines(r), expected);
}

TEST(RecoveryConfigBlock, HandEditedLinesLoadInAnyOrderWithDefaultsAndUnknownKeysWarned) {
    auto state = new_state();
    RecordingNotifier notifier;
    const std::string file = fixture("recovery_hand_edited.tvr");
    ASSERT_EQ(load_rocket_config(*state, file, 0, notifier), ConfigLoadResult::loaded);
    EXPECT_EQ(notifier.texts(),
              std::vector<std::string>{"<" + file +
                                       "> line 25: the key \"wind.gust_m_per_s\" is unknown; the "
                                       "line is ignored..."});

    RecoveryAndWind expected;
    expected.rod_angle = 10;
    expected.wind_speed = 3;
    expected.wind_from = 300;
    expected.first = {RecoveryKind::parachute, 0.45, 0, 0, kDefaultParachuteCd};
    expected.deploy = DeployAt::apogee;
    EXPECT_EQ(state->document.recovery, expected);
    EXPECT_DOUBLE_EQ(state->document.rocket.stages[0].components.body_length, 0.3);
}

// A bad value is a warning naming the line, the key, the value and the range, and only its line
// is ignored; a device left without its size is a warning and only the device is ignored.
TEST(RecoveryConfigBlock, BadValuesAreWarningsNamingKeyValueAndLine) {
    RecoveryAndWind exponent_only;
    exponent_only.wind_exponent = 0.1;
    RecoveryAndWind wind_only;
    wind_only.wind_speed = 2;
    RecoveryAndWind first_chute;
    first_chute.first = {RecoveryKind::parachute, 0.5, 0, 0, kDefaultParachuteCd};
    struct Case {
        std::string lines;  // from line 18
        int line;
        std::string reason;  // after "<file> line N: "
        RecoveryAndWind loaded;
    };
    const Case cases[] = {
        {"wind.speed_m_per_s=80\n",
         18,
         "wind.speed_m_per_s=80: the wind speed takes 0 to 50 m/s, not 80; the line is ignored...",
         {}},
        {"wind.exponent=0.1\nlaunch.rod_angle_deg=30.5\n", 19,
         "launch.rod_angle_deg=30.5: the rod angle takes 0 to 30 degrees, not 30.5; the line is "
         "ignored...",
         exponent_only},
        {"launch.rod_azimuth_deg=-1\n",
         18,
         "launch.rod_azimuth_deg=-1: the azimuth takes 0 to 360 degrees, not -1; the line is "
         "ignored...",
         {}},
        {"recovery.first.kind=parachute\nrecovery.first.diameter_m=0.5\nrecovery.first.cd=0\n", 20,
         "recovery.first.cd=0: the recovery Cd takes above 0 up to 3, not 0; the line is "
         "ignored...",
         first_chute},
        {"recovery.field_radius_m=1,5\n",
         18,
         "recovery.field_radius_m=1,5 is not a number; the line is ignored...",
         {}},
        {"recovery.first.kind=balloon\n",
         18,
         "recovery.first.kind=balloon: the device is none, parachute or streamer; the line is "
         "ignored...",
         {}},
        {"recovery.deploy=never\n",
         18,
         "recovery.deploy=never: the deployment is delay or apogee; the line is ignored...",
         {}},
        {"wind.speed_m_per_s=2\nrecovery.first.kind=parachute\nrecovery.first.cd=1\n", 19,
         "recovery.first.diameter_m is missing: a parachute needs its diameter; the device is "
         "ignored...",
         wind_only},
        {"recovery.main.kind=streamer\nrecovery.main.length_m=1\n",
         18,
         "recovery.main.width_m is missing: a streamer needs its length and width; the device is "
         "ignored...",
         {}},
        {"recovery.main.kind=parachute\nrecovery.main.diameter_m=1\n",
         18,
         "recovery.main.altitude_m is missing: a main device opens at an altitude; the device is "
         "ignored...",
         {}},
    };
    std::string base = read_file(fixture("default_rocket.tvr"));
    base.replace(0, 10, "Altiq v2.1");
    base.pop_back();  // the empty line that ends the file goes after the block
    const test::ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const std::string path = dir.file("bad.tvr");
        test::write_file(path, base + c.lines + "\n");
        auto state = new_state();
        state->document.recovery = every_field();
        RecordingNotifier notifier;
        ASSERT_EQ(load_rocket_config(*state, path, 0, notifier), ConfigLoadResult::loaded);
        EXPECT_EQ(notifier.texts(),
                  std::vector<std::string>{"<" + path + "> line " + std::to_string(c.line) + ": " +
                                           c.reason});
        EXPECT_EQ(state->document.recovery, c.loaded);
    }
}

}  // namespace
}  // namespace altiq
