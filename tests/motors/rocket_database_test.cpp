#include "motors/rocket_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "model/rocket.h"
#include "motors/motor_file.h"
#include "motors/motor_table.h"
#include "motors/vendor_table.h"
#include "common/message_log.h"
#include "common/notifier.h"
#include "support/scratch_dir.h"

namespace altiq {
namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(ALTIQ_FIXTURES_DIR) + "/database/";

Vendor vendor(const char* code, const char* name) {
    Vendor v;
    v.code = code;
    v.name = name;
    return v;
}

// The vendors of the documented fixture, as vendor.dat would give them.
VendorTable documented_vendors() {
    VendorTable t;
    t.vendors = {vendor("ACME", "Acme Rocketry"), vendor("EST", "Estes Industries"),
                 vendor("NONE", "No Kits Ltd")};
    t.vendor_count = 3;
    return t;
}

RocketDatabase documented_database() {
    RocketDatabase db;
    EXPECT_EQ(load_rocket_database(db, kFixtures + "documented/"), 4);
    return db;
}

// A scratch directory holding one rocket.dat with the given bytes.
class ScratchDatabase {
  public:
    explicit ScratchDatabase(const std::string& bytes) {
        test::write_file(scratch_.file("rocket.dat"), bytes);
    }
    std::string dir() const { return scratch_.path() + "/"; }

