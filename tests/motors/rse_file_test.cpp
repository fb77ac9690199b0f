#include "motors/rse_file.h"

#include <gtest/gtest.h>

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

using testing_files::expect_file_table_invariants;
using testing_files::write_temp_file;

// One engine with `points` (already written as <eng-data .../> elements) and attributes.
std::string engine(const std::string& attributes, const std::string& points) {
    return "<engine " + attributes + ">\n <data>\n" + points + " </data>\n</engine>\n";
}

std::string database(const std::string& engines) {
    return "<engine-database>\n <engine-list>\n" + engines +
           " </engine-list>\n</engine-database>\n";
}

const std::string kAttributes =
    "mfg=\"Animal Motor Works\" code=\"K475WW\" Type=\"reloadable\" dia=\"54.\" len=\"403.4\" "
    "initWt=\"1492.5\" propWt=\"728.6\" delays=\"5,8,11\" Itot=\"9999\" avgThrust=\"1\" "
    "peakThrust=\"1\" burn-time=\"1\"";

// Starts at 0 s, holds a duplicate time and closes with a zero.
const std::string kPoints =
    "  <eng-data t=\"0.\" f=\"0.\" m=\"728.6\" cg=\"200\"/>\n"
    "  <eng-data t=\"0.1\" f=\"400.5\" m=\"700\" cg=\"200\"/>\n"
    "  <eng-data t=\"0.10005\" f=\"410\" m=\"699\" cg=\"200\"/>\n"
    "  <eng-data t=\"1.5\" f=\"500.25\" m=\"300\" cg=\"200\"/>\n"
    "  <eng-data t=\"2.9\" f=\"0.\" m=\"0\" cg=\"200\"/>\n";

// The same motor in the catalogue text format.
const std::string kSameMotorAsText =
    "K475WW 54 403 5-8-11 0.7286 1.4925 Animal_Motor_Works\n"
    "0 0\n0.1 400.5\n0.10005 410\n1.5 500.25\n2.9 0\n";

struct Read {
    VendorTable vendors;
    MessageLog log;
    MotorFileRead read;

    explicit Read(const std::string& text, MotorReadOptions options = {}) {
        log.open_in_memory();
        read = read_rse_text(text, vendors, log, options);
    }
};

struct Point {
    float t;
    float thrust;
    bool operator==(const Point&) const = default;
};

std::vector<Point> points_of(const MotorTable& table, int motor) {
    const Motor& m = table.motors[motor];
    std::vector<Point> out;
    for (int k = 0; k < m.point_count; ++k) {
        out.push_back(
            {table.point_times[m.first_point + k], table.point_thrusts[m.first_point + k]});
    }
    return out;
}

void expect_same_motor(const Motor& a, const Motor& b) {
    EXPECT_EQ(a.designation, b.designation);
    EXPECT_EQ(a.manufacturer, b.manufacturer);
    EXPECT_EQ(a.diameter_mm, b.diameter_mm);
    EXPECT_EQ(a.length_mm, b.length_mm);
    EXPECT_EQ(a.delay_count, b.delay_count);
    EXPECT_EQ(a.delays, b.delays);
    EXPECT_EQ(a.point_count, b.point_count);
    EXPECT_EQ(a.burn_time, b.burn_time);
    EXPECT_EQ(a.total_impulse, b.total_impulse);
    EXPECT_EQ(a.peak_thrust, b.peak_thrust);
    EXPECT_EQ(a.average_thrust, b.average_thrust);
    EXPECT_NEAR(a.propellant_weight, b.propellant_weight, 1e-12);
    EXPECT_NEAR(a.loaded_weight, b.loaded_weight, 1e-12);
}

TEST(RseFile, AnEngineReadsAsTheSameMotorInTheCatalogueTextFormat) {
    Read xml(database(engine(kAttributes, kPoints)));
    ASSERT_TRUE(xml.read.ok()) << xml.read.reason;

    MessageLog log;
    log.open_in_memory();
    MotorFileRead text =
        read_eng_file(write_temp_file(kSameMotorAsText, ".eng"), VendorTable{}, log);
    ASSERT_TRUE(text.ok()) << text.reason;

    ASSERT_EQ(motor_count(xml.read.motors), 1);
    expect_same_motor(xml.read.motors.motors[0], text.motors.motors[0]);
    EXPECT_EQ(points_of(xml.read.motors, 0), points_of(text.motors, 0));
    // The file's own totals are not taken; the points give them.
    EXPECT_NEAR(xml.read.motors.motors[0].total_impulse, 1000.725, 0.001);
    // The duplicate time is logged as the text reader logs it.
    EXPECT_NE(xml.log.memory().find("duplicate time value: Animal_Motor_Works K475WW"),
              std::string::npos);
}

