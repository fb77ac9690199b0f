#include "shell/profile_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "support/scratch_dir.h"

namespace altiq {
namespace {

using test::read_file;
using test::ScratchDir;
using test::write_file;

TEST(ProfileRead, MatchesSectionsAndKeysWithoutRegardToCase) {
    const ProfileFile profile = parse_profile(
        "top=ignored\n[General]\n  Calc_Engine =  Korvalin  \nempty=\nquoted=\" spaced \"\n"
        "single='x'\nhalf=\"open\n[general]\ncalc_engine=second section never read\n");
    EXPECT_EQ(profile_read_text(profile, "GENERAL", "CALC_ENGINE", "TOVA", 80), "Korvalin");
    EXPECT_EQ(profile_read_text(profile, "general", "empty", "default", 80), "");
    EXPECT_EQ(profile_read_text(profile, "general", "quoted", "", 80), " spaced ");
    EXPECT_EQ(profile_read_text(profile, "general", "single", "", 80), "x");
    EXPECT_EQ(profile_read_text(profile, "general", "half", "", 80), "\"open");
    EXPECT_EQ(profile_read_text(profile, "general", "missing", "default  ", 80), "default");
    EXPECT_EQ(profile_read_text(profile, "other", "top", "none", 80), "none");
    // Values are cut to the reader's buffer, terminator included.
    EXPECT_EQ(profile_read_text(profile, "general", "calc_engine", "", 4), "Kor");
}

TEST(ProfileRead, IntegerTakesTheLeadingNumber) {
    const ProfileFile profile =
        parse_profile("[n]\na=12abc\nb=abc\nc= -5\nd=+7\ne=\nf=2147483648\ng=\"42\"\n");
    const struct {
        const char* key;
        int expected;
    } cases[] = {{"a", 12}, {"b", 0},       {"c", -5}, {"d", 7}, {"e", 99}, {"f", -2147483647 - 1},
                 {"g", 42}, {"missing", 99}};
    for (const auto& c : cases) {
        EXPECT_EQ(profile_read_int(profile, "n", c.key, 99), c.expected) << c.key;
    }
}

TEST(ProfileWrite, KeepsOtherContentAndTheFileSpellingOfNames) {
    ProfileFile profile = parse_profile(
        "; hand-written\n[General]\nCalc_Engine = TOVA\n; a note\ncolour=blue\n\n"
        "[recent]\nfile1=a.tvr\n");
    EXPECT_TRUE(profile_write_text(profile, "GENERAL", "calc_engine", "Korvalin"));
    EXPECT_TRUE(profile_write_text(profile, "general", "update", "slower"));
    EXPECT_TRUE(profile_write_text(profile, "tracking", "baseline", "12.50"));
    EXPECT_TRUE(profile_write_text(profile, "Recent", "file2", " padded "));
    EXPECT_EQ(profile_text(profile),
              "; hand-written\n[General]\nCalc_Engine=Korvalin\n; a note\ncolour=blue\n"
              "update=slower\n\n[recent]\nfile1=a.tvr\nfile2=\" padded \"\n\n[tracking]\n"
              "baseline=12.50\n");
    EXPECT_EQ(profile_read_text(profile, "recent", "file2", "", 80), " padded ");
}

TEST(ProfileWrite, RefusesTextThatWouldBreakTheFormat) {
    ProfileFile profile = parse_profile("[paths]\nengine=tova.eng\n");
    const std::string before = profile_text(profile);
    EXPECT_FALSE(profile_write_text(profile, "paths", "engine", "a\n[general]\nx=1"));
    EXPECT_FALSE(profile_write_text(profile, "paths", "engine", "a\rb"));
    EXPECT_FALSE(profile_write_text(profile, "paths", "en=gine", "x"));
    EXPECT_FALSE(profile_write_text(profile, "pa]ths", "engine", "x"));
    EXPECT_FALSE(profile_write_text(profile, "", "engine", "x"));
    EXPECT_EQ(profile_text(profile), before);
}

TEST(ProfileText, KeepsCarriageReturnLineEndsAndReadsPastAByteOrderMark) {
    ProfileFile profile = parse_profile("\xEF\xBB\xBF[general]\r\nupdate=slowest\r\n");
    EXPECT_EQ(profile_read_text(profile, "general", "update", "", 80), "slowest");
    profile_write_text(profile, "general", "fullscreen", "0");
    EXPECT_EQ(profile_text(profile), "\xEF\xBB\xBF[general]\r\nupdate=slowest\r\nfullscreen=0\r\n");
}

TEST(ProfileLoad, ReportsFilesItWillNotRead) {
    ScratchDir dir;
    ProfileFile profile;
    EXPECT_EQ(load_profile_file(dir.file("none.ini"), profile).status, ProfileLoadStatus::missing);
    EXPECT_EQ(load_profile_file(dir.file("none/deeper.ini"), profile).status,
              ProfileLoadStatus::missing);

    write_file(dir.file("huge.ini"), "[a]\n" + std::string(kProfileMaxBytes, 'x'));
    const ProfileLoadResult huge = load_profile_file(dir.file("huge.ini"), profile);
    EXPECT_EQ(huge.status, ProfileLoadStatus::too_large);
    EXPECT_FALSE(huge.message.empty());

    write_file(dir.file("lines.ini"), std::string(kProfileMaxLines + 1, '\n'));
    EXPECT_EQ(load_profile_file(dir.file("lines.ini"), profile).status,
              ProfileLoadStatus::too_large);
    write_file(dir.file("binary.ini"), std::string("[a]\nk=v\0\x01\xff", 10));
    EXPECT_EQ(load_profile_file(dir.file("binary.ini"), profile).status,
              ProfileLoadStatus::not_text);
    EXPECT_TRUE(profile.lines.empty());

    // A FIFO with no writer must neither block nor be taken for a file.
    ASSERT_EQ(::mkfifo(dir.file("fifo.ini").c_str(), 0600), 0);
    EXPECT_EQ(load_profile_file(dir.file("fifo.ini"), profile).status,
              ProfileLoadStatus::not_a_file);
    EXPECT_EQ(load_profile_file(dir.path(), profile).status, ProfileLoadStatus::not_a_file);
    EXPECT_EQ(load_profile_file("/dev/zero", profile).status, ProfileLoadStatus::not_a_file);
}

TEST(ProfileSave, CreatesDirectoriesKeepsPermissionsAndFollowsLinks) {
    ScratchDir dir;
    const std::string nested = dir.file("config/altiq/altiq.ini");
    std::string error;
    ASSERT_TRUE(save_profile_file(parse_profile("[a]\nk=1\n"), nested, error)) << error;
    EXPECT_EQ(read_file(nested), "[a]\nk=1\n");

    ASSERT_EQ(::chmod(nested.c_str(), 0640), 0);
    ASSERT_EQ(::symlink(nested.c_str(), dir.file("link.ini").c_str()), 0);
    ASSERT_TRUE(save_profile_file(parse_profile("[a]\nk=2\n"), dir.file("link.ini"), error))
        << error;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.ini")));
    EXPECT_EQ(read_file(nested), "[a]\nk=2\n");
    struct stat info {};
    ASSERT_EQ(::stat(nested.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // Nothing but the file itself is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("config/altiq")),
                            std::filesystem::directory_iterator()),
              1);
}

// Saves `text` over `path`, expecting a reported failure and the old content unchanged.
void expect_failed_save_keeps(const std::string& path, const std::string& old_text) {
    std::string error;
    EXPECT_FALSE(save_profile_file(parse_profile("[general]\nupdate=slowest\n"), path, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(read_file(path), old_text);
}

size_t entries_in(const std::string& dir) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                             std::filesystem::directory_iterator()));
}

TEST(ProfileSave, FullDiskReportsFailureAndKeepsTheOldFile) {
    ScratchDir dir;
    const std::string path = dir.file("altiq.ini");
    const std::string old_text = "[general]\nupdate=slower\n";
    write_file(path, old_text);
    // A file-size limit makes the temporary file's write fail as a full disk would, also for
    // root; the signal it raises is ignored so that write() reports the error instead.
    ProfileFile big = parse_profile("[general]\nupdate=slowest\n" + std::string(4096, ';') + "\n");
    rlimit old_limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit;
    small.rlim_cur = 512;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool saved = save_profile_file(big, path, error);
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(saved);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(read_file(path), old_text);
    EXPECT_EQ(entries_in(dir.path()), 1u) << "the temporary file was left behind";
}

TEST(ProfileSave, UnwritableDirectoryReportsFailureAndKeepsTheOldFile) {
    if (::geteuid() == 0) {
        // Permission bits do not stop root; no one may create files in /proc, though.
        std::string error;
        EXPECT_FALSE(save_profile_file(parse_profile("[a]\nk=1\n"), "/proc/self/altiq.ini", error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(std::filesystem::exists("/proc/self/altiq.ini"));
        return;
    }
    ScratchDir dir;
    const std::string locked = dir.file("locked");
    std::filesystem::create_directory(locked);
    const std::string old_text = "[general]\nupdate=slower\n";
    write_file(locked + "/altiq.ini", old_text);
    ASSERT_EQ(::chmod(locked.c_str(), 0500), 0);
    expect_failed_save_keeps(locked + "/altiq.ini", old_text);
    EXPECT_EQ(entries_in(locked), 1u);
    ::chmod(locked.c_str(), 0700);
}

TEST(ProfileSave, RefusesTargetsThatAreNotPlainFiles) {
    ScratchDir dir;
    std::string error;
    // A directory in place of the file, and a regular file in place of a directory.
    std::filesystem::create_directories(dir.file("altiq.ini/inside"));
    EXPECT_FALSE(save_profile_file(parse_profile("[a]\n"), dir.file("altiq.ini"), error));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("altiq.ini/inside")));
    write_file(dir.file("plain"), "keep");
    EXPECT_FALSE(save_profile_file(parse_profile("[a]\n"), dir.file("plain/altiq.ini"), error));
    EXPECT_EQ(read_file(dir.file("plain")), "keep");
    // A FIFO or a device is never replaced by a file.
    ASSERT_EQ(::mkfifo(dir.file("fifo.ini").c_str(), 0600), 0);
    EXPECT_FALSE(save_profile_file(parse_profile("[a]\n"), dir.file("fifo.ini"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(entries_in(dir.path()), 3u);
    if (::geteuid() != 0) {
        EXPECT_FALSE(save_profile_file(parse_profile("[a]\n"), "/dev/full", error));
        struct stat info {};
        ASSERT_EQ(::stat("/dev/full", &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode));
    }
}

TEST(SettingsLocation, FollowsTheEnvironment) {
    const struct {
        const char* altiq_ini;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/etc/my.ini", "/xdg", "/home/u", "/etc/my.ini"},
        {"relative.ini", nullptr, "/home/u", "relative.ini"},
        {"", "/xdg/", "/home/u", "/xdg/altiq/altiq.ini"},
        {nullptr, "not/absolute", "/home/u", "/home/u/.config/altiq/altiq.ini"},
        {nullptr, "", "/home/u/", "/home/u/.config/altiq/altiq.ini"},
        {nullptr, nullptr, nullptr, "altiq.ini"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settings_file_location(c.altiq_ini, c.xdg, c.home), c.expected) << c.expected;
    }
}

}  // namespace
}  // namespace altiq
