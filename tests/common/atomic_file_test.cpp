#include "common/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "support/scratch_dir.h"

namespace altiq {
namespace {

using test::read_file;
using test::ScratchDir;
using test::write_file;

bool put(std::FILE* file, const char* text) {
    return std::fputs(text, file) >= 0;
}

TEST(AtomicFile, ReplacesAFileWhoseNameIsAsLongAsTheSystemAllows) {
    // The temporary name beside it must still fit into a directory entry.
    ScratchDir dir;
    const std::string path = dir.file(std::string(250, 'n'));
    write_file(path, "old");
    const AtomicWriteResult result =
        write_file_atomically(path, [](std::FILE* file) { return put(file, "new"); });
    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(read_file(path), "new");
}

TEST(AtomicFile, APipeIsNeverReplacedAndOneWithoutReaderDoesNotBlock) {
    ScratchDir dir;
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto write = [](std::FILE* file) { return put(file, "x"); };

    EXPECT_EQ(write_file_atomically(fifo, write).status, AtomicWriteStatus::not_regular);
    AtomicWriteOptions in_place;
    in_place.device_or_pipe = DeviceOrPipe::write_in_place;
    EXPECT_EQ(write_file_atomically(fifo, write, in_place).status, AtomicWriteStatus::not_created);
    // A directory is refused even when devices may be written in place.
    EXPECT_EQ(write_file_atomically(dir.path(), write, in_place).status,
              AtomicWriteStatus::not_regular);

    struct stat info {};
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(write_file_atomically("/dev/null", write, in_place).status,
              AtomicWriteStatus::written);
}

}  // namespace
}  // namespace altiq
