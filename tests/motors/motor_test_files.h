// Helpers for the motor reader tests: fixture paths and throw-away files written from a string.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace altiq::testing_files {

inline std::string fixture(const std::string& name) {
    return std::string(ALTIQ_FIXTURES_DIR) + "/motors/" + name;
}

// Writes `content` byte for byte to a file in the test temporary directory, named after the
// running test so that tests never share a file.
inline std::string write_temp_file(const std::string& content, const std::string& suffix = "") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name() + suffix;
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    std::string path = ::testing::TempDir() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr) << path;
    if (file != nullptr) {
        std::fwrite(content.data(), 1, content.size(), file);
        std::fclose(file);
    }
    return path;
}

// The files of `dir` whose extension is `extension` (".eng"), in name order.
inline std::vector<std::filesystem::path> files_with_extension(const std::filesystem::path& dir,
                                                               const std::string& extension) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == extension) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace altiq::testing_files