TEST(RseFile, KeepsThePropellantMassCurveBesideTheRecord) {
    Read xml(database(engine(kAttributes, kPoints)));
    ASSERT_TRUE(xml.read.ok()) << xml.read.reason;
    MotorTable table;
    ASSERT_TRUE(install_motor_read(table, std::move(xml.read)));
    const float* masses = motor_mass_curve(table, 0);
    ASSERT_NE(masses, nullptr);
    // (0, 0) with the whole propellant, 0.1 s, the duplicate dropped, 1.5 s, burnt out.
    ASSERT_EQ(table.motors[0].point_count, 4);
    EXPECT_FLOAT_EQ(masses[0], 0.7286f);
    EXPECT_FLOAT_EQ(masses[1], 0.7f);
    EXPECT_FLOAT_EQ(masses[2], 0.3f);
    EXPECT_FLOAT_EQ(masses[3], 0.0f);
}

TEST(RseFile, SeveralEnginesAndTheirDelayLists) {
    const std::string two_points = "<eng-data t=\"0.5\" f=\"10\"/><eng-data t=\"1\" f=\"0\"/>";
    Read xml(database(
        engine("mfg=\" Aerotech \" code=\"H128W\" dia=\"29\" len=\"194\" initWt=\"200\" "
               "propWt=\"94\" delays=\"P\"",
               two_points) +
        engine("mfg=\"CTI\" code=\"K454-SK\" dia=\"54\" len=\"404\" initWt=\"1\" propWt=\"1\" "
               "delays=\"10,11,12,13,14,15,16,17,18,19\"",
               two_points) +
        engine("mfg=\"Estes\" code=\"A8\" dia=\"18\" len=\"70\" initWt=\"1\" propWt=\"1\"",
               two_points)));
    ASSERT_TRUE(xml.read.ok()) << xml.read.reason;
    const MotorTable& t = xml.read.motors;
    ASSERT_EQ(motor_count(t), 3);
    EXPECT_EQ(t.motors[0].manufacturer, "Aerotech");
    EXPECT_EQ(t.motors[0].delay_count, 1);  // P: one delay of 0
    EXPECT_EQ(t.motors[0].delays[0], 0);
    EXPECT_EQ(t.motors[0].delays[1], -1);
    EXPECT_TRUE(t.motors[0].plugged);
    // More than eight: the eight values stay and the count stays 0, as in the text format.
    EXPECT_EQ(t.motors[1].delay_count, 0);
    EXPECT_EQ(t.motors[1].delays[7], 17);
    EXPECT_FALSE(t.motors[1].plugged);
    // No delay list at all reads as plugged.
    EXPECT_EQ(t.motors[2].delay_count, 1);
    EXPECT_TRUE(t.motors[2].plugged);
    EXPECT_EQ(t.motors[1].first_point, t.motors[0].point_count);
    // Without "m" on its points a motor has no mass curve.
    MotorTable table;
    ASSERT_TRUE(install_motor_read(table, std::move(xml.read)));
    EXPECT_EQ(motor_mass_curve(table, 0), nullptr);
    expect_file_table_invariants(table, "three engines");
}

TEST(RseFile, NamesAreNormalisedThroughTheVendorTable) {
    VendorTable vendors;
    vendors.vendors = {{"AT", "AeroTech"}};
    vendors.vendor_count = 1;
    vendors.aliases = {{"AT/RCS", 0}};
    vendors.alias_count = 1;
    MessageLog log;
    const MotorFileRead read = read_rse_text(
        database(engine("mfg=\"AT/RCS\" code=\"H128 W\" dia=\"29\" len=\"194\" initWt=\"200\" "
                        "propWt=\"94\"",
                        "<eng-data t=\"0.5\" f=\"10\"/><eng-data t=\"1\" f=\"0\"/>")),
        vendors, log);
    ASSERT_TRUE(read.ok()) << read.reason;
    EXPECT_EQ(read.motors.motors[0].manufacturer, "AT");
    EXPECT_EQ(read.motors.motors[0].designation, "H128_W");
}