  private:
    test::ScratchDir scratch_;
};

TEST(RocketDatabase, ReadsTheDocumentedKit) {
    RocketDatabase db = documented_database();
    ASSERT_TRUE(db.loaded);
    EXPECT_EQ(db.entry_count, 4);
    const RocketEntry& alpha = db.entries[1];
    EXPECT_EQ(alpha.name, "EST  Alpha III");
    EXPECT_FLOAT_EQ(alpha.weight_oz, 1.2f);
    EXPECT_FLOAT_EQ(alpha.length_in, 12.0f);
    EXPECT_FLOAT_EQ(alpha.diameter_in, 0.976f);
    EXPECT_EQ(alpha.catalog_number, "1234");
    EXPECT_EQ(alpha.description, "Kit description (1999) $1.00");

    KitView view = show_kit(db, documented_vendors(), 1);
    EXPECT_EQ(view.weight, "1.2");
    EXPECT_EQ(view.length, "12.0");
    EXPECT_EQ(view.diameter, "0.976");
    EXPECT_EQ(view.catalog_number, "1234");
    EXPECT_EQ(view.body, "Kit description ");
    EXPECT_EQ(view.date, "(1999) ");
    EXPECT_EQ(view.price, "1.00");
    EXPECT_EQ(view.vendor, 1);

    // A tab before the catalogue number reads as a blank and is skipped with it.
    EXPECT_EQ(db.entries[2].name, "EST  Big Bertha");
    EXPECT_EQ(db.entries[2].catalog_number, "1261");
    EXPECT_EQ(db.entries[2].description, "Retired kit (1998)");
}

TEST(RocketDatabase, NameLineDropsAlternatives) {
    const struct {
        const char* line;
        const char* name;
    } cases[] = {
        {"EST  Alpha III ; Alpha 3", "EST  Alpha III"},
        {"EST  Alpha III", "EST  Alpha III"},
        {"EST  Alpha III ", "EST  Alpha III"},
        {"EST  Big Bertha;Bertha ; BB", "EST  Big Bertha"},
        {"EST  Two  ;", "EST  Two "},
        {";only alternatives", ""},
        {"", ""},
        {"ABCD 0123456789012345678901234567890123456789", "ABCD 012345678901234567890123456789"},
    };
    for (const auto& c : cases) EXPECT_EQ(kit_name_from_line(c.line), c.name) << c.line;
}

TEST(RocketDatabase, TextLineGivesCatalogueNumberAndDescription) {
    const struct {
        const char* line;
        const char* number;
        const char* description;
    } cases[] = {
        {"1234, Kit description (1999) $1.00", "1234", "Kit description (1999) $1.00"},
        {"   77,No blank after the comma", "77", "No blank after the comma"},
        {"123456789, Long number", "1234567", "Long number"},
        {"\t\t9, Second tab stays", "\t9", "Second tab stays"},
        {"42,", "42", ""},
        {"No comma at all", "", "No comma at all"},
        {"   ", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        std::string number = "x", description = "x";
        parse_kit_text_line(c.line, number, description);
        EXPECT_EQ(number, c.number) << c.line;
        EXPECT_EQ(description, c.description) << c.line;
    }
    // The description is cut to 127 characters before conversion.
    std::string number, description;
    parse_kit_text_line("1, " + std::string(300, 'x'), number, description);
    EXPECT_EQ(description, std::string(127, 'x'));
}

TEST(RocketDatabase, DescriptionForms) {
    const struct {
        const char* description;
        const char* body;
        const char* date;
        const char* price;
    } cases[] = {
        {"Kit description (1999) $1.00", "Kit description ", "(1999) ", "1.00"},
        {"Just a kit (1999)", "Just a kit ", "(1999)", ""},
        {"No date and no price", "No date and no price", "", ""},
        {"(1998)", "", "(1998)", ""},
        {"", "", "", "N/A"},
        {"$$$", "$$$", "", "N/A"},
        {"Kit $$12.95$$ more", "Kit ", "", "12.95"},
        {"Kit $", "Kit ", "", ""},
        {"$5.00 leading price", "$5.00 leading price", "", ""},
        {"Five digits (19999) $2", "Five digits (19999) ", "", "2"},
        {"Reversed 1999) (x", "Reversed 1999) (x", "", ""},
        {"Last pair counts (1999) (x) $3", "Last pair counts (1999) (x) ", "", "3"},
    };
    for (const auto& c : cases) {
        KitView view;
        split_description(c.description, view);
        EXPECT_EQ(view.body, c.body) << c.description;
        EXPECT_EQ(view.date, c.date) << c.description;
        EXPECT_EQ(view.price, c.price) << c.description;
    }
}

TEST(RocketDatabase, ConvertsCp437DescriptionsToUtf8) {
    EXPECT_EQ(cp437_to_utf8("Caf\x82 \x9c"
                            "5 \xe1 \xb0\xdb"),
              "Café £5 ß ░█");
    EXPECT_EQ(cp437_to_utf8("plain"), "plain");

    RocketDatabase db;
    ASSERT_EQ(load_rocket_database(db, kFixtures + "cp437/"), 1);
    // CR LF line ends; the name keeps its byte as it is, only the description is converted.
    EXPECT_EQ(db.entries[0].name, "EST  Caf\x82");
    EXPECT_FLOAT_EQ(db.entries[0].diameter_in, 0.976f);
    EXPECT_EQ(db.entries[0].catalog_number, "K1");
    EXPECT_EQ(db.entries[0].description, "Fusée £2 ß ░█");
}

TEST(RocketDatabase, FirstRocketPerVendor) {
    RocketDatabase db = documented_database();
    VendorTable vendors = documented_vendors();
    fill_first_rocket(vendors, db);
    EXPECT_EQ(vendors.first_rocket, (std::vector<int>{0, 1, -1}));

    // Only the first four characters of the padded code are compared.
    VendorTable long_code;
    long_code.vendors = {vendor("ESTES", "Estes"), vendor("ES", "Short"), vendor("", "Empty")};
    long_code.vendor_count = 3;
    fill_first_rocket(long_code, db);
    EXPECT_EQ(long_code.first_rocket, (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(kit_vendor(long_code, "ESTEvil"), 0);
    EXPECT_EQ(kit_vendor(long_code, "ES   Alpha III"), 1);
}

TEST(RocketDatabase, SearchIgnoresCaseAndDoesNotWrap) {
    RocketDatabase db = documented_database();
    const VendorTable vendors = documented_vendors();
    ASSERT_EQ(db.selected_kit, 0);

    search_kits(db, vendors, "alpha");
    EXPECT_EQ(db.selected_kit, 1);
    KitView view = search_kits(db, vendors, "ALPHA");
    EXPECT_EQ(db.selected_kit, 3);
    EXPECT_EQ(view.date, "(1998)");
    // Nothing after the last match: the kit stays, the search does not start over.
    search_kits(db, vendors, "alpha");
    EXPECT_EQ(db.selected_kit, 3);
    search_kits(db, vendors, "hawk");
    EXPECT_EQ(db.selected_kit, 3);
    EXPECT_EQ(db.selected_vendor, 1);
}

TEST(RocketDatabase, VendorWithoutKitsKeepsTheKit) {
    RocketDatabase db = documented_database();
    VendorTable vendors = documented_vendors();
    fill_first_rocket(vendors, db);

    KitView view = select_vendor(db, vendors, 1);
    EXPECT_EQ(db.selected_kit, 1);
    EXPECT_EQ(view.vendor, 1);
    select_kit(db, vendors, 2);
    view = select_vendor(db, vendors, 2);  // "NONE" has no kit
    EXPECT_EQ(db.selected_kit, 2);
    EXPECT_EQ(view.vendor, 1);
    EXPECT_EQ(db.selected_vendor, 1);
    view = select_vendor(db, vendors, 0);
    EXPECT_EQ(db.selected_kit, 0);
    EXPECT_EQ(view.vendor, 0);
}

TEST(RocketDatabase, LoadDataMakesAOneStageRocket) {
    RocketDatabase db = documented_database();
    db.selected_kit = 1;
    Rocket rocket;
    rocket.stage_count = 3;
    rocket.nose_sharp = 0;
    rocket.stages[0].cd = 0.75;
    rocket.stages[0].core_motor = 4;
    rocket.stages[1].empty_weight = 0.5;
    int stage_index = 2;
    ASSERT_TRUE(load_kit_data(db, rocket, stage_index));
    EXPECT_EQ(rocket.stage_count, 1);
    EXPECT_EQ(rocket.name, "EST  Alpha III");
    EXPECT_NEAR(rocket.stages[0].empty_weight, 0.0340194276, 1e-8);
    EXPECT_NEAR(rocket.stages[0].diameter, 0.976, 1e-6);
    EXPECT_EQ(stage_index, 0);
    EXPECT_EQ(rocket.nose_sharp, 0);
    EXPECT_EQ(rocket.stages[0].cd, 0.75);
    EXPECT_EQ(rocket.stages[0].core_motor, 4);
    EXPECT_EQ(rocket.stages[1].empty_weight, 0.5);
}

TEST(RocketDatabase, MissingFileGivesAnEmptyBrowser) {
    RocketDatabase db;
    EXPECT_EQ(load_rocket_database(db, kFixtures + "no-such-dir/"), 0);
    EXPECT_FALSE(db.loaded);

    const VendorTable vendors = documented_vendors();
    KitView view = show_kit(db, vendors, 0);
    EXPECT_EQ(view.weight, "");
    EXPECT_EQ(view.price, "");
    search_kits(db, vendors, "alpha");
    EXPECT_EQ(db.selected_kit, 0);
    Rocket rocket;
    rocket.name = "kept";
    int stage_index = 1;
    EXPECT_FALSE(load_kit_data(db, rocket, stage_index));
    EXPECT_EQ(rocket.name, "kept");
    EXPECT_EQ(stage_index, 1);
}

TEST(RocketDatabase, MalformedFileStillReads) {
    RocketDatabase db;
    ASSERT_EQ(load_rocket_database(db, kFixtures + "malformed/"), 3);
    EXPECT_EQ(db.entries[0].name, "EST  Odd");
    EXPECT_EQ(db.entries[0].weight_oz, 0.0f);
    EXPECT_EQ(db.entries[0].length_in, 0.0f);
    EXPECT_EQ(db.entries[0].catalog_number, "");
    EXPECT_EQ(db.entries[0].description, "");
    EXPECT_FLOAT_EQ(db.entries[1].weight_oz, 1.5f);
    EXPECT_EQ(db.entries[1].length_in, 0.0f);  // "nan" is not taken
    EXPECT_EQ(db.entries[1].description, "EST  No line end");
    // The last name line has no line end; no character of the name is lost to it.
    EXPECT_EQ(db.entries[2].name, "EST  Last");
    EXPECT_EQ(db.entries[2].description, "");
}

TEST(RocketDatabase, HostileInputIsBounded) {
    std::string bytes;
    bytes += std::string(100000, 'N') + ";alt\n";  // name line far beyond 127
    bytes += "-2.5 +0.5 1e999 7\n";                // sane values, then one out of range
    bytes += std::string(50000, 'C') + "," + std::string(50000, '\x82') + "\n";
    bytes += std::string("EST  Nul\0hidden", 15) + "\n";
    bytes += "+-1 2 3\n";
    bytes += std::string("7,\0tail\n", 8);
    ScratchDatabase scratch(bytes);
    RocketDatabase db;
    ASSERT_EQ(load_rocket_database(db, scratch.dir()), 2);
    EXPECT_EQ(db.entries[0].name, std::string(35, 'N'));
    EXPECT_FLOAT_EQ(db.entries[0].weight_oz, -2.5f);
    EXPECT_FLOAT_EQ(db.entries[0].length_in, 0.5f);
    EXPECT_EQ(db.entries[0].diameter_in, 0.0f);
    // The text line is kept to its first 255 bytes, so no comma is found.
    EXPECT_EQ(db.entries[0].catalog_number, "");
    EXPECT_EQ(db.entries[0].description, std::string(127, 'C'));
    EXPECT_EQ(db.entries[1].name, "EST  Nul");
    EXPECT_EQ(db.entries[1].weight_oz, 0.0f);
    EXPECT_EQ(db.entries[1].catalog_number, "7");
}

TEST(RocketDatabase, KitCountIsCapped) {
    std::string bytes;
    for (int i = 0; i < kMaxRocketEntries + 5; ++i) bytes += "K\n1 2 3 0\n\n";
    ScratchDatabase scratch(bytes);
    RocketDatabase db;
    EXPECT_EQ(load_rocket_database(db, scratch.dir()), kMaxRocketEntries);
    EXPECT_EQ(static_cast<int>(db.entries.size()), kMaxRocketEntries);
}

TEST(RocketDatabase, OpeningTheBrowserShowsTheRememberedKit) {
    RocketDatabase db;
    db.selected_kit = 1;
    VendorTable vendors;
    MessageLog log;
    log.open_in_memory();
    RocketBrowserView view = open_rocket_browser(db, vendors, kFixtures + "documented/",
                                                 kFixtures + "documented/vendor.dat", log, 0);
    ASSERT_TRUE(db.loaded);
    EXPECT_EQ(view.vendor_lines,
              (std::vector<std::string>{"ACME Acme Rocketry", "EST  Estes Industries",
                                        "NONE No Kits Ltd"}));
    EXPECT_EQ(view.kit_lines.size(), 4u);
    EXPECT_EQ(view.vendor_count, "3");
    EXPECT_EQ(view.kit_count, "4");
    EXPECT_EQ(view.kit_selection, 1);
    EXPECT_EQ(view.kit.price, "1.00");
    EXPECT_EQ(view.kit.vendor, 1);
    EXPECT_EQ(vendors.first_rocket, (std::vector<int>{0, 1, -1}));

    // Without rocket.dat the browser is empty and tries again next time.
    RocketDatabase none;
    VendorTable no_vendors;
    view = open_rocket_browser(none, no_vendors, kFixtures + "no-such-dir/",
                               kFixtures + "no-such-dir/vendor.dat", log, 0);
    EXPECT_FALSE(none.loaded);
    EXPECT_TRUE(view.vendor_lines.empty());
    EXPECT_EQ(view.kit_count, "0");
    EXPECT_EQ(view.kit_selection, -1);
    EXPECT_EQ(view.kit.vendor, 0);  // the remembered position, nothing to show
}

TEST(ShippedData, RocketAndVendorListsLoad) {
    const std::string bin = std::string(ALTIQ_BIN_DIR) + "/";
    if (!fs::exists(bin + "rocket.dat") || !fs::exists(bin + "vendor.dat")) {
        GTEST_SKIP() << "rocket.dat or vendor.dat is not beside the executables in " << bin;
    }
    RocketDatabase db;
    VendorTable vendors;
    MessageLog log;
    log.open_in_memory();
    RocketBrowserView view = open_rocket_browser(db, vendors, bin, bin + "vendor.dat", log, 0);
    ASSERT_GE(db.entry_count, 1);
    ASSERT_GT(vendors.vendor_count, 0);

    // The default rocket's airframe, under the vendor the motor catalogue calls "ES".
    const RocketEntry& alpha = db.entries[0];
    EXPECT_EQ(alpha.name, "ES   Alpha III");
    EXPECT_FLOAT_EQ(alpha.weight_oz, 1.2f);
    EXPECT_FLOAT_EQ(alpha.diameter_in, 0.976f);
    ASSERT_GE(view.kit.vendor, 0);
    EXPECT_EQ(vendors.vendors[view.kit.vendor].code, "ES");
    for (const RocketEntry& e : db.entries) {
        EXPECT_GE(kit_vendor(vendors, e.name), 0) << e.name;
        EXPECT_GT(e.weight_oz, 0) << e.name;
        EXPECT_GT(e.diameter_in, 0) << e.name;
    }
    for (const Vendor& v : vendors.vendors) {
        EXPECT_FALSE(v.code.empty());
        EXPECT_LE(v.code.size(), 7u);
    }
    std::string code = "ES";
    normalize_manufacturer(vendors, code);
    EXPECT_EQ(code, "ES");
    code = "E";
    normalize_manufacturer(vendors, code);
    EXPECT_EQ(code, "ES");
}

TEST(ShippedData, MotorCatalogueLoadsCleanlyWithTheDefaultMotor) {
    const std::string bin = std::string(ALTIQ_BIN_DIR) + "/";
    if (!fs::exists(bin + "tova.eng") || !fs::exists(bin + "vendor.dat")) {
        GTEST_SKIP() << "tova.eng or vendor.dat is not beside the executables in " << bin;
    }
    MessageLog log;
    log.open_in_memory();
    VendorTable vendors;
    ASSERT_GT(load_vendor_table(vendors, bin + "vendor.dat", log, 0), 0);
    MotorTable table;
    RecordingNotifier notifier;
    std::string title;
    ASSERT_TRUE(load_motor_file(table, vendors, bin + "tova.eng", notifier, log, title));
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(log.memory().find("duplicate"), std::string::npos) << log.memory();
    EXPECT_GT(motor_count(table), 300);

    // The default rocket looks the name up literally.
    int a8 = 0;
    while (a8 < motor_count(table) && table.names[a8] != "ES  A8") ++a8;
    ASSERT_LT(a8, motor_count(table));
    EXPECT_EQ(find_motor(table, vendors, "E", "A8"), a8);
    const Motor& m = table.motors[a8];
    EXPECT_NEAR(m.burn_time, 0.45, 1e-6);
    EXPECT_NEAR(m.loaded_weight, 0.0162, 1e-9);
    EXPECT_NEAR(m.peak_thrust, 9.7, 1e-5);
    EXPECT_NEAR(m.total_impulse, 2.3, 0.01);
    EXPECT_EQ(m.diameter_mm, 18);
    EXPECT_EQ(m.delay_count, 3);

    for (int i = 0; i < motor_count(table); ++i) {
        const Motor& motor = table.motors[i];
        EXPECT_LE(table.names[i].size(), 15u) << table.names[i];
        // Every maker of the catalogue is listed under the code the catalogue uses.
        EXPECT_TRUE(std::any_of(vendors.vendors.begin(), vendors.vendors.end(),
                                [&](const Vendor& v) { return v.code == motor.manufacturer; }))
            << table.names[i];
        const int last = motor.first_point + motor.point_count - 1;
        EXPECT_EQ(table.point_thrusts[last], 0.0f) << table.names[i];
        EXPECT_FLOAT_EQ(table.point_times[last], static_cast<float>(motor.burn_time))
            << table.names[i];
        EXPECT_GT(motor.total_impulse, 0) << table.names[i];
    }
}

}  // namespace
}  // namespace altiq
