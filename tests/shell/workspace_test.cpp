#include "shell/workspace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/scratch_dir.h"

namespace altiq {
namespace {

using test::read_file;
using test::ScratchDir;
using test::write_file;

TEST(Workspace, DirectoryFromTheEnvironment) {
    const struct {
        const char* xdg_data_home;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data", "/home/u", "/data/altiq"},
        {nullptr, "/home/u", "/home/u/.local/share/altiq"},
        {"", "/home/u", "/home/u/.local/share/altiq"},
        {"relative/dir", "/home/u", "/home/u/.local/share/altiq"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(workspace_directory(c.xdg_data_home, c.home), c.expected)
            << (c.xdg_data_home ? c.xdg_data_home : "(null)");
    }
}

TEST(Workspace, FirstStartSeedsAndLaterStartsKeepTheUsersFiles) {
    ScratchDir scratch;
    const std::string shipped = scratch.file("share") + "/";
    std::filesystem::create_directories(shipped);
    write_file(shipped + "vendor.dat", "ES Estes Industries\n");
    write_file(shipped + "rocket.dat", "kits\n");
    const std::string workspace = scratch.file("data/altiq");

    const WorkspaceResult first = prepare_workspace(workspace, shipped);
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.seeded.size(), 2u);
    EXPECT_EQ(read_file(workspace + "/vendor.dat"), "ES Estes Industries\n");
    EXPECT_EQ(read_file(workspace + "/rocket.dat"), "kits\n");

    write_file(workspace + "/vendor.dat", "XX My own maker\n");
    std::filesystem::remove(workspace + "/rocket.dat");
    const WorkspaceResult second = prepare_workspace(workspace, shipped);
    ASSERT_TRUE(second.ok) << second.error;
    ASSERT_EQ(second.seeded.size(), 1u);
    EXPECT_EQ(second.seeded[0], workspace + "/rocket.dat");
    EXPECT_EQ(read_file(workspace + "/vendor.dat"), "XX My own maker\n");
}

TEST(Workspace, MissingShippedFilesAreSkippedAndBadDirectoriesReported) {
    ScratchDir scratch;
    const WorkspaceResult nothing_shipped =
        prepare_workspace(scratch.file("ws"), scratch.file("none") + "/");
    EXPECT_TRUE(nothing_shipped.ok);
    EXPECT_TRUE(nothing_shipped.seeded.empty());

    write_file(scratch.file("plain"), "x");
    const WorkspaceResult through_a_file = prepare_workspace(scratch.file("plain/ws"), "/");
    EXPECT_FALSE(through_a_file.ok);
    EXPECT_NE(through_a_file.error.find(scratch.file("plain")), std::string::npos);

    EXPECT_FALSE(prepare_workspace("", "/").ok);
}

TEST(Workspace, ShippedDataBesideTheProgramOrInTheInstalledShareDirectory) {
    ScratchDir scratch;
    const std::string build_bin = scratch.file("build/bin") + "/";
    std::filesystem::create_directories(build_bin);
    write_file(build_bin + "tova.eng", "catalogue");
    EXPECT_EQ(shipped_data_directory(build_bin), build_bin);

    const std::string installed_bin = scratch.file("usr/bin") + "/";
    std::filesystem::create_directories(installed_bin);
    std::filesystem::create_directories(scratch.file("usr/share/altiq"));
    write_file(scratch.file("usr/share/altiq/tova.eng"), "catalogue");
    EXPECT_EQ(shipped_data_directory(installed_bin), installed_bin + "../share/altiq/");

    const std::string bare = scratch.file("bare") + "/";
    EXPECT_EQ(shipped_data_directory(bare), bare);
}

}  // namespace
}  // namespace altiq
