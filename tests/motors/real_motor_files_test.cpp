// Every public thrust-curve file of the shared data folder through the motor file reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/message_log.h"
#include "common/notifier.h"
#include "motors/motor_file.h"
#include "motors/motor_invariants.h"
#include "motors/motor_test_files.h"
#include "motors/vendor_table.h"

namespace altiq {
namespace {

namespace fs = std::filesystem;

const fs::path kMotorDir = fs::path(ALTIQ_SHARED_DATA_DIR) / "motors";

// One CSV record; fields may be quoted ("2,4,6").
std::vector<std::string> split_csv(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return fields;
}

// Published total impulse (N·s) by file name.
std::map<std::string, double> published_impulses() {
    std::map<std::string, double> out;
    std::ifstream index(kMotorDir / "INDEX.csv");
    std::string line;
    std::getline(index, line);
    const std::vector<std::string> header = split_csv(line);
    const auto file_column = std::find(header.begin(), header.end(), "file") - header.begin();
    const auto impulse_column =
        std::find(header.begin(), header.end(), "totImpulseNs") - header.begin();
    while (std::getline(index, line)) {
        const std::vector<std::string> fields = split_csv(line);
        const auto needed = static_cast<std::size_t>(std::max(file_column, impulse_column));
        if (fields.size() <= needed || fields[impulse_column].empty()) continue;
        out[fields[file_column]] = std::stod(fields[impulse_column]);
    }
    return out;
}

// Files whose faults were checked by hand, with the reason their message must give.
const std::map<std::string, std::string> kKnownFaults = {
    // the table stops at a non-zero thrust: the file ends inside it
    {"I426_66229b94f873440002ab2f24.eng", "(thrust-time data table incomplete)"},
    {"L2775_66266b86f307ea0002dca9a7.eng", "(thrust-time data table incomplete)"},
    {"D9_6a2911408f797200021ad51d.eng", "(thrust-time data table incomplete)"},
    {"G42_5f7d3f81606b5d00041da14b.eng", "(thrust-time data table incomplete)"},
    // an empty line before the first motor: the file holds no motor (in D24 a CR LF one)
    {"N2717_5f4294d20002e9000000085b.eng", "(motor line input error)"},
    {"D24_61f977866f707500049c8fb3.eng", "(motor line input error)"},
};

TEST(RealMotorFiles, EachLoadsOrFailsWithTheMessageForItsFault) {
    if (!fs::is_directory(kMotorDir)) {
        GTEST_SKIP() << "no shared motor data at " << kMotorDir << "; real files not checked";
    }
    const std::vector<fs::path> files = testing_files::files_with_extension(kMotorDir, ".eng");
    ASSERT_FALSE(files.empty());

    const std::set<std::string> reasons = {
        "(motor line input error)", "(thrust-time data table size exceeded)",
        "(thrust table line input error)", "(thrust-time data table incomplete)"};
    const std::map<std::string, double> published = published_impulses();
    const VendorTable vendors;
    int loaded = 0;
    std::map<std::string, int> failures;
    std::vector<std::string> impulse_off;

    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        SCOPED_TRACE(name);
        MotorTable table;
        RecordingNotifier notifier;
        MessageLog log;
        log.open_in_memory();
        std::string title = "title";
        const bool ok = load_motor_file(table, vendors, file.string(), notifier, log, title);
        const auto known = kKnownFaults.find(name);
        if (ok) {
            ++loaded;
            EXPECT_TRUE(notifier.messages.empty());
            EXPECT_EQ(known, kKnownFaults.end()) << "expected to fail: " << known->second;
            EXPECT_EQ(title, file.string() + "  - Tova XP - Ascentor v3.0");
            testing_files::expect_file_table_invariants(table, name);
            const auto figure = published.find(name);
            if (figure != published.end() && figure->second > 0 && motor_count(table) > 0) {
                const double ratio = table.motors[0].total_impulse / figure->second;
                if (std::fabs(ratio - 1.0) > 0.05) {
                    impulse_off.push_back(
                        name + ": " + std::to_string(table.motors[0].total_impulse) +
                        " N·s computed, " + std::to_string(figure->second) + " published");
                }
            }
            continue;
        }
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].caption, "Oops!");
        const std::string prefix = "Problem with file <" + file.string() + ">... ";
        const std::string& text = notifier.messages[0].text;
        ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
        const std::string reason = text.substr(prefix.size());
        EXPECT_TRUE(reasons.count(reason) == 1) << reason;
        if (known != kKnownFaults.end()) {
            EXPECT_EQ(reason, known->second);
        } else {
            ADD_FAILURE() << "unexpected failure " << reason;
        }
        EXPECT_EQ(table.names, std::vector<std::string>{"ES  A8"});
        EXPECT_EQ(title, "title");
        ++failures[reason];
    }

    std::printf("[ real files ] %zu files: %d load, %zu fail\n", files.size(), loaded,
                files.size() - static_cast<std::size_t>(loaded));
    for (const auto& [reason, count] : failures)
        std::printf("[ real files ]   %d %s\n", count, reason.c_str());
    std::printf(
        "[ real files ] %zu loaded motors more than 5 %% off the published total impulse:\n",
        impulse_off.size());
    for (const std::string& line : impulse_off) std::printf("[ real files ]   %s\n", line.c_str());
}

}  // namespace
}  // namespace altiq