TEST(RseFile, PointsAfterTheClosingZeroAreIgnored) {
    Read xml(database(engine(kAttributes,
                             "<eng-data t=\"1\" f=\"5\"/><eng-data t=\"2\" f=\"0\"/>"
                             "<eng-data t=\"2\" f=\"5.2\"/>")));
    ASSERT_TRUE(xml.read.ok()) << xml.read.reason;
    EXPECT_EQ(points_of(xml.read.motors, 0),
              (std::vector<Point>{{0.0f, 0.0f}, {1.0f, 5.0f}, {2.0f, 0.0f}}));
    EXPECT_NE(xml.log.memory().find("points after the closing zero thrust ignored"),
              std::string::npos);
}

TEST(RseFile, TheRepairingReadingClosesATableWithoutItsZero) {
    const std::string text =
        database(engine(kAttributes, "<eng-data t=\"1\" f=\"5\"/><eng-data t=\"2\" f=\"4\"/>"));
    Read strict(text);
    EXPECT_EQ(strict.read.result, kMotorTableIncomplete);
    EXPECT_EQ(strict.read.reason,
              "(engine 1 (Animal_Motor_Works K475WW): thrust-time data table incomplete)");

    Read repaired(text, MotorReadOptions{true});
    ASSERT_TRUE(repaired.read.ok()) << repaired.read.reason;
    EXPECT_EQ(points_of(repaired.read.motors, 0),
              (std::vector<Point>{{0.0f, 0.0f}, {1.0f, 5.0f}, {2.0f, 4.0f}, {2.001f, 0.0f}}));
    EXPECT_FLOAT_EQ(static_cast<float>(repaired.read.motors.motors[0].burn_time), 2.001f);
    ASSERT_EQ(repaired.read.repairs.size(), 1u);
    EXPECT_EQ(repaired.read.repairs[0],
              std::vector<std::string>{"added the closing zero-thrust point at 2.001 s"});
}

std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
}

std::string many_points(int count) {
    std::string points;
    for (int i = 1; i <= count; ++i) {
        points += "<eng-data t=\"" + std::to_string(i * 0.001) + "\" f=\"5\"/>";
    }
    return points + "<eng-data t=\"1000\" f=\"0\"/>";
}

