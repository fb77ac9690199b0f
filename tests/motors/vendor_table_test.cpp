#include "motors/vendor_table.h"

#include <gtest/gtest.h>

#include <string>

#include "motors/motor_test_files.h"
#include "common/message_log.h"

namespace altiq {
namespace {

using testing_files::fixture;
using testing_files::write_temp_file;

struct LoadedVendors {
    VendorTable table;
    MessageLog log;
    int result = 0;
};

void load(LoadedVendors& out, const std::string& path, int verbose = 0) {
    out.log.open_in_memory();
    out.result = load_vendor_table(out.table, path, out.log, verbose);
}

std::string normalized(const VendorTable& table, std::string code) {
    normalize_manufacturer(table, code);
    return code;
}

TEST(VendorTable, ReadsTheDocumentedExampleLine) {
    LoadedVendors v;
    load(v, write_temp_file("EST Estes Industries ; ES ; ESTES\n"));
    ASSERT_EQ(v.result, 1);
    ASSERT_EQ(v.table.vendor_count, 1);
    EXPECT_EQ(v.table.vendors[0].code, "EST");
    EXPECT_EQ(v.table.vendors[0].name, "Estes Industries");
    ASSERT_EQ(v.table.alias_count, 2);
    EXPECT_EQ(v.table.aliases[0].code, "ES");
    EXPECT_EQ(v.table.aliases[1].code, "ESTES");
    EXPECT_EQ(v.table.aliases[1].vendor, 0);
    EXPECT_EQ(v.table.first_rocket, std::vector<int>{0});
    EXPECT_EQ(v.log.memory(), "vendordat: 1 vendors, 2 aliases\n");

    EXPECT_EQ(normalized(v.table, "ES"), "EST");
    EXPECT_EQ(normalized(v.table, "ESTES"), "EST");
    EXPECT_EQ(normalized(v.table, "EST"), "EST");
    EXPECT_EQ(normalized(v.table, "AB"), "AB");
}

TEST(VendorTable, VendorCodesWinOverAnotherVendorsAlias) {
    LoadedVendors v;
    load(v, fixture("vendor_aliases.dat"));
    ASSERT_EQ(v.table.vendor_count, 3);
    EXPECT_EQ(normalized(v.table, "AT"), "AT");
    EXPECT_EQ(normalized(v.table, "Cesaroni"), "CTI");
    // Alias codes longer than seven characters are kept whole, so catalogue files that spell the
    // maker out can still be mapped to its code.
    EXPECT_EQ(normalized(v.table, "Kosdon-by-AeroTech"), "AT");
    EXPECT_EQ(normalized(v.table, "Kosdon-b"), "Kosdon-b");
}

TEST(VendorTable, MissingFileGivesAnEmptyTableSilently) {
    LoadedVendors v;
    v.table.vendors.push_back({"OLD", "Left over"});
    v.table.vendor_count = 1;
    load(v, ::testing::TempDir() + "no_such_vendor.dat", 1);
    EXPECT_EQ(v.result, 0);
    EXPECT_EQ(v.table.vendor_count, 0);
    EXPECT_EQ(v.table.alias_count, 0);
    EXPECT_TRUE(v.table.vendors.empty());
    EXPECT_EQ(v.log.memory(), "");
    EXPECT_EQ(normalized(v.table, "ES"), "ES");
}

TEST(VendorTable, NameIsCutTo31CharactersWithoutTrailingBlank) {
    // Character 31 of this 40-character name is a blank.
    const std::string name = "Thirty Characters Long Company Inc Rocket";
    ASSERT_EQ(name[30], ' ');
    LoadedVendors v;
    load(v, write_temp_file("TCL " + name.substr(0, 40) + "\n"));
    ASSERT_EQ(v.table.vendor_count, 1);
    EXPECT_EQ(v.table.vendors[0].name, name.substr(0, 30));

    LoadedVendors plain;
    load(plain, write_temp_file("ABC " + std::string(40, 'n') + " ; AB\n", "_plain"));
    EXPECT_EQ(plain.table.vendors[0].name, std::string(31, 'n'));
    EXPECT_EQ(normalized(plain.table, "AB"), "ABC");
}

TEST(VendorTable, EmptyLineIsAVendorWithEmptyCodeAndName) {
    LoadedVendors v;
    load(v, write_temp_file("EST Estes ; ES\n\nAT AeroTech\n"));
    ASSERT_EQ(v.table.vendor_count, 3);
    EXPECT_EQ(v.table.vendors[1].code, "");
    EXPECT_EQ(v.table.vendors[1].name, "");
    EXPECT_EQ(v.table.vendors[2].code, "AT");
    EXPECT_EQ(v.table.vendors[2].name, "AeroTech");
    EXPECT_EQ(v.log.memory(), "vendordat: 3 vendors, 1 aliases\n");
}

TEST(VendorTable, LinesLongerThan79CharactersCountAsSeveralVendors) {
    const std::string line = "LONG " + std::string(90, 'x') + "\n";
    LoadedVendors v;
    load(v, write_temp_file(line));
    ASSERT_EQ(v.table.vendor_count, 2);
    EXPECT_EQ(v.table.vendors[0].code, "LONG");
    EXPECT_EQ(v.table.vendors[1].code, std::string(16, 'x'));
}

TEST(VendorTable, AliasAgainstTheNextSemicolonKeepsBothAliases) {
    LoadedVendors v;
    load(v, write_temp_file("EST Estes ; ES;ESTES\nQ Quest ;\n"));
    ASSERT_EQ(v.table.alias_count, 3);
    EXPECT_EQ(v.table.aliases[0].code, "ES;ESTES");
    EXPECT_EQ(v.table.aliases[1].code, "ESTES");
    // A ";" at the very end of a line introduces an empty alias and nothing else.
    EXPECT_EQ(v.table.aliases[2].code, "");
    EXPECT_EQ(v.table.aliases[2].vendor, 1);
    EXPECT_EQ(v.table.vendors[1].name, "Quest");
    EXPECT_EQ(normalized(v.table, "ESTES"), "EST");
}

TEST(VendorTable, IndentedLineStillGivesItsCode) {
    LoadedVendors v;
    load(v, write_temp_file("\tEST Estes Industries ; ES\n  AT AeroTech\n"));
    ASSERT_EQ(v.table.vendor_count, 2);
    EXPECT_EQ(v.table.vendors[0].code, "EST");
    EXPECT_EQ(v.table.vendors[0].name, "Estes Industries");
    EXPECT_EQ(normalized(v.table, "ES"), "EST");
    EXPECT_EQ(v.table.vendors[1].code, "AT");
    EXPECT_EQ(v.table.vendors[1].name, "AeroTech");
}

TEST(VendorTable, CrLfLineEndsLeaveNoCarriageReturnInCodes) {
    LoadedVendors v;
    load(v, write_temp_file("EST Estes Industries ; ES ; ESTES\r\nAT AeroTech\r\n"));
    ASSERT_EQ(v.table.vendor_count, 2);
    EXPECT_EQ(v.table.aliases[1].code, "ESTES");
    EXPECT_EQ(v.table.vendors[1].name, "AeroTech");
}

TEST(VendorTable, VerboseLogListsVendorsAndAliases) {
    LoadedVendors v;
    load(v, write_temp_file("EST Estes Industries ; ES ; ESTES\nAT AeroTech\n"), 1);
    EXPECT_EQ(v.log.memory(),
              "vendordat: 2 vendors, 2 aliases\n"
              "vendordat: 2 vendors, 2 aliases\n"
              "vendordat:   0:      EST - Estes Industries.\n"
              "vendordat:   1:       AT - AeroTech.\n"
              "\n"
              "vendordat:   0:       ES - EST (0)\n"
              "vendordat:   1:    ESTES - EST (0)\n"
              "\n");
}

TEST(VendorTable, ReloadReplacesThePreviousTable) {
    LoadedVendors v;
    load(v, write_temp_file("EST Estes ; ES\n"));
    load(v, write_temp_file("AT AeroTech\n", "_second"));
    EXPECT_EQ(v.table.vendor_count, 1);
    EXPECT_EQ(v.table.alias_count, 0);
    EXPECT_EQ(normalized(v.table, "ES"), "ES");
}

}  // namespace
}  // namespace altiq
