/*
 * Checks the component lines of a rocket configuration in both directions: what a save writes,
 * what a load takes back and which lines it skips. The first test saves a filled stage, compares
 * the file with a fixture and loads it into a second state. The next loads a faulty fixture and
 * compares its warnings, then the parts that are left. The last asks config_block_lines for the
 * lines without touching a file.
 */
#include "model/rocket_config_block.h"

#include <gtest/gtest.h>

#include "model/config_test_support.h"
#include "model/rocket_config.h"
#include "support/scratch_dir.h"

namespace altiq {
namespace {

using config_test::fixture;
using config_test::new_state;
using config_test::read_file;

// The default rocket with every part and override: what components.tvr holds.
StageComponents every_part() {
    StageComponents c;
    c.nose = {true, NoseShape::ogive, 0.07};
    c.body_length = 0.25;
    c.transition = {true, TransitionPlace::aft, 0.0248, 0.02, 0.015};
    c.fins = {true, 3, 0.055, 0.03, 0.045, 0.03, 0.07, 0.0024};
    c.cg = 0.18;
    c.inertia = 0.0004;
    c.motor_overhang = 0.005;
    return c;
}

TEST(ConfigBlock, ComponentsAreSavedAsVersionTwoOneAndReadBack) {
    auto state = new_state();
    RecordingNotifier notifier;
    state->document.rocket.stages[0].components = every_part();
    const test::ScratchDir dir;
    const std::string path = dir.file("parts.tvr");
    ASSERT_TRUE(save_rocket_config(path, state->document.rocket, state->document.korvalin,
                                   state->document.recovery, state->catalogues.motors, notifier));
    EXPECT_EQ(read_file(path), read_file(fixture("components.tvr")));

    // Read into a rocket whose stage held other parts: the file's replace them.
    auto other = new_state();
    // Apart from the present flag, each fin value differs from every_part(), so a value left over
    // from the earlier stage would fail the comparison below.
    other->document.rocket.stages[0].components.fins = {true, 8, 1, 1, 1, 1, 1, 0};
    ASSERT_EQ(load_rocket_config(*other, path, 0, notifier), ConfigLoadResult::loaded);
    EXPECT_EQ(other->document.rocket.stages[0].components, every_part());
    EXPECT_TRUE(notifier.messages.empty());

    // A version 2.0 file clears them again.
    ASSERT_EQ(load_rocket_config(*other, fixture("default_rocket.tvr"), 0, notifier),
              ConfigLoadResult::loaded);
    EXPECT_FALSE(has_components(other->document.rocket.stages[0].components));
}

TEST(ConfigBlock, HandEditedBlockWarnsAboutEachLineItSkipsAndStillLoads) {
    auto state = new_state();
    RecordingNotifier notifier;
    ASSERT_EQ(load_rocket_config(*state, fixture("components_hand_edited.tvr"), 0, notifier),
              ConfigLoadResult::loaded);
    const std::string file = "<" + fixture("components_hand_edited.tvr") + ">";
    // The order counts: line warnings come in file order, and the transition message comes last
    // and without a line number, since it is about the part as a whole.
    const std::vector<std::string> expected = {
        file +
            " line 21: stage1.fins.count=100: Stage 1 fin count must be 3 to 8, not 100; "
            "the line is ignored...",
        file + " line 24: the key \"stage1.fins.colour\" is unknown; the line is ignored...",
        file + " line 25: the key \"wind.speed_m_s\" is unknown; the line is ignored...",
        file +
            " line 26: \"stage2.body.length_m\" names stage 2 of a rocket of 1 stage(s); the "
            "line is ignored...",
        file + " line 27: stage1.cg_m=abc is not a number; the line is ignored...",
        file +
            ": stage1.transition is left out: Stage 1 transition diameter must be more than 0 "
            "up to 2 m, not 0.",
    };
    EXPECT_EQ(notifier.texts(), expected);
    for (const auto& m : notifier.messages) EXPECT_EQ(m.caption, "Uh Oh");

    const StageComponents& c = state->document.rocket.stages[0].components;
    EXPECT_EQ(c.nose, (NoseCone{true, NoseShape::parabolic, 0.06}));
    EXPECT_DOUBLE_EQ(c.body_length, 0.3);
    // The refused count=100 leaves 3 fins standing: a bad line costs its own value, not the rest
    // of the part.
    EXPECT_EQ(c.fins, (FinSet{true, 3, 0.05, 0, 0.04, 0, 0, 0}));
    EXPECT_FALSE(c.transition.present);
    EXPECT_FALSE(c.cg.has_value());
}

TEST(ConfigBlock, RocketWithoutComponentsWritesNoBlock) {
    Rocket rocket;
    rocket.stage_count = 2;
    rocket.stages[2].components.body_length = 1;  // a stage not in use
    EXPECT_TRUE(config_block_lines(rocket).empty());
    // Keys count stages from 1 while the array counts from 0, so stages[1] appears as stage2. With
    // stage_count 2, indexes 0 and 1 are looked at and the length in stages[2] stays out.
    rocket.stages[1].components.cg = 0.5;
    EXPECT_EQ(config_block_lines(rocket), std::vector<std::string>{"stage2.cg_m=0.500000"});
}

}  // namespace
}  // namespace altiq
