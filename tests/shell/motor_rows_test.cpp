// The stage dialogs' motor table without Qt: the cells of a motor worked by hand, the natural
// designation order, the filter and the choosers, and the weight the dialog shows as the choice
// changes.
#include "shell/motor_rows.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "motors/motor_table.h"
#include "motors/vendor_table.h"
#include "shell/rocket_entry.h"
#include "support/started_program.h"
#include "support/test_motor.h"

namespace altiq {
namespace {

TEST(MotorRows, CellsInTheDisplayUnits) {
    MotorTable table;
    testing::TestMotor f;
    f.times = {0, 0.1f, 3.1f};
    f.thrusts = {0, 30, 0};
    f.propellant_kg = 0.0283;
    f.loaded_kg = 0.0567;
    f.impulse = 71.4;  // F: 40 to 80 N·s
    f.diameter_mm = 29;
    f.delays = {4, 7, 10};
    f.manufacturer = "AT";
    f.designation_prefix = "F23FJ-";
    const int motor = testing::append_test_motor(table, f);
    table.motors[motor].length_mm = 124;
    table.motors[motor].average_thrust = 23.04;
    VendorTable vendors;
    vendors.vendors.push_back({"AT", "Aerotech"});

    UnitChoice kilograms;
    kilograms.weight = kWeightKilograms;
    const std::vector<MotorRow> rows = motor_rows(table, vendors, kilograms);
    ASSERT_EQ(rows.size(), 1u);
    const MotorRow& row = rows[0];
    const std::array<std::string, kMotorColumnCount> cells = {"Aerotech", "F23FJ-0", "F",    "29",
                                                              "124",      "71.4",    "23.0", "3.10",
                                                              "4-7-10",   "0.028",   "0.057"};
    EXPECT_EQ(row.cells, cells);
    EXPECT_EQ(row.maker_code, "AT");
    EXPECT_EQ(motor_column_title(kMotorLoadedMass, kilograms), "Loaded (kg.)");
    // Ounces, and a maker the vendor table does not know shows its code.
    vendors.vendors.clear();
    const MotorRow ounces = motor_rows(table, vendors, UnitChoice{})[0];
    EXPECT_EQ(ounces.cells[kMotorMaker], "AT");
    EXPECT_EQ(ounces.cells[kMotorLoadedMass], "2.000");
    // A plugged motor's delay reads P, not the 0 s its flight runs to.
    table.motors[motor].delays = {0, -1};
    table.motors[motor].delay_count = 1;
    table.motors[motor].plugged = true;
    EXPECT_EQ(motor_rows(table, vendors, UnitChoice{})[0].cells[kMotorDelays], "P");
}

TEST(MotorRows, DesignationsSortNaturally) {
    // Each is before the next.
    const char* const order[] = {"1/4A3-3T", "1/2A6-2", "A8-3",     "B6-4",   "C6-5",
                                 "F23FJ",    "F23SK",   "F40W",     "F115SN", "G64W",
                                 "H128W",    "K1100T",  "MicroMaxx"};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        SCOPED_TRACE(order[i]);
        EXPECT_TRUE(designation_before(order[i], order[i + 1]));
        EXPECT_FALSE(designation_before(order[i + 1], order[i]));
    }
    EXPECT_FALSE(designation_before("F23", "F23"));
}

class MotorRowsFilter : public ::testing::Test {
  protected:
    void SetUp() override {
        const struct {
            const char* maker;
            const char* designation;
            double impulse;
            int diameter;
        } motors[] = {{"ES", "A8-", 2.5, 18},
                      {"AT", "F23FJ-", 60, 29},
                      {"AT", "F115SN-", 79, 29},
                      {"CTI", "F36BS-", 50, 24},
                      {"ES", "C6-", 9, 18}};
        for (const auto& m : motors) {
            testing::TestMotor t;
            t.times = {0, 1};
            t.thrusts = {1, 0};
            t.impulse = m.impulse;
            t.diameter_mm = m.diameter;
            t.manufacturer = m.maker;
            t.designation_prefix = m.designation;
            testing::append_test_motor(table, t);
        }
        vendors.vendors = {{"AT", "Aerotech"}, {"CTI", "Cesaroni"}, {"ES", "Estes"}};
        rows = motor_rows(table, vendors, UnitChoice{});
    }

