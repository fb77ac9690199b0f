#include "motors/motor_table.h"

#include <gtest/gtest.h>

#include "motors/vendor_table.h"

namespace altiq {
namespace {

Motor named(const char* manufacturer, const char* designation) {
    Motor m;
    m.manufacturer = manufacturer;
    m.designation = designation;
    return m;
}

MotorTable table_of(std::vector<Motor> motors) {
    MotorTable t;
    t.motors = std::move(motors);
    build_motor_lists(t);
    return t;
}

TEST(BuiltinMotor, HoldsTheFixedA8Figures) {
    MotorTable t;
    install_builtin_motor(t);
    ASSERT_EQ(motor_count(t), 1);
    EXPECT_EQ(t.points_used, 10);
    EXPECT_EQ(t.names[0], "ES  A8");
    EXPECT_EQ(t.list_labels[0], "A8  ES");
    EXPECT_EQ(t.sorted_order, std::vector<int>{0});
    const Motor& m = t.motors[0];
    EXPECT_EQ(m.total_impulse, 2.3);
    EXPECT_EQ(m.delay_count, 3);
    EXPECT_EQ(m.delays[3], -1);
    EXPECT_EQ(static_cast<int>(t.point_times.size()), kPointCapacity);
}

TEST(InterpolateTable, ClampsAndInterpolatesTheBuiltinCurve) {
    MotorTable t;
    install_builtin_motor(t);
    struct Case {
        double time;
        float thrust;
    };
    for (Case c : {Case{0.1, 8.3f}, Case{0.45, 0.0f}, Case{0.6, 0.0f}, Case{0.19, 9.65f},
                   Case{0.15, 8.3f}, Case{-1.0, 0.0f}}) {
        EXPECT_NEAR(motor_thrust(t, 0, c.time), c.thrust, 1e-5) << "at " << c.time;
    }
}

TEST(MotorLists, SortByLabelBytewiseAndKeepFileOrderForTies) {
    MotorTable t = table_of({named("ES", "C6"), named("ES", "A8"), named("AB", "B4"),
                             named("ES", "a1"), named("ES", "A8")});
    EXPECT_EQ(t.sorted_order, (std::vector<int>{1, 4, 2, 0, 3}));
    EXPECT_EQ(t.motors[0].sort_rank, 3);
    EXPECT_EQ(t.motors[1].sort_rank, 0);
    EXPECT_EQ(t.motors[2].sort_rank, 2);
    EXPECT_EQ(t.motors[3].sort_rank, 4);
    EXPECT_EQ(t.motors[4].sort_rank, 1);
}

TEST(FindMotor, ComparesNormalisedNamesAndReturnsCountWhenAbsent) {
    MotorTable t;
    install_builtin_motor(t);
    VendorTable none;
    EXPECT_EQ(find_motor(t, none, "ES", "A8"), 0);
    EXPECT_EQ(find_motor(t, none, "ES", "B6"), 1);

    // ES listed as an alias of EST: the lookup asks for "EST  A8", which the built-in motor's
    // name (never normalised) is not.
    VendorTable est;
    est.vendors = {{"EST", "Estes Industries"}};
    est.vendor_count = 1;
    est.aliases = {{"ES", 0}};
    est.alias_count = 1;
    EXPECT_EQ(find_motor(t, est, "ES", "A8"), 1);

    MotorTable twice = table_of({named("ES", "A8"), named("ES", "A8")});
    EXPECT_EQ(find_motor(twice, none, "ES", "A8"), 0);
}

// Stored indices come from files and dialogs; the one check must take exactly the records, and an
// index it takes must be good for the lists as well.
TEST(MotorIndex, NamesExactlyTheRecordsOfTheTable) {
    MotorTable t = table_of({named("ES", "A8"), named("ES", "C6"), named("AT", "F20")});
    struct Case {
        int index;
        bool named_record;
    };
    for (const Case c : {Case{-2147483647 - 1, false}, Case{-1, false}, Case{0, true},
                         Case{2, true}, Case{3, false}, Case{2147483647, false}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(is_motor_index(t, c.index), c.named_record);
        EXPECT_EQ(find_motor_record(t, c.index), c.named_record ? &t.motors[c.index] : nullptr);
        if (c.named_record) {
            EXPECT_EQ(t.names.at(c.index),
                      t.motors[c.index].manufacturer + "  " + t.motors[c.index].designation);
            EXPECT_EQ(t.list_labels.at(c.index),
                      t.motors[c.index].designation + "  " + t.motors[c.index].manufacturer);
        }
    }
    EXPECT_EQ(motor_count(t), 3);
    EXPECT_FALSE(is_motor_index(MotorTable{}, 0));
}

}  // namespace
}  // namespace altiq
