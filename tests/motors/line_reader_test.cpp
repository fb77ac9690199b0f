#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "motors/motor_file.h"
#include "motors/motor_test_files.h"

namespace altiq {
namespace {

using testing_files::fixture;
using testing_files::write_temp_file;

struct ReadResult {
    int length;
    std::string line;
    bool operator==(const ReadResult&) const = default;
};

// Every read_line result until the end of the file (an empty line reads as length 0 too, so a
// few reads past it show what follows).
std::vector<ReadResult> read_all(const std::string& path, int reads) {
    std::vector<ReadResult> out;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr) << path;
    if (file == nullptr) return out;
    LineReader reader;
    reader.file = file;
    std::string line;
    for (int i = 0; i < reads; ++i) {
        int length = read_line(reader, line);
        out.push_back({length, line});
    }
    std::fclose(file);
    return out;
}

TEST(LineReader, CarriageReturnBeforeLineFeedEndsTheLineAndAnyOtherIsABlank) {
    // A CR LF pair is a line end like a lone LF, so a CR LF empty line reads as an empty line.
    EXPECT_EQ(read_all(fixture("line_reader_crlf.txt"), 5),
              (std::vector<ReadResult>{
                  {5, "first"}, {0, ""}, {5, "third"}, {18, "no final line feed"}, {0, ""}}));
    EXPECT_EQ(read_all(fixture("line_reader_lone_cr.txt"), 2),
              (std::vector<ReadResult>{{4, "a b "}, {0, ""}}));
    // A line of the longest length keeps all of it, whichever line end follows.
    const std::string longest(kLineReaderMaxLength, 'x');
    for (const char* end : {"\n", "\r\n"}) {
        EXPECT_EQ(read_all(write_temp_file(longest + end + "next" + end), 3),
                  (std::vector<ReadResult>{
                      {static_cast<int>(longest.size()), longest}, {4, "next"}, {0, ""}}))
            << (end[0] == '\r' ? "CR LF" : "LF");
    }
}

TEST(LineReader, EmptyLineReadsLikeTheEndOfTheFile) {
    EXPECT_EQ(read_all(fixture("line_reader_empty_line.txt"), 4),
              (std::vector<ReadResult>{{5, "first"}, {0, ""}, {5, "third"}, {0, ""}}));
}

TEST(LineReader, LinesAcrossBufferBoundariesComeBackWhole) {
    std::mt19937 random(7);
    std::vector<std::string> lines;
    std::string content;
    for (int i = 0; i < 400; ++i) {
        std::string line(random() % 256, 'a');
        for (char& c : line) c = static_cast<char>('!' + random() % 90);
        if (line.empty()) line = "x";
        content += line + "\n";
        lines.push_back(line);
    }
    auto got = read_all(write_temp_file(content), static_cast<int>(lines.size()) + 1);
    ASSERT_EQ(got.size(), lines.size() + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(got[i], (ReadResult{static_cast<int>(lines[i].size()), lines[i]})) << i;
    }
    EXPECT_EQ(got.back(), (ReadResult{0, ""}));
}

TEST(LineReader, LineLongerThan255CharactersIsCutAndItsRestSkipped) {
    const std::string long_line(700, 'L');
    auto got =
        read_all(write_temp_file("short\n" + long_line + "\nnext\n" + std::string(256, 'M')), 5);
    EXPECT_EQ(got[0], (ReadResult{5, "short"}));
    EXPECT_EQ(got[1], (ReadResult{255, std::string(255, 'L')}));
    EXPECT_EQ(got[2], (ReadResult{4, "next"}));
    EXPECT_EQ(got[3], (ReadResult{255, std::string(255, 'M')}));
    EXPECT_EQ(got[4], (ReadResult{0, ""}));
}

TEST(LineReader, ExactlyFullBufferWithoutLineFeedIsOneLine) {
    auto got = read_all(write_temp_file(std::string(255, 'z')), 2);
    EXPECT_EQ(got[0], (ReadResult{255, std::string(255, 'z')}));
    EXPECT_EQ(got[1], (ReadResult{0, ""}));
}

TEST(LineReader, StopsLikeAtTheEndOnceItsByteLimitIsPassed) {
    // Lines of 10 bytes; the limit falls inside the second buffer load.
    std::string content;
    for (int i = 0; i < 100; ++i) content += "123456789\n";
    std::FILE* file = std::fopen(write_temp_file(content).c_str(), "rb");
    ASSERT_NE(file, nullptr);
    LineReader reader;
    reader.file = file;
    reader.byte_limit = 300;
    std::string line;
    int lines = 0;
    while (read_line(reader, line) > 0) ++lines;
    EXPECT_EQ(lines, 25);  // the first 256 bytes hold 25 whole lines
    EXPECT_TRUE(reader.over_limit);
    EXPECT_EQ(read_line(reader, line), 0);

    // Restarting (as after a rewind) counts afresh, and a limit the file stays within is no limit.
    std::rewind(file);
    restart_line_reader(reader);
    reader.byte_limit = content.size();
    lines = 0;
    while (read_line(reader, line) > 0) ++lines;
    EXPECT_EQ(lines, 100);
    EXPECT_FALSE(reader.over_limit);
    std::fclose(file);
}

}  // namespace
}  // namespace altiq
