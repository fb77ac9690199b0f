// Every public XML motor file of the shared data folder through the XML reader, and motors that
// folder holds in both formats read alike from either.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/message_log.h"
#include "common/notifier.h"
#include "motors/motor_catalogue.h"
#include "motors/motor_file.h"
#include "motors/motor_invariants.h"
#include "motors/motor_test_files.h"
#include "motors/vendor_table.h"

namespace altiq {
namespace {

namespace fs = std::filesystem;

const fs::path kShared = fs::path(ALTIQ_SHARED_DATA_DIR);
const fs::path kRseDir = kShared / "motors-rse";

// Files whose tables stop at a non-zero thrust: refused as a catalogue text file would be, read
// by the import's repairing reading.
const std::map<std::string, std::string> kKnownFaults = {
    {"A8_5f4294d20002e900000007f2.rse",
     "(engine 1 (Southern_Cross_Rocketry A8): thrust-time data table incomplete)"},
    {"K1750_5f4294d20002e90000000443.rse",
     "(engine 1 (KOS K1750R): thrust-time data table incomplete)"},
};

TEST(RealRseFiles, EachLoads) {
    if (!fs::is_directory(kRseDir)) {
        GTEST_SKIP() << "no shared XML motor data at " << kRseDir << "; real files not checked";
    }
    const std::vector<fs::path> files = testing_files::files_with_extension(kRseDir, ".rse");
    ASSERT_FALSE(files.empty());
    const VendorTable vendors;
    int loaded = 0;
    int repaired = 0;
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        SCOPED_TRACE(name);
        MotorTable table;
        RecordingNotifier notifier;
        MessageLog log;
        log.open_in_memory();
        std::string title;
        const bool ok = load_motor_file(table, vendors, file.string(), notifier, log, title);
        const auto known = kKnownFaults.find(name);
        if (known == kKnownFaults.end()) {
            ASSERT_TRUE(ok) << (notifier.messages.empty() ? "" : notifier.messages[0].text);
            testing_files::expect_file_table_invariants(table, name);
            EXPECT_NE(motor_mass_curve(table, 0), nullptr);
            ++loaded;
            continue;
        }
        EXPECT_FALSE(ok);
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].text,
                  "Problem with file <" + file.string() + ">... " + known->second);
        MotorFileRead read = read_motor_file(file.string(), vendors, log, MotorReadOptions{true});
        ASSERT_TRUE(read.ok()) << read.reason;
        ASSERT_EQ(read.repairs.size(), 1u);
        EXPECT_EQ(read.repairs[0].size(), 1u);
        ASSERT_TRUE(install_motor_read(table, std::move(read)));
        testing_files::expect_file_table_invariants(table, name);
        ++repaired;
    }
    std::printf("[ real files ] %zu XML files: %d load, %d load once repaired\n", files.size(),
                loaded, repaired);
    EXPECT_EQ(repaired, static_cast<int>(kKnownFaults.size()));
}

// Motors the folders hold in both formats with the same numbers (maker, designation, delays,
// dimensions, masses and points), found by maker and designation.
struct SameMotor {
    const char* rse;
    const char* eng;
};
const SameMotor kSameMotors[] = {
    {"12A2_5f4294d20002e9000000034c.rse", "12A2_5f4294d20002e9000000048c.eng"},
    {"A8_5f4294d20002e90000000368.rse", "A8_5f4294d20002e900000004e3.eng"},
    {"C6_5f8b0656d5fa3b000447e82f.rse", "Klima_C6.eng"},
    {"E31_5f4294d20002e9000000079b.rse", "E31_5f4294d20002e900000007d3.eng"},
    {"F29_5f4294d20002e900000006a5.rse", "F29_5f4294d20002e900000006a4.eng"},
    {"G107_5f4294d20002e9000000072e.rse", "G107_5f4294d20002e9000000072f.eng"},
    {"K454_5f4294d20002e9000000060f.rse", "K454_5f4294d20002e9000000063d.eng"},
    {"L640_5f4294d20002e90000000653.rse", "L640_5f4294d20002e90000000652.eng"},
    {"L1390_5f9249161bca5800041717d2.rse", "L1390_5f4294d20002e90000000565.eng"},
    {"N3800_5f4294d20002e900000006a2.rse", "N3800_5f4294d20002e90000000851.eng"},
};

MotorTable loaded_table(const fs::path& path, const VendorTable& vendors) {
    MotorTable table;
    RecordingNotifier notifier;
    MessageLog log;
    std::string title;
    EXPECT_TRUE(load_motor_file(table, vendors, path.string(), notifier, log, title))
        << (notifier.messages.empty() ? "" : notifier.messages[0].text);
    return table;
}

TEST(RealRseFiles, AMotorInBothFormatsGivesTheSameFigures) {
    if (!fs::is_directory(kRseDir) || !fs::is_directory(kShared / "motors")) {
        GTEST_SKIP() << "no shared motor data at " << kShared << "; formats not compared";
    }
    const VendorTable vendors;
    for (const SameMotor& pair : kSameMotors) {
        SCOPED_TRACE(pair.rse);
        const MotorTable xml = loaded_table(kRseDir / pair.rse, vendors);
        const MotorTable text = loaded_table(kShared / "motors" / pair.eng, vendors);
        ASSERT_EQ(motor_count(xml), 1);
        ASSERT_EQ(motor_count(text), 1);
        const Motor& a = xml.motors[0];
        const Motor& b = text.motors[0];
        EXPECT_EQ(a.manufacturer, b.manufacturer);
        EXPECT_EQ(a.designation, b.designation);
        EXPECT_EQ(a.diameter_mm, b.diameter_mm);
        EXPECT_EQ(a.length_mm, b.length_mm);
        EXPECT_EQ(a.delay_count, b.delay_count);
        EXPECT_EQ(a.delays, b.delays);
        EXPECT_NEAR(a.propellant_weight, b.propellant_weight, 1e-12);
        EXPECT_NEAR(a.loaded_weight, b.loaded_weight, 1e-12);
        ASSERT_EQ(a.point_count, b.point_count);
        for (int k = 0; k < a.point_count; ++k) {
            EXPECT_EQ(xml.point_times[k], text.point_times[k]) << "point " << k;
            EXPECT_EQ(xml.point_thrusts[k], text.point_thrusts[k]) << "point " << k;
        }
        EXPECT_EQ(a.burn_time, b.burn_time);
        EXPECT_EQ(a.total_impulse, b.total_impulse);
        EXPECT_EQ(a.peak_thrust, b.peak_thrust);
        EXPECT_EQ(a.average_thrust, b.average_thrust);
    }
}

}  // namespace
}  // namespace altiq
