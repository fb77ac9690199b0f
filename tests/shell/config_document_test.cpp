#include "shell/config_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/notifier.h"
#include "shell/program_state.h"
#include "shell/run_control.h"
#include "support/scratch_dir.h"
#include "support/started_program.h"

namespace altiq {
namespace {

using test::read_file;
using test::ScratchDir;
using test::write_file;

const std::string kThreeStage = std::string(ALTIQ_FIXTURES_DIR) + "/app/three_stage.tvr";
const std::string kNotAConfig = std::string(ALTIQ_FIXTURES_DIR) + "/config/not_a_config.tvr";

TEST(ConfigDocument, SaveAddsTheExtensionOnlyToANameWithoutOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"twostage", "twostage.tvr"},
        {"/home/u/twostage", "/home/u/twostage.tvr"},
        {"/home/u.v2/twostage", "/home/u.v2/twostage.tvr"},
        {"/home/u/twostage.tvr", "/home/u/twostage.tvr"},
        {"/home/u/old.cfg", "/home/u/old.cfg"},
        {"/home/u/.hidden", "/home/u/.hidden.tvr"},
        {"", ""},
    };
    for (const auto& [chosen, saved] : cases) EXPECT_EQ(with_config_extension(chosen), saved);
}

TEST(ConfigDocument, RecentListKeepsFiveMostRecentFirstWithoutDoubles) {
    std::vector<std::string> recent;
    for (const char* path : {"/a", "/b", "/c", "/d", "/e", "/f"}) {
        remember_recent_config(recent, path);
    }
    EXPECT_EQ(recent, (std::vector<std::string>{"/f", "/e", "/d", "/c", "/b"}));
    remember_recent_config(recent, "/c");
    EXPECT_EQ(recent, (std::vector<std::string>{"/c", "/f", "/e", "/d", "/b"}));
    remember_recent_config(recent, "");
    forget_recent_config(recent, "/e");
    EXPECT_EQ(recent, (std::vector<std::string>{"/c", "/f", "/d", "/b"}));
}

TEST(ConfigDocument, ChangedMeansASaveWouldWriteOtherTextThanTheLastLoadOrSave) {
    ScratchDir dir;
    ProgramState state;
    testing::start_offline(state);
    mark_config_saved(state, "");
    EXPECT_FALSE(config_changed(state));
    EXPECT_EQ(config_display_name(state), "Untitled");
    EXPECT_TRUE(state.document.settings.recent_configs.empty());

    // A flight is no change of the design.
    RecordingNotifier notifier;
    fly_whole_flight(state, notifier);
    EXPECT_FALSE(config_changed(state));

    state.document.rocket.stages[0].cd = 0.45;
    EXPECT_TRUE(config_changed(state));
    ASSERT_TRUE(save_config_file(state, dir.file("alpha.tvr"), notifier));
    EXPECT_FALSE(config_changed(state));
    EXPECT_EQ(config_display_name(state), "alpha.tvr");
    EXPECT_EQ(state.document.settings.recent_configs,
              std::vector<std::string>{dir.file("alpha.tvr")});

    state.document.rocket.name = "Renamed";
    EXPECT_TRUE(config_changed(state));
    EXPECT_EQ(open_config_file(state, kThreeStage, notifier), ConfigLoadResult::loaded);
    EXPECT_FALSE(config_changed(state));
    EXPECT_EQ(state.document.settings.recent_configs,
              (std::vector<std::string>{kThreeStage, dir.file("alpha.tvr")}));

    // A refused file leaves the document and the list as they were.
    state.document.rocket.stages[1].cd = 0.9;
    EXPECT_EQ(open_config_file(state, kNotAConfig, notifier), ConfigLoadResult::failed);
    EXPECT_TRUE(config_changed(state));
    EXPECT_EQ(state.session.config_file, kThreeStage);
    EXPECT_EQ(state.document.settings.recent_configs.size(), 2u);
    EXPECT_TRUE(notifier.messages.empty() ||
                notifier.texts().back() == "Config file ERROR found (not loaded)...");
}

TEST(ConfigDocument, StartReopensTheLastConfigurationOrQuietlyKeepsTheDefaultRocket) {
    ScratchDir dir;
    write_file(dir.file("damaged.tvr"), "Altiq v2.0\nHalf\nsharp\n0.6 x\n");
    struct Case {
        std::vector<std::string> recent;
        ReopenResult result;
        const char* rocket;
        int stage_count;
    };
    const Case cases[] = {
        {{}, ReopenResult::none, "Estes Alpha III", 1},
        {{kThreeStage, dir.file("damaged.tvr")}, ReopenResult::reopened, "Three Stager", 3},
        {{dir.file("gone.tvr"), kThreeStage}, ReopenResult::failed, "Estes Alpha III", 1},
        {{dir.file("damaged.tvr")}, ReopenResult::failed, "Estes Alpha III", 1},
        {{dir.path()}, ReopenResult::failed, "Estes Alpha III", 1},
    };
    for (const Case& c : cases) {
        const std::string first = c.recent.empty() ? "" : c.recent.front();
        SCOPED_TRACE(first);
        ProgramState state;
        testing::start_offline(state);
        state.session.message_log.open_in_memory();
        state.document.settings.recent_configs = c.recent;
        RecordingNotifier notifier;
        EXPECT_EQ(reopen_last_config(state, notifier), c.result);
        EXPECT_TRUE(notifier.messages.empty()) << notifier.texts().front();
        EXPECT_EQ(state.document.rocket.name, c.rocket);
        EXPECT_EQ(state.document.rocket.stage_count, c.stage_count);
        EXPECT_EQ(state.document.settings.recent_configs, c.recent);
        const std::string& log = state.session.message_log.memory();
        if (c.result == ReopenResult::failed) {
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
            EXPECT_EQ(log.rfind("last configuration <" + first + "> not reopened: ", 0), 0u) << log;
            EXPECT_TRUE(state.session.config_file.empty());
        } else {
            EXPECT_EQ(log, "");
            EXPECT_EQ(state.session.config_file, first);
        }
        if (c.result == ReopenResult::reopened) {
            EXPECT_FALSE(config_changed(state));
        }
    }
}

}  // namespace
}  // namespace altiq
