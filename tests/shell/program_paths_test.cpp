#include "shell/program_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/scratch_dir.h"

namespace altiq {
namespace {

using test::read_file;
using test::ScratchDir;
using test::write_file;

TEST(ProgramPaths, OutputsGoIntoTheRegisteredDirectoryWithOrWithoutItsSeparator) {
    const struct {
        const char* altiq_path;
        const char* expected;
    } cases[] = {
        {nullptr, "./"},
        {"", "./"},
        {".\\", "./"},
        {"/tmp/Sim", "/tmp/Sim/"},
        {"/tmp/Sim/", "/tmp/Sim/"},
        {"/", "/"},
        {"relative/dir", "relative/dir/"},
        {"C:\\Sim\\", "C:\\Sim\\/"},  // a backslash is part of a Linux file name
    };
    for (const auto& c : cases) {
        const ProgramPaths paths =
            build_program_paths("", c.altiq_path, "/opt/altiq/bin/altiq", "altiq.ini");
        const std::string base = c.expected;
        EXPECT_EQ(paths.registered_path, base);
        EXPECT_EQ(paths.database_dir, base);
        EXPECT_EQ(paths.output_path, base + "altiq.out");
        EXPECT_EQ(paths.plot_path, base + "altiq.plt");
        EXPECT_EQ(paths.message_path, base + "altiq.msg");
        EXPECT_EQ(paths.help_path, base + "ALTIQ.HLP");
        // The motor catalogue is looked for beside the program, whatever the registered path.
        EXPECT_EQ(paths.home_dir, "/opt/altiq/bin/");
    }
    EXPECT_EQ(build_program_paths("", "/tmp/Sim", "/x/altiq", "").output_path, "/tmp/Sim/altiq.out");
}

TEST(ProgramPaths, KeepsTheCommandLineVerbatim) {
    const ProgramPaths paths =
        build_program_paths("\"my rocket.tvr\"", nullptr, "/opt/altiq/bin/altiq", "");
    EXPECT_EQ(paths.startup_config_path, "\"my rocket.tvr\"");
}

TEST(ProgramPaths, ProgramDirectoryEndsWithItsSeparator) {
    EXPECT_EQ(program_directory("/opt/altiq/bin/altiq"), "/opt/altiq/bin/");
    EXPECT_EQ(program_directory("/altiq"), "/");
    EXPECT_EQ(program_directory("altiq"), "./");
    const std::string running = running_program_file();
    ASSERT_FALSE(running.empty());
    EXPECT_EQ(program_directory(running), std::filesystem::canonical(ALTIQ_BIN_DIR).string() + "/");
}

TEST(ProgramPaths, FromTheEnvironmentUsesAltiqPath) {
    const char* saved = std::getenv("ALTIQ_PATH");
    const std::string old_value = saved ? saved : "";
    ::setenv("ALTIQ_PATH", "/tmp/Sim", 1);
    const ProgramPaths paths = program_paths_from_environment("rocket.tvr");
    if (saved) {
        ::setenv("ALTIQ_PATH", old_value.c_str(), 1);
    } else {
        ::unsetenv("ALTIQ_PATH");
    }
    EXPECT_EQ(paths.output_path, "/tmp/Sim/altiq.out");
    EXPECT_EQ(paths.program_file, running_program_file());
    EXPECT_EQ(paths.settings_path, settings_file_location_from_environment());
}

TEST(ProgramPaths, RecordsTheProgramLocationAndKeepsTheSettings) {
    ScratchDir dir;
    ProgramPaths paths =
        build_program_paths("", nullptr, "/opt/altiq/bin/altiq", dir.file("cfg/altiq.ini"));
    std::string error;
    ASSERT_TRUE(record_program_location(paths, error)) << error;
    EXPECT_EQ(read_file(paths.settings_path),
              "[paths]\naltiq=/opt/altiq/bin/altiq\nexe=/opt/altiq/bin/\n");

    write_file(paths.settings_path, "[Paths]\nengine=my.eng\nEXE=old\n[general]\nupdate=slower\n");
    ASSERT_TRUE(record_program_location(paths, error)) << error;
    EXPECT_EQ(read_file(paths.settings_path),
              "[Paths]\nengine=my.eng\nEXE=/opt/altiq/bin/\naltiq=/opt/altiq/bin/altiq\n"
              "[general]\nupdate=slower\n");
}

TEST(MessageLog, ShellWritesItsThreeLines) {
    MessageLog log;
    log.open_in_memory();
    log_create_main_window(log);
    log_start_message_loop(log);
    const std::string before_end = log.memory();
    log_main_program_end(log);
    EXPECT_EQ(before_end, "create main window...\n start message loop...\n");
    EXPECT_FALSE(log.is_open());

    ScratchDir dir;
    ProgramPaths paths = build_program_paths("", (dir.path() + "/").c_str(), "/x/altiq", "");
    write_file(paths.message_path, "old run\n");
    ASSERT_TRUE(open_message_log(log, paths));
    log_start_message_loop(log);
    log_main_program_end(log);
    EXPECT_EQ(read_file(dir.file("altiq.msg")), " start message loop...\nmain program end...\n");
}

}  // namespace
}  // namespace altiq