std::string utf16(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

struct HostileCase {
    const char* name;
    std::string text;
    std::string reason;  // the start of the reason
};

TEST(RseFile, HostileDocumentsAreRefusedWithAReason) {
    const std::string good = database(engine(kAttributes, kPoints));
    const std::string entity_bomb =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY a \"aaaaaaaaaa\">\n"
        " <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
        " <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n]>\n" +
        database(engine("mfg=\"&c;\" code=\"X\" dia=\"1\" len=\"1\" initWt=\"1\" propWt=\"1\"",
                        kPoints));
    const std::vector<HostileCase> cases = {
        {"entity bomb", entity_bomb, "(document type declarations are not accepted"},
        {"deep nesting", "<engine-database>" + nested(10000) + "</engine-database>",
         "(elements nested more than 16 deep"},
        {"truncated", good.substr(0, good.size() / 2), "(XML error at byte"},
        {"UTF-16", utf16(good), "(UTF-16 text"},
        {"NUL bytes", std::string("<a>\0</a>", 8), "(NUL bytes"},
        {"empty", "", "(no <engine-database>"},
        {"catalogue text", "A8 18 70 0-3-5 0.0033 0.0162 ES\n0.1 1\n0.2 0\n",
         "(no <engine-database>"},
        {"other XML", "<html><body/></html>", "(no <engine-database>"},
        {"no engine", database(""), "(no <engine> in the <engine-list>)"},
        {"missing code",
         database(engine("mfg=\"AT\" dia=\"1\" len=\"1\" initWt=\"1\" propWt=\"1\"", kPoints)),
         "(engine 1 (AT): attribute code missing)"},
        {"missing dia",
         database(engine("mfg=\"AT\" code=\"H1\" len=\"1\" initWt=\"1\" propWt=\"1\"", kPoints)),
         "(engine 1 (AT H1): attribute dia missing)"},
        {"blank mfg",
         database(engine("mfg=\" \" code=\"H1\" dia=\"1\" len=\"1\" initWt=\"1\" propWt=\"1\"",
                         kPoints)),
         "(engine 1 (H1): attribute mfg missing)"},
        {"no data",
         database("<engine mfg=\"AT\" code=\"H1\" dia=\"1\" len=\"1\" initWt=\"1\" "
                  "propWt=\"1\"/>"),
         "(engine 1 (AT H1): no <data> element)"},
        {"point without f", database(engine(kAttributes, "<eng-data t=\"1\"/>")),
         "(engine 1 (Animal_Motor_Works K475WW), point 1: attribute f missing)"},
        {"non-numeric weight",
         database(engine("mfg=\"AT\" code=\"H1\" dia=\"1\" len=\"1\" initWt=\"heavy\" "
                         "propWt=\"1\"",
                         kPoints)),
         "(engine 1 (AT H1): initWt=\"heavy\" is not a number)"},
        {"number with a tail", database(engine(kAttributes, "<eng-data t=\"1s\" f=\"1\"/>")),
         "(engine 1 (Animal_Motor_Works K475WW), point 1: t=\"1s\" is not a number)"},
        {"infinite thrust", database(engine(kAttributes, "<eng-data t=\"1\" f=\"inf\"/>")),
         "(engine 1 (Animal_Motor_Works K475WW), point 1: f=\"inf\" is not a number)"},
        {"huge thrust", database(engine(kAttributes, "<eng-data t=\"1\" f=\"1e300\"/>")),
         "(engine 1 (Animal_Motor_Works K475WW), point 1: f=\"1e300\" is out of range)"},
        {"100,000 points", database(engine(kAttributes, many_points(100000))),
         "(engine 1 (Animal_Motor_Works K475WW): thrust-time data table size exceeded)"},
        {"no points", database(engine(kAttributes, "")),
         "(engine 1 (Animal_Motor_Works K475WW): thrust-time data table incomplete)"},
        {"second engine faulty",
         database(engine(kAttributes, kPoints) + engine("mfg=\"AT\" code=\"H2\"", kPoints)),
         "(engine 2 (AT H2): attribute dia missing)"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        Read xml(c.text);
        EXPECT_FALSE(xml.read.ok());
        EXPECT_EQ(xml.read.reason.rfind(c.reason, 0), 0u) << xml.read.reason;
        EXPECT_EQ(motor_count(xml.read.motors), 0);
    }
}

TEST(RseFile, LoadMotorFileTakesAnXmlFileWhateverItsName) {
    for (const char* suffix : {".rse", ".eng", ".RSE", ""}) {
        SCOPED_TRACE(suffix);
        const std::string path = write_temp_file(database(engine(kAttributes, kPoints)), suffix);
        MotorTable table;
        RecordingNotifier notifier;
        MessageLog log;
        std::string title;
        ASSERT_TRUE(load_motor_file(table, VendorTable{}, path, notifier, log, title));
        EXPECT_TRUE(notifier.messages.empty());
        EXPECT_EQ(title, path + "  - Tova XP - Ascentor v3.0");
        EXPECT_EQ(table.names, std::vector<std::string>{"Animal_Motor_Works  K475WW"});
        expect_file_table_invariants(table, suffix);
    }
}

TEST(RseFile, LoadMotorFileRefusesAnXmlFileWithItsReason) {
    struct Case {
        const char* name;
        std::string text;
        std::string reason;
    };
    // 17 engines of 1,000 points each fit no motor table, though each engine would.
    std::string engines;
    for (int i = 0; i < 17; ++i) {
        engines += engine("mfg=\"AT\" code=\"M" + std::to_string(i) +
                              "\" dia=\"98\" len=\"1000\" initWt=\"1\" propWt=\"1\"",
                          many_points(999));
    }
    const std::vector<Case> cases = {
        {"too many points in all", database(engines), "(thrust-time data table size exceeded)"},
        {"garbage with the XML name", "A8 18 70 P 0.1 0.2 ES\n0.1 1\n0.2 0\n",
         "(no <engine-database> with an <engine-list>: not an XML motor file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write_temp_file(c.text, ".rse");
        MotorTable table;
        RecordingNotifier notifier;
        MessageLog log;
        std::string title = "untouched";
        EXPECT_FALSE(load_motor_file(table, VendorTable{}, path, notifier, log, title));
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].caption, "Oops!");
        EXPECT_EQ(notifier.messages[0].text, "Problem with file <" + path + ">... " + c.reason);
        EXPECT_EQ(table.names, std::vector<std::string>{"ES  A8"});
        EXPECT_EQ(title, "untouched");
    }
}

}  // namespace
}  // namespace altiq
