#include "shell/window_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/notifier.h"
#include "shell/program_state.h"
#include "shell/system_info.h"
#include "support/scratch_dir.h"
#include "support/started_program.h"

namespace altiq {
namespace {

TEST(WindowCommands, RocketDialogFillsOnlyTheZeroValuesOfNewUpperStages) {
    struct Case {
        int stage_count;
        Stage second;                 // as the dialog leaves stage 2
        double weight, diameter, cd;  // stage 2 afterwards
    };
    Stage untouched;
    Stage set;
    set.empty_weight = 0.02;
    set.diameter = 1.5;
    set.cd = 0.45;
    const Case cases[] = {
        {2, untouched, 0.001, 0.976, 0.6},
        {2, set, 0.02, 1.5, 0.45},
        {1, untouched, 0, 0, 0},  // one stage: stage 2 is left alone
    };
    for (const Case& c : cases) {
        Rocket rocket;
        rocket.stage_count = c.stage_count;
        rocket.stages[0].diameter = 0.976;
        rocket.stages[0].cd = 0.6;
        rocket.stages[1] = c.second;
        fill_upper_stage_defaults(rocket);
        EXPECT_EQ(rocket.stages[1].empty_weight, c.weight) << c.stage_count;
        EXPECT_EQ(rocket.stages[1].diameter, c.diameter);
        EXPECT_EQ(rocket.stages[1].cd, c.cd);
    }
    // A third stage takes its values from the second.
    Rocket three;
    three.stage_count = 3;
    three.stages[0].diameter = 2;
    three.stages[0].cd = 0.7;
    fill_upper_stage_defaults(three);
    EXPECT_EQ(three.stages[2].empty_weight, 0.001);
    EXPECT_EQ(three.stages[2].diameter, 2);
    EXPECT_EQ(three.stages[2].cd, 0.7);
}

TEST(WindowCommands, ANewMotorTableLeavesNoIndexPastItsEnd) {
    ProgramState state;
    testing::start_offline(state);
    state.document.rocket.stage_count = 3;
    state.document.rocket.stages[1].core_motor = 7;
    state.document.rocket.stages[2].group_motor[4] = 40;
    state.document.rocket.stages[2].core_motor = -3;
    state.flight.state.flight_time = 4.2;
    RecordingNotifier notifier;
    finish_motor_table_change(state, notifier);
    for (const Stage& stage : state.document.rocket.stages) {
        EXPECT_EQ(stage.core_motor, 0);
        for (int motor : stage.group_motor) EXPECT_EQ(motor, 0);
    }
    EXPECT_EQ(state.document.rocket.name, "Estes Alpha III");
    EXPECT_EQ(state.flight.state.flight_time, 0);
}

// A file that does not read leaves the catalogue, the rocket, the title and the settings as they
// were; one that reads keeps the rocket's stages, each motor found again by name.
TEST(WindowCommands, MotorDataFileKeepsTheRocketAndNeverLosesTheCatalogue) {
    struct Case {
        std::string path;
        std::string file_text;  // written to `path` first when not empty
        std::vector<std::string> messages;
        int motors_after;  // in the catalogue
        int stage2_motor;  // index of stage 2's motor afterwards
    };
    test::ScratchDir scratch;
    const std::string bad = scratch.file("damaged.eng");
    const std::string two = scratch.file("two.eng");
    const std::string two_motors =
        "B6 18 70 0-4-6 0.0062 0.0193 ES\n0.05 5.0\n0.86 0.0\n"
        "A8 18 70 0-3-5 0.0033 0.0162 ES\n0.15 8.3\n0.45 0.0\n";
    const Case cases[] = {
        {ALTIQ_FIXTURES_DIR "/no/such.eng",
         "",
         {"Motor file not found... the motor file in use is kept"},
         1,
         0},
        {bad,
         "A8 18 70\n",
         {"Problem with file <" + bad +
          ">... (motor line input error)... the motor file in use is kept"},
         1,
         0},
        {two, two_motors, {}, 2, 1},
        {ALTIQ_FIXTURES_DIR "/cli/weak.eng",
         "",
         {"Motor <ES  A8> not found... replaced by XX  W1"},
         1,
         0},
    };
    for (const Case& c : cases) {
        if (!c.file_text.empty()) std::ofstream(c.path) << c.file_text;
        ProgramState state;
        testing::start_offline(state);
        state.document.rocket.name = "Two stage test";
        state.document.rocket.stage_count = 2;
        Stage& second = state.document.rocket.stages[1];
        second.core_motor = 0;
        second.empty_weight = 0.01;
        second.diameter = state.document.rocket.stages[0].diameter;
        second.cd = 0.6;
        state.document.settings.motor_file = "before.eng";
        state.session.window_title = "before.eng  - Tova XP - Ascentor v3.0";
        state.flight.state.flight_time = 4.2;
        RecordingNotifier notifier;
        change_motor_file(state, c.path, notifier);
        EXPECT_EQ(notifier.texts(), c.messages) << c.path;
        const bool read = c.motors_after == 2 || c.path.ends_with("weak.eng");
        EXPECT_EQ(state.document.settings.motor_file, read ? c.path : "before.eng");
        EXPECT_EQ(state.session.window_title.starts_with(read ? c.path : "before.eng"), true);
        EXPECT_EQ(motor_count(state.catalogues.motors), c.motors_after);
        EXPECT_EQ(state.document.rocket.name, "Two stage test");
        EXPECT_EQ(state.document.rocket.stage_count, 2);
        EXPECT_EQ(state.document.rocket.stages[1].core_motor, c.stage2_motor);
        if (read) {
            EXPECT_EQ(state.flight.state.flight_time, 0);
        }
    }
}

TEST(WindowCommands, ImportedMotorsFollowTheCatalogueAndTheStagesKeepTheirMotors) {
    test::ScratchDir scratch;
    const std::string two = scratch.file("two.eng");
    std::ofstream(two) << "B6 18 70 0-4-6 0.0062 0.0193 ES\n0.05 5.0\n0.86 0.0\n"
                          "A8 18 70 0-3-5 0.0033 0.0162 ES\n0.15 8.3\n0.45 0.0\n";
    const std::string download = scratch.file("B6.eng");
    std::ofstream(download) << "B6 18 70 0-2-4 0.0060 0.0190 ES\n0.04 6.0\n0.80 0.0\n";
    ProgramState state;
    testing::start_offline(state);
    state.session.paths.user_motor_path = scratch.file("altiq/motors.eng");
    RecordingNotifier notifier;
    change_motor_file(state, two, notifier);
    state.document.rocket.stage_count = 2;
    state.document.rocket.stages[0].core_motor = 0;  // ES B6
    Stage& second = state.document.rocket.stages[1];
    second.core_motor = 1;  // ES A8
    second.empty_weight = 0.01;
    second.diameter = state.document.rocket.stages[0].diameter;
    second.cd = 0.6;
    state.flight.state.flight_time = 4.2;

    // The user's B6 replaces the shipped one and comes after the catalogue's motors.
    const UserMotorImport imported = import_motor_files_command(state, {download}, notifier);
    EXPECT_TRUE(imported.saved) << imported.error;
    EXPECT_EQ(notifier.texts(), std::vector<std::string>{});
    EXPECT_EQ(state.catalogues.motors.names, (std::vector<std::string>{"ES  A8", "ES  B6"}));
    EXPECT_EQ(state.document.rocket.stages[0].core_motor, 1);
    EXPECT_EQ(state.document.rocket.stages[1].core_motor, 0);
    EXPECT_EQ(state.catalogues.motors.motors[1].delays[1], 2);  // the download's delays
    EXPECT_EQ(state.flight.state.flight_time, 0);

    // Nothing imported: the table, the stages and the flight stay as they are.
    state.flight.state.flight_time = 4.2;
    const UserMotorImport refused =
        import_motor_files_command(state, {scratch.file("missing.eng")}, notifier);
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(state.catalogues.motors.names, (std::vector<std::string>{"ES  A8", "ES  B6"}));
    EXPECT_EQ(state.document.rocket.stages[0].core_motor, 1);
    EXPECT_EQ(state.flight.state.flight_time, 4.2);
}

TEST(WindowCommands, DataCommandsClearTheShownFlightAsEachNeeds) {
    struct Case {
        DataCommand command;
        bool clears;
    };
    const Case cases[] = {{DataCommand::stage1, true},
                          {DataCommand::stage3, true},
                          {DataCommand::environment, true},
                          {DataCommand::browse_database, true},
                          {DataCommand::rocket, false}};
    for (const Case& c : cases) {
        ProgramState state;
        testing::start_offline(state);
        state.flight.state.flight_time = 2.5;
        state.document.rocket.total_weight = 0;
        RecordingNotifier notifier;
        finish_data_command(state, c.command, notifier);
        EXPECT_EQ(state.flight.state.flight_time == 0, c.clears) << static_cast<int>(c.command);
        // The consistency pass ran wherever the command needs it.
        if (c.command != DataCommand::environment) {
            EXPECT_GT(state.document.rocket.total_weight, 0);
        }
    }
}

TEST(SystemInfo, ShowsTheWindowRectangleAsMeasured) {
    SystemMeasures m;
    m.screen_width = 1024;
    m.screen_height = 768;
    m.window = {192, 144, 832, 624};  // a 640 x 480 window centred on the screen
    m.client_width = 624;
    m.client_height = 421;
    m.system_major = 6;
    m.system_minor = 1;
    m.library_major = 2;
    m.library_minor = 36;
    const SystemInfoText text = system_info_text(" - Tova XP - Ascentor v3.0", m);
    EXPECT_EQ(text.title, " - Tova XP - Ascentor v3.0");
    EXPECT_EQ(text.screen_size, "1024 x 768");
    EXPECT_EQ(text.window_size, "641 x 481");
    EXPECT_EQ(text.window_position, "(192,144)  (832,624)");
    EXPECT_EQ(text.client_size, "624 x 421");
    EXPECT_EQ(text.system_version, "6.1");
    EXPECT_EQ(text.library_version, "2.36");

    SystemMeasures measured;
    measure_system_versions(measured);
    EXPECT_GT(measured.system_major, 0);
    EXPECT_GT(measured.library_major, 0);
}

}  // namespace
}  // namespace altiq
