#include "motors/motor_file.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "common/message_log.h"
#include "common/notifier.h"
#include "common/text_format.h"
#include "motors/motor_invariants.h"
#include "motors/motor_test_files.h"
#include "motors/vendor_table.h"

namespace altiq {
namespace {

using testing_files::expect_file_table_invariants;
using testing_files::fixture;
using testing_files::write_temp_file;

constexpr const char* kUntouchedTitle = " - Tova XP - Ascentor v3.0";

struct Load {
    MotorTable table;
    VendorTable vendors;
    RecordingNotifier notifier;
    MessageLog log;
    std::string title = kUntouchedTitle;
    bool ok = false;

    explicit Load(const std::string& path, VendorTable vendor_table = {})
        : vendors(std::move(vendor_table)) {
        log.open_in_memory();
        ok = load_motor_file(table, vendors, path, notifier, log, title);
    }
};

struct Point {
    float t;
    float thrust;
    bool operator==(const Point&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << "(" << p.t << ", " << p.thrust << ")";
}

std::vector<Point> points_of(const MotorTable& table, int motor) {
    const Motor& m = table.motors[motor];
    std::vector<Point> out;
    for (int k = 0; k < m.point_count; ++k) {
        out.push_back(
            {table.point_times[m.first_point + k], table.point_thrusts[m.first_point + k]});
    }
    return out;
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void expect_builtin_only(const Load& load) {
    ASSERT_EQ(motor_count(load.table), 1);
    EXPECT_EQ(load.table.names[0], "ES  A8");
    EXPECT_EQ(load.table.points_used, 10);
    EXPECT_EQ(load.table.motors[0].total_impulse, 2.3);
    EXPECT_EQ(load.title, kUntouchedTitle);
    EXPECT_FALSE(load.ok);
}

TEST(MotorFile, ReadsTheDocumentedExample) {
    const std::string path = fixture("documented_example.eng");
    Load load(path);
    ASSERT_TRUE(load.ok);
    EXPECT_TRUE(load.notifier.messages.empty());
    EXPECT_EQ(load.title, path + "  - Tova XP - Ascentor v3.0");
    expect_file_table_invariants(load.table, path);
    ASSERT_EQ(motor_count(load.table), 1);
    EXPECT_EQ(points_of(load.table, 0),
              (std::vector<Point>{{0, 0}, {0.15f, 8.3f}, {0.2f, 9.7f}, {0.45f, 0}}));
    const Motor& m = load.table.motors[0];
    EXPECT_EQ(m.designation, "A8");
    EXPECT_EQ(m.manufacturer, "ES");
    EXPECT_EQ(m.diameter_mm, 18);
    EXPECT_EQ(m.length_mm, 70);
    EXPECT_EQ(m.propellant_weight, 0.0033);
    EXPECT_EQ(m.loaded_weight, 0.0162);
    EXPECT_EQ(m.delay_count, 3);
    EXPECT_EQ(m.delays, (std::array<int, kMaxDelays>{0, 3, 5, -1, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(m.burn_time, static_cast<double>(0.45f));
    EXPECT_DOUBLE_EQ(m.peak_thrust, static_cast<double>(9.7f));
    // 0.15 × 8.3 / 2 + 0.05 × 18 / 2 + 0.25 × 9.7 / 2, summed in single precision.
    EXPECT_NEAR(m.total_impulse, 2.285, 1e-5);
    EXPECT_EQ(static_cast<double>(static_cast<float>(m.total_impulse)), m.total_impulse);
    EXPECT_NEAR(m.average_thrust, 2.285 / 0.45, 1e-5);
    EXPECT_EQ(m.has_extra, 0);
    EXPECT_EQ(load.table.names[0], "ES  A8");
    EXPECT_EQ(load.log.memory(), "");
}

struct FailureCase {
    const char* file;
    const char* reason;
};

// A file whose lines end in CR LF (after a trip through another system) loads exactly as the
// same file with LF line ends: the same motors, points, messages and log.
TEST(MotorFile, CarriageReturnLineFeedFileLoadsAsItsLineFeedTwin) {
    for (const char* name : {"crlf_blank_between_motors.eng", "crlf_ends_with_empty_line.eng",
                             "crlf_blank_in_table.eng", "documented_example.eng"}) {
        SCOPED_TRACE(name);
        std::string lf = file_text(fixture(name));
        std::erase(lf, '\r');
        std::string crlf;
        for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        const std::string lf_path = write_temp_file(lf, ".lf");
        const std::string crlf_path = write_temp_file(crlf, ".crlf");
        const Load from_lf(lf_path);
        const Load from_crlf(crlf_path);
        EXPECT_EQ(from_crlf.ok, from_lf.ok);
        ASSERT_EQ(motor_count(from_crlf.table), motor_count(from_lf.table));
        for (int i = 0; i < motor_count(from_lf.table); ++i) {
            EXPECT_EQ(from_crlf.table.names[i], from_lf.table.names[i]);
            EXPECT_EQ(from_crlf.table.motors[i].designation, from_lf.table.motors[i].designation);
            EXPECT_EQ(points_of(from_crlf.table, i), points_of(from_lf.table, i));
        }
        ASSERT_EQ(from_crlf.notifier.messages.size(), from_lf.notifier.messages.size());
        EXPECT_EQ(from_crlf.log.memory(), from_lf.log.memory());
    }
}

TEST(MotorFile, EveryFaultFallsBackToTheBuiltinMotorWithItsMessage) {
    const FailureCase cases[] = {
        {"header_six_fields.eng", "(motor line input error)"},
        {"thrust_line_one_number.eng", "(thrust table line input error)"},
        {"table_without_zero.eng", "(thrust-time data table incomplete)"},
        {"empty_line_in_table.eng", "(thrust-time data table incomplete)"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = fixture(c.file);
        Load load(path);
        expect_builtin_only(load);
        ASSERT_EQ(load.notifier.messages.size(), 1u);
        const auto& message = load.notifier.messages[0];
        EXPECT_EQ(message.kind, RecordingNotifier::Message::Kind::warning);
        EXPECT_EQ(message.caption, "Oops!");
        EXPECT_EQ(message.text, "Problem with file <" + path + ">... " + c.reason);
    }
}

TEST(MotorFile, MissingFileSaysNotFoundAndKeepsTheTitle) {
    const std::string path = ::testing::TempDir() + "no_such_motors.eng";
    Load load(path);
    expect_builtin_only(load);
    ASSERT_EQ(load.notifier.messages.size(), 1u);
    EXPECT_EQ(load.notifier.messages[0].caption, "Oops!");
    EXPECT_EQ(load.notifier.messages[0].text, "Motor file <" + path + "> not found...");
}

TEST(MotorFile, FileWithoutAnyMotorFailsLikeABadMotorLine) {
    for (const std::string content :
         {"", "; only a comment\n", "\nA8 18 70 3 0.1 0.2 ES\n0.1 1\n0.2 0\n"}) {
        const std::string path = write_temp_file(content, std::to_string(content.size()));
        Load load(path);
        expect_builtin_only(load);
        EXPECT_EQ(load.notifier.texts(), std::vector<std::string>{"Problem with file <" + path +
                                                                  ">... (motor line input error)"});
    }
}

// One motor of `points` stored points: (0, 0) and then a point every millisecond, the last with
// zero thrust.
std::string motor_with_points(const std::string& designation, int points) {
    std::string text = designation + " 29 100 5 0.05 0.1 AT\n";
    for (int i = 1; i < points; ++i) {
        text += format("%.3f %d\n", i * 0.001, i + 1 < points ? 10 : 0);
    }
    return text;
}

TEST(MotorFile, PointArraysHold16384PointsAndNoMore) {
    Load full(
        write_temp_file(motor_with_points("F1", 10000) + motor_with_points("F2", 6384), "_full"));
    ASSERT_TRUE(full.ok);
    EXPECT_EQ(full.table.points_used, kPointCapacity);
    expect_file_table_invariants(full.table, "full");

    const char* reason = "(thrust-time data table size exceeded)";
    // One thrust line more, and a second motor whose (0, 0) point would leave no room for its
    // first line.
    const std::string too_many[] = {motor_with_points("F1", 10000) + motor_with_points("F2", 6385),
                                    motor_with_points("F1", 16383) + motor_with_points("F2", 2)};
    for (const std::string& content : too_many) {
        const std::string path = write_temp_file(content, std::to_string(&content - too_many));
        Load load(path);
        expect_builtin_only(load);
        EXPECT_EQ(load.notifier.texts(),
                  std::vector<std::string>{"Problem with file <" + path + ">... " + reason});
    }
}

TEST(MotorFile, EmptyLineAfterTheFirstMotorEndsTheCatalogueQuietly) {
    Load load(fixture("lf_empty_line_after_first.eng"));
    ASSERT_TRUE(load.ok);
    EXPECT_TRUE(load.notifier.messages.empty());
    ASSERT_EQ(motor_count(load.table), 1);
    EXPECT_EQ(load.table.motors[0].designation, "A8");
}

// Whatever the file's first point, the curve starts at ignition with zero thrust; a curve that
// never leaves ignition burns nothing and averages to zero.
TEST(MotorFile, CurveAlwaysStartsAtIgnitionWithZeroThrust) {
    struct CurveCase {
        const char* points;  // the lines after the motor's heading
        std::vector<Point> curve;
        float burn_time;        // s, the last point's time
        double total_impulse;   // N·s, the trapezoids under the curve
        double average_thrust;  // N
    };
    const CurveCase cases[] = {
        {"0 5.0\n0.1 5\n0.2 0\n", {{0, 0}, {0.1f, 5}, {0.2f, 0}}, 0.2f, 0.5, 2.5},
        {"0.05 0\n", {{0, 0}, {0.05f, 0}}, 0.05f, 0, 0},
        {"0 4\n0.00005 0\n", {{0, 0}}, 0.00005f, 0, 0},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.points);
        Load load(write_temp_file(std::string("T 18 70 3 0.01 0.02 ES\n") + c.points,
                                  std::to_string(&c - cases)));
        ASSERT_TRUE(load.ok);
        EXPECT_EQ(points_of(load.table, 0), c.curve);
        const Motor& m = load.table.motors[0];
        EXPECT_DOUBLE_EQ(m.burn_time, static_cast<double>(c.burn_time));
        EXPECT_DOUBLE_EQ(m.total_impulse, c.total_impulse);
        EXPECT_DOUBLE_EQ(m.average_thrust, c.average_thrust);
    }
}

TEST(MotorFile, ReadsDelayLists) {
    struct DelayCase {
        const char* text;
        std::array<int, kMaxDelays> delays;
        int count;
        bool plugged;
    };
    const DelayCase cases[] = {
        {"P", {0, -1}, 1, true},
        {"Plugged", {0, -1}, 1, true},
        {"3-5-7", {3, 5, 7, -1}, 3, false},
        {"14-11-9-7-5", {14, 11, 9, 7, 5, -1}, 5, false},
        {"5,8,11", {5, -1}, 1, false},
        {"1-2-3-4-5-6-7-8", {1, 2, 3, 4, 5, 6, 7, 8}, 8, false},
        {"1-2-3-4-5-6-7-8-", {1, 2, 3, 4, 5, 6, 7, 8}, 0, false},
        // A ninth entry is past the list even when it repeats a delay or is the empty tail (0).
        {"0-3-5-7-9-11-13-15-", {0, 3, 5, 7, 9, 11, 13, 15}, 0, false},
        {"1-2-3-4-5-6-7-8-3", {1, 2, 3, 4, 5, 6, 7, 8}, 0, false},
        {"99999999999", {2147483647, -1}, 1, false},
        // P beside delays is the motor sold without a charge: it adds no delay.
        {"0-3-5-7-P", {0, 3, 5, 7, -1}, 4, false},
        {"6-10-12-P", {6, 10, 12, -1}, 3, false},
        {"0-P", {0, -1}, 1, false},
        {"P-4", {4, -1}, 1, false},
        {"1-2-3-4-5-6-7-8-P", {1, 2, 3, 4, 5, 6, 7, 8}, 8, false},
        // A delay listed again is the same ejection, not a second one.
        {"0-3-5-7-0", {0, 3, 5, 7, -1}, 4, false},
        {"0-0", {0, -1}, 1, false},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.text);
        Load load(write_temp_file(format("D 18 70 %s 0.01 0.02 ES\n0.1 1\n0.2 0\n", c.text),
                                  std::to_string(&c - cases)));
        ASSERT_TRUE(load.ok);
        EXPECT_EQ(load.table.motors[0].delays, c.delays);
        EXPECT_EQ(load.table.motors[0].delay_count, c.count);
        EXPECT_EQ(load.table.motors[0].plugged, c.plugged);
    }
}

TEST(MotorFile, DuplicateTimeIsDroppedAndLoggedOncePerPass) {
    Load load(fixture("duplicate_time.eng"));
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(points_of(load.table, 0),
              (std::vector<Point>{{0, 0}, {0.15f, 8.3f}, {0.2f, 9.7f}, {0.45f, 0}}));
    const std::string line = "duplicate time value: ES A8 t = 0.150050\n";
    EXPECT_EQ(load.log.memory(), line + line);
}

TEST(MotorFile, ClosingZeroTooCloseToTheLastPointStillEndsTheCurve) {
    Load load(write_temp_file("Z 18 70 3 0.01 0.02 ES\n0.1 4\n0.3 4\n0.30005 0\n"));
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(points_of(load.table, 0), (std::vector<Point>{{0, 0}, {0.1f, 4}, {0.3f, 0}}));
    EXPECT_EQ(motor_thrust(load.table, 0, 1.0), 0.0f);
    EXPECT_DOUBLE_EQ(load.table.motors[0].burn_time, static_cast<double>(0.30005f));
    expect_file_table_invariants(load.table, "closing zero");
}

TEST(MotorFile, EighthHeaderFieldAndFurtherNumbersAreKeptScaled) {
    Load load(write_temp_file("A8 18 70 3 0.0033 0.0162 ES 100 200\t7 300\n0.1 1\n0.2 0\n"));
    ASSERT_TRUE(load.ok);
    const Motor& m = load.table.motors[0];
    EXPECT_EQ(m.has_extra, 1);
    // Further numbers are split at blanks only: "200<tab>7" reads as 200.
    EXPECT_DOUBLE_EQ(m.extra_values[0], 0.1);
    EXPECT_DOUBLE_EQ(m.extra_values[1], 0.2);
    EXPECT_DOUBLE_EQ(m.extra_values[2], 0.3);
    EXPECT_EQ(m.extra_values[3], 0.0);
}

TEST(MotorFile, DimensionsWrittenWithDecimalsDoNotShiftTheFields) {
    Load load(
        write_temp_file("J261  54.0 731.50 0 0.56470 1.90250 SRS\n0.1 1\n0.2 0\n"
                        "M1001 98 1493.4 100 5.161 10.092 HyperTek \n0.1 1\n0.2 0\n"));
    ASSERT_TRUE(load.ok) << ::testing::PrintToString(load.notifier.texts());
    ASSERT_EQ(motor_count(load.table), 2);
    const Motor& j = load.table.motors[0];
    EXPECT_EQ(j.diameter_mm, 54);
    EXPECT_EQ(j.length_mm, 732);
    EXPECT_EQ(j.propellant_weight, 0.5647);
    EXPECT_EQ(j.manufacturer, "SRS");
    const Motor& m = load.table.motors[1];
    EXPECT_EQ(m.length_mm, 1493);
    EXPECT_EQ(m.delays[0], 100);
    EXPECT_EQ(m.loaded_weight, 10.092);
    EXPECT_EQ(m.manufacturer, "HyperTek");
}

TEST(MotorFile, LongDesignationsAndMakersStayWholeAndFindable) {
    Load load(write_temp_file(
        "7521-M840-WH/LB-P 75 879 P 4.436 6.954 Gorilla_Rocket_Motors\n0.1 1\n0.2 0\n"
        "7521-M840-WH/LB-S 75 879 P 4.436 6.954 Gorilla_Rocket_Motors\n0.1 2\n0.2 0\n"));
    ASSERT_TRUE(load.ok);
    ASSERT_EQ(motor_count(load.table), 2);
    EXPECT_EQ(load.table.names[1], "Gorilla_Rocket_Motors  7521-M840-WH/LB-S");
    EXPECT_EQ(find_motor(load.table, load.vendors, "Gorilla_Rocket_Motors", "7521-M840-WH/LB-P"),
              0);
    EXPECT_EQ(find_motor(load.table, load.vendors, "Gorilla_Rocket_Motors", "7521-M840-WH/LB-S"),
              1);
    EXPECT_EQ(find_motor(load.table, load.vendors, "Gorilla", "7521-M8"), 2);
}

TEST(MotorFile, ManufacturerIsNormalisedThroughTheVendorTable) {
    VendorTable vendors;
    vendors.vendors = {{"EST", "Estes Industries"}};
    vendors.vendor_count = 1;
    vendors.aliases = {{"ES", 0}};
    vendors.alias_count = 1;
    Load load(fixture("duplicate_time.eng"), vendors);
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(load.table.motors[0].manufacturer, "EST");
    EXPECT_EQ(load.table.names[0], "EST  A8");
    EXPECT_EQ(find_motor(load.table, load.vendors, "ES", "A8"), 0);
    // The log names the motor as the file spells it.
    EXPECT_EQ(load.log.memory().substr(0, 33), "duplicate time value: ES A8 t = 0");
}

TEST(MotorFile, CommentsAndOverlongLinesInsideATable) {
    Load load(write_temp_file("; " + std::string(600, 'c') + "\nA8 18 70 3 0.0033 0.0162 ES\n" +
                              "0.1 1 trailing text\n;comment\n0.2 0\n"));
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(points_of(load.table, 0), (std::vector<Point>{{0, 0}, {0.1f, 1}, {0.2f, 0}}));
}

TEST(MotorFile, NonNumbersInTheTableAreLineErrors) {
    for (const char* line : {"nan 4", "0.1 inf", "0.1 1e60", "x 1"}) {
        SCOPED_TRACE(line);
        const std::string path =
            write_temp_file(format("A 18 70 3 0.01 0.02 ES\n%s\n0.2 0\n", line), line);
        Load load(path);
        expect_builtin_only(load);
        EXPECT_EQ(load.notifier.texts(),
                  std::vector<std::string>{"Problem with file <" + path +
                                           ">... (thrust table line input error)"});
    }
}

TEST(MotorFile, ANewLoadReplacesTheWholeTable) {
    MotorTable table;
    VendorTable vendors;
    SilentNotifier notifier;
    MessageLog log;
    std::string title;
    ASSERT_TRUE(
        load_motor_file(table, vendors, fixture("documented_example.eng"), notifier, log, title));
    ASSERT_TRUE(load_motor_file(
        table, vendors, write_temp_file(motor_with_points("X1", 5) + motor_with_points("X2", 3)),
        notifier, log, title));
    EXPECT_EQ(motor_count(table), 2);
    EXPECT_EQ(table.points_used, 8);
    expect_file_table_invariants(table, "second load");
    EXPECT_FALSE(
        load_motor_file(table, vendors, fixture("header_six_fields.eng"), notifier, log, title));
    EXPECT_EQ(motor_count(table), 1);
    EXPECT_EQ(table.names, std::vector<std::string>{"ES  A8"});
}

// Damaged copies of a small catalogue: each must load with every table invariant intact or fail
// with one of the reader's messages, never crash.
TEST(MotorFile, DamagedFilesLoadConsistentlyOrFailWithAMessage) {
    const std::string original =
        "; catalogue\r\nA8 18 70 0-3-5 0.0033 0.0162 ES\r\n0.15 8.3\r\n0.2 9.7\r\n0.45 0.0\r\n"
        "C6 18 70 0-3-5-7 0.0108 0.0240 ES 12.5\r\n0 0\r\n0.1 12\r\n0.1 11\r\n1.8 0\r\n";
    const std::string alphabet = " \r\n\t;-.0123456789eEPx+";
    std::mt19937 random(20240);
    const std::string path = ::testing::TempDir() + "damaged_catalogue.eng";
    for (int round = 0; round < 1500; ++round) {
        std::string text = original;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            std::size_t at = random() % text.size();
            switch (random() % 3) {
                case 0:
                    text[at] = alphabet[random() % alphabet.size()];
                    break;
                case 1:
                    text.erase(at, 1 + random() % 6);
                    break;
                default:
                    text.insert(at, 1, alphabet[random() % alphabet.size()]);
                    break;
            }
        }
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        Load load(path);
        if (load.ok) {
            EXPECT_TRUE(load.notifier.messages.empty());
            expect_file_table_invariants(load.table, text);
        } else {
            ASSERT_EQ(load.notifier.messages.size(), 1u) << text;
            const std::string& message = load.notifier.messages[0].text;
            const std::string prefix = "Problem with file <" + path + ">... (";
            EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
            EXPECT_EQ(load.table.names, std::vector<std::string>{"ES  A8"});
        }
        if (::testing::Test::HasFailure()) break;
    }
}

}  // namespace
}  // namespace altiq