    std::vector<int> passing(const MotorRowFilter& filter) const {
        std::vector<int> kept;
        for (const MotorRow& row : rows) {
            if (motor_row_passes(row, filter)) kept.push_back(row.motor);
        }
        return kept;
    }

    MotorTable table;
    VendorTable vendors;
    std::vector<MotorRow> rows;
};

TEST_F(MotorRowsFilter, TextClassDiameterAndMaker) {
    const struct {
        const char* text;
        const char* impulse_class;
        int diameter;
        const char* maker;
        std::vector<int> kept;
    } cases[] = {
        {"", "", 0, "", {0, 1, 2, 3, 4}}, {"f", "", 0, "", {1, 2, 3}},  // designations
        {"AERO", "", 0, "", {1, 2}},                                    // maker name, any case
        {"cti", "", 0, "", {3}},                                        // maker code
        {"ES", "", 0, "", {0, 3, 4}},  // code ES, and "CesaronI" holds "es"
        {"", "F", 0, "", {1, 2, 3}},      {"", "A", 0, "", {0}},       {"", "", 29, "", {1, 2}},
        {"", "", 0, "ES", {0, 4}},        {"115", "F", 29, "AT", {2}}, {"zz", "", 0, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + "|" + c.impulse_class + "|" + c.maker);
        EXPECT_EQ(passing(motor_row_filter(c.text, c.impulse_class, c.diameter, c.maker)), c.kept);
    }
}

TEST_F(MotorRowsFilter, ChoosersListEachValueOnceInOrder) {
    EXPECT_EQ(motor_class_choices(rows), (std::vector<std::string>{"A", "C", "F"}));
    EXPECT_EQ(motor_diameter_choices(rows), (std::vector<int>{18, 24, 29}));
    const std::vector<std::pair<std::string, std::string>> makers = {
        {"AT", "Aerotech"}, {"CTI", "Cesaroni"}, {"ES", "Estes"}};
    EXPECT_EQ(motor_maker_choices(rows), makers);
}

TEST_F(MotorRowsFilter, ColumnsOrderByTheirFigures) {
    std::vector<const MotorRow*> sorted;
    for (const MotorRow& row : rows) sorted.push_back(&row);
    const auto order = [&](int column) {
        std::stable_sort(sorted.begin(), sorted.end(),
                         [column](const MotorRow* a, const MotorRow* b) {
                             return motor_row_before(*a, *b, column);
                         });
        std::vector<int> motors;
        for (const MotorRow* row : sorted) motors.push_back(row->motor);
        return motors;
    };
    EXPECT_EQ(order(kMotorDesignation), (std::vector<int>{0, 4, 1, 3, 2}));
    EXPECT_EQ(order(kMotorTotalImpulse), (std::vector<int>{0, 4, 3, 1, 2}));
    EXPECT_EQ(order(kMotorMaker), (std::vector<int>{1, 2, 3, 0, 4}));
    EXPECT_EQ(order(kMotorClass), (std::vector<int>{0, 4, 1, 3, 2}));
}

TEST(MotorRows, DerivedWeightFollowsTheChosenMotorAndCount) {
    ProgramState state;
    MotorTable& table = state.catalogues.motors;
    for (double loaded : {0.0162, 0.0250}) {
        testing::TestMotor t;
        t.times = {0, 1};
        t.thrusts = {1, 0};
        t.loaded_kg = loaded;
        testing::append_test_motor(table, t);
    }
    testing::start_offline(state, MotorSource::given);
    state.document.settings.units.weight = kWeightKilograms;
    Stage& stage = state.document.rocket.stages[0];
    stage.core_motor = 0;
    stage.empty_weight = 0.1;
    StageEntry entry = open_stage(state.document, state.catalogues, 0);
    entry.core.row = row_of_motor(table, 1);
    entry.core.count.value = 2;
    EXPECT_EQ(derived_stage_weight(state.document, table, 0, entry).text, "0.150  kg.");
    // Typing the weight with the motors: the empty weight is what is left.
    entry.weight_includes_motors = true;
    entry.loaded_weight.value = 0.2;
    EXPECT_EQ(derived_stage_weight(state.document, table, 0, entry).text, "0.150  kg.");
    entry.core.row = row_of_motor(table, 0);
    EXPECT_EQ(derived_stage_weight(state.document, table, 0, entry).text, "0.168  kg.");
}

}  // namespace
}  // namespace altiq
