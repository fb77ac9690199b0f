#include "shell/components_entry.h"

#include <gtest/gtest.h>

#include "model/config_test_support.h"
#include "model/rocket_config.h"
#include "support/scratch_dir.h"

namespace altiq {
namespace {

TEST(ComponentsEntry, FieldsRoundTripThroughTheConfigurationFile) {
    auto state = config_test::new_state();
    RecordingNotifier notifier;
    ComponentsEntry entry = open_components(state->document, 0);
    EXPECT_TRUE(entry.top_stage);
    entry.nose = true;
    entry.nose_shape = static_cast<int>(NoseShape::elliptical);
    entry.nose_length = "0.065";
    entry.body_length = "0.24";
    entry.transition = true;
    entry.transition_place = 1;
    entry.fore_diameter = "0.0248";
    entry.aft_diameter = "0.02";
    entry.transition_length = "0.012";
    entry.fins = true;
    entry.fin_count = "4";
    entry.root_chord = "0.05";
    entry.tip_chord = "0.025";
    entry.span = "0.04";
    entry.sweep = "0.03";
    entry.fin_position = "0.06";
    entry.fin_thickness = "0.002";
    entry.cg = "0.19";
    entry.inertia = "0.0005";
    entry.motor_overhang = "0.004";
    ASSERT_TRUE(apply_components(*state, entry, notifier)) << notifier.texts().front();

    const test::ScratchDir dir;
    const std::string path = dir.file("parts.tvr");
    ASSERT_TRUE(save_rocket_config(path, state->document.rocket, state->document.korvalin,
                                   state->document.recovery, state->catalogues.motors, notifier));
    auto loaded = config_test::new_state();
    ASSERT_EQ(load_rocket_config(*loaded, path, 0, notifier), ConfigLoadResult::loaded);
    const ComponentsEntry again = open_components(loaded->document, 0);
    EXPECT_EQ(again.nose_shape, entry.nose_shape);
    EXPECT_EQ(again.nose_length, "0.0650");
    EXPECT_EQ(again.transition_place, 1);
    EXPECT_EQ(again.fin_count, "4");
    EXPECT_EQ(again.fin_thickness, "0.0020");
    EXPECT_EQ(again.cg, "0.1900");
    EXPECT_EQ(again.inertia, "0.000500");
    EXPECT_EQ(loaded->document.rocket.stages[0].components,
              state->document.rocket.stages[0].components);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST(ComponentsEntry, OkRefusesWithTheFieldAndRangeAndChangesNothing) {
    auto state = config_test::new_state();
    RecordingNotifier notifier;
    struct Case {
        void (*edit)(ComponentsEntry&);
        const char* message;
    };
    const Case cases[] = {
        {[](ComponentsEntry& e) { e.body_length = "abc"; }, "Stage 1 body tube length: "},
        {[](ComponentsEntry& e) {
             e.body_length = "0.3";
             e.fins = true;
             e.fin_count = "100";
         },
         "Stage 1 fin count must be 3 to 8, not 100."},
        {[](ComponentsEntry& e) {
             e.nose = true;
             e.nose_length = "0";
         },
         "Stage 1 nose length must be more than 0 up to 10 m, not 0."},
        {[](ComponentsEntry& e) {
             e.body_length = "0.3";
             e.cg = "0.5";
         },
         "Stage 1 CG must be 0 to 0.3 m from the nose tip (the rocket's length), not 0.5."},
    };
    for (const Case& c : cases) {
        ComponentsEntry entry = open_components(state->document, 0);
        c.edit(entry);
        notifier.messages.clear();
        EXPECT_FALSE(apply_components(*state, entry, notifier));
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].caption, kComponentsCaption);
        EXPECT_EQ(notifier.messages[0].text.rfind(c.message, 0), 0u) << notifier.messages[0].text;
        EXPECT_FALSE(has_components(state->document.rocket.stages[0].components));
    }
}

}  // namespace
}  // namespace altiq
