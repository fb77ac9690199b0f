/*
 * Saves rockets to real files and checks what is on disk afterwards, above all that a failed save
 * leaves the previous file as it was. Tests put known contents at the target, save over them, then
 * compare the contents, the directory listing and the messages. Failures that need a changed user
 * or a file-size limit run in a forked child, which reports its result through the exit status.
 * The last test covers rockets refused before writing, where rocket_config_problem and
 * save_rocket_config must agree.
 */
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/config_test_support.h"
#include "model/rocket_config.h"
#include "support/scratch_dir.h"

namespace altiq {
namespace {

namespace fs = std::filesystem;
using config_test::fixture;
using config_test::new_state;
using config_test::read_file;
using test::ScratchDir;

// Differs from anything a save writes, so an overwritten or shortened target cannot pass for the
// old one.
constexpr const char* kPreviousFile = "previous contents\nof the old configuration\n";
constexpr const char* kNotWritten = "Config file ERROR found (not written)...";
constexpr const char* kNotCreated = "file open/create error...";

// A failed ASSERT leaves this helper only; the calling test goes on, with the failure recorded.
void write_file(const fs::path& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// Lists names to reveal files a save leaves behind. The order is unspecified, so it is compared
// only for directories that should hold a single entry.
std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Outcome of a save run in a child process, so that file-size limits and a changed identity
// stay out of the test runner.
enum ChildResult { kFailedAsExpected = 0, kSucceeded = 1, kOtherMessages = 2, kNoSetUp = 3 };

int save_in_child(const std::function<bool()>& set_up, const std::string& path,
                  const std::string& expected_message) {
    // Built before the fork, so the child has its rocket and catalogue ready before set_up
    // restricts it, and just the save itself runs under the limit or the other user.
    auto state = new_state();
    const pid_t child = fork();
    if (child == 0) {
        // The child leaves through _exit, which skips exit handlers and does not flush stream
        // buffers copied from the parent; otherwise the parent's pending output could appear
        // twice.
        if (!set_up()) _exit(kNoSetUp);
        RecordingNotifier notifier;
        const bool saved =
            save_rocket_config(path, state->document.rocket, state->document.korvalin,
                               state->document.recovery, state->catalogues.motors, notifier);
        if (saved) _exit(kSucceeded);
        const bool as_expected = notifier.messages.size() == 1 &&
                                 notifier.messages[0].caption == "Oops!" &&
                                 notifier.messages[0].text == expected_message;
        _exit(as_expected ? kFailedAsExpected : kOtherMessages);
    }
    int status = 0;
    // -1 covers a failed fork, a failed wait and a child ended by a signal, and cannot be confused
    // with the exit codes 0 to 3.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(ConfigSave, ReplacesThePreviousFileAndKeepsItsPermissions) {
    ScratchDir dir;
    const fs::path target = dir.location() / "rocket.tvr";
    write_file(target, kPreviousFile);
    // Set explicitly because the mode of a newly created file depends on the umask of the test
    // run.
    chmod(target.c_str(), 0640);
    auto state = new_state();
    RecordingNotifier notifier;
    ASSERT_TRUE(save_rocket_config(target.string(), state->document.rocket,
                                   state->document.korvalin, state->document.recovery,
                                   state->catalogues.motors, notifier));
    EXPECT_EQ(read_file(target.string()), read_file(fixture("default_rocket.tvr")));
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and keeps the permissions, including the
    // set-id and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(dir.location()), std::vector<std::string>{"rocket.tvr"});
    EXPECT_TRUE(notifier.messages.empty());
}

TEST(ConfigSave, SavingThroughALinkReplacesTheFileItPointsTo) {
    ScratchDir dir;
    const fs::path real = dir.location() / "real.tvr";
    const fs::path link = dir.location() / "link.tvr";
    write_file(real, kPreviousFile);
    fs::create_symlink(real, link);
    auto state = new_state();
    RecordingNotifier notifier;
    ASSERT_TRUE(save_rocket_config(link.string(), state->document.rocket, state->document.korvalin,
                                   state->document.recovery, state->catalogues.motors, notifier));
    // Replacing the link itself would also give the right contents when read through it, but it
    // would leave real.tvr old. That is why both the link and its target are checked.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_file(real.string()), read_file(fixture("default_rocket.tvr")));
}

TEST(ConfigSave, FailedSaveReportsItAndLeavesThePreviousFileAsItWas) {
    struct Case {
        const char* what;
        std::function<bool(const fs::path& dir)> set_up;  // runs in the child, before the save
        const char* message;
    };
    const std::vector<Case> cases = {
        // Permission bits do not stop the superuser, so a root test run saves as "nobody".
        {"directory not writable",
         [](const fs::path& dir) {
             if (chmod(dir.c_str(), 0555) != 0) return false;
             if (geteuid() != 0) return true;
             // The order matters: once setuid has given up root, the process may no longer change
             // its groups. The chmod comes earlier still, while the process owns the directory or
             // is root.
             return setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
         },
         kNotCreated},
        // A file-size limit fails the writes the way a full disk does, for any user.
        {"disk full",
         [](const fs::path&) {
             // By default this signal ends the process. When it is ignored, a write beyond the
             // limit returns an error instead, which the save can report.
             std::signal(SIGXFSZ, SIG_IGN);
             // 16 bytes is less than any configuration needs, so the save fails while writing and
             // not while creating the file. The limit ends with the child.
             const rlimit limit{16, 16};
             return setrlimit(RLIMIT_FSIZE, &limit) == 0;
         },
         kNotWritten},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const fs::path target = dir.location() / "rocket.tvr";
        write_file(target, kPreviousFile);
        const int result =
            save_in_child([&] { return c.set_up(dir.location()); }, target.string(), c.message);
        EXPECT_EQ(result, kFailedAsExpected);
        // The child's chmod acts on the file system and outlives it, so the parent gives the
        // directory its write permission back; without it the contents could not be removed.
        chmod(dir.location().c_str(), 0755);
        EXPECT_EQ(read_file(target.string()), kPreviousFile);
        // The failed save must not leave a partly written file next to the target either.
        EXPECT_EQ(entries(dir.location()), std::vector<std::string>{"rocket.tvr"});
    }
}

TEST(ConfigSave, UnwritableTargetsAreReported) {
    ScratchDir dir;
    const fs::path plain = dir.location() / "plain";
    write_file(plain, kPreviousFile);
    fs::create_directory(dir.location() / "folder");
    struct Case {
        std::string path;
        const char* message;
    };
    std::vector<Case> cases = {
        {(plain / "rocket.tvr").string(), kNotCreated},       // the "directory" is a file
        {(dir.location() / "folder").string(), kNotCreated},  // the target is a directory
        {(dir.location() / "missing" / "rocket.tvr").string(), kNotCreated},
    };
    // A device that is always full: written in place, never replaced.
    if (fs::exists("/dev/full")) cases.push_back({"/dev/full", kNotWritten});
    auto state = new_state();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        RecordingNotifier notifier;
        EXPECT_FALSE(save_rocket_config(c.path, state->document.rocket, state->document.korvalin,
                                        state->document.recovery, state->catalogues.motors,
                                        notifier));
        EXPECT_EQ(notifier.texts(), std::vector<std::string>{c.message});
    }
    EXPECT_EQ(read_file(plain.string()), kPreviousFile);
    if (fs::exists("/dev/full")) {
        // Putting a new file in the device's place would turn this path into a regular file, so
        // the type is checked as well as the message.
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
}

TEST(ConfigSave, RocketsThatWouldNotReadBackAreNotWritten) {
    struct Case {
        const char* what;
        std::function<void(ProgramState&)> change;
    };
    // Each case makes one change to a fresh default rocket, which is itself saved without
    // complaint in the first test.
    const std::vector<Case> cases = {
        {"empty name", [](ProgramState& s) { s.document.rocket.name.clear(); }},
        {"name of two lines", [](ProgramState& s) { s.document.rocket.name = "one\ntwo"; }},
        {"name over 127 characters",
         [](ProgramState& s) { s.document.rocket.name.assign(128, 'x'); }},
        {"no stages", [](ProgramState& s) { s.document.rocket.stage_count = 0; }},
        {"four stages", [](ProgramState& s) { s.document.rocket.stage_count = 4; }},
        {"unknown core motor", [](ProgramState& s) { s.document.rocket.stages[0].core_motor = 3; }},
        {"unknown group motor",
         [](ProgramState& s) {
             // The slot has to be in use for its motor to matter: the stage is complex and the
             // count is not 0. The check after the loop puts the same bad motor into a simple
             // stage and expects no problem.
             s.document.rocket.stages[0].complex = 1;
             s.document.rocket.stages[0].group_count[2] = 1;
             s.document.rocket.stages[0].group_motor[2] = -1;
         }},
        {"long drag profile name",
         [](ProgramState& s) { s.document.korvalin.drag_profile_file[0].assign(128, 'p'); }},
        // Its 300 digits would make a line the reader cuts, so it would read back as 1e252.
        {"diameter of 1e300 inches",
         [](ProgramState& s) { s.document.rocket.stages[0].diameter = 1e300; }},
        {"group delay of -1e250 s",
         [](ProgramState& s) {
             s.document.rocket.stages[0].complex = 1;
             s.document.rocket.stages[0].group_count[0] = 1;
             s.document.rocket.stages[0].group_delay[0] = -1e250;
         }},
    };
    ScratchDir dir;
    const fs::path target = dir.location() / "rocket.tvr";
    write_file(target, kPreviousFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto state = new_state();
        c.change(*state);
        // Asked directly first, so that the refusal is known to come from the rocket and not from
        // the target path.
        EXPECT_FALSE(rocket_config_problem(state->document.rocket, state->document.korvalin,
                                           state->document.recovery, state->catalogues.motors)
                         .empty());
        RecordingNotifier notifier;
        EXPECT_FALSE(save_rocket_config(target.string(), state->document.rocket,
                                        state->document.korvalin, state->document.recovery,
                                        state->catalogues.motors, notifier));
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].caption, "Oops!");
        // The refusal must come before the target is touched. All cases share this one file, so
        // damage done by one would show here.
        EXPECT_EQ(read_file(target.string()), kPreviousFile);
    }
    // Unused group slots of a simple stage are never written, whatever they hold.
    auto state = new_state();
    state->document.rocket.stages[0].group_count[2] = 1;
    state->document.rocket.stages[0].group_motor[2] = -1;
    EXPECT_EQ(rocket_config_problem(state->document.rocket, state->document.korvalin,
                                    state->document.recovery, state->catalogues.motors),
              "");
}

}  // namespace
}  // namespace altiq
