// Checks every property a motor table read from a file must have: consecutive point ranges, each
// curve starting at (0 s, 0 N) and ending with zero thrust at its burn time, distinct times, and
// lists that describe exactly the records.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "motors/motor_table.h"

namespace altiq::testing_files {

inline void expect_file_table_invariants(const MotorTable& table, const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_GE(motor_count(table), 1);
    ASSERT_EQ(table.motors.size(), static_cast<std::size_t>(motor_count(table)));
    ASSERT_EQ(table.names.size(), table.motors.size());
    ASSERT_EQ(table.list_labels.size(), table.motors.size());
    ASSERT_EQ(table.point_times.size(), static_cast<std::size_t>(kPointCapacity));
    ASSERT_LE(table.points_used, kPointCapacity);

    std::vector<int> order = table.sorted_order;
    std::sort(order.begin(), order.end());
    std::vector<int> identity(motor_count(table));
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(order, identity);
    for (int p = 0; p < static_cast<int>(table.sorted_order.size()); ++p) {
        EXPECT_EQ(table.motors[table.sorted_order[p]].sort_rank, p);
    }

    int next_point = 0;
    for (int i = 0; i < motor_count(table); ++i) {
        const Motor& m = table.motors[i];
        SCOPED_TRACE("motor " + std::to_string(i) + " " + m.designation);
        EXPECT_EQ(table.names[i], m.manufacturer + "  " + m.designation);
        ASSERT_EQ(m.first_point, next_point);
        ASSERT_GE(m.point_count, 1);
        next_point += m.point_count;
        ASSERT_LE(next_point, table.points_used);
        const float* t = &table.point_times[m.first_point];
        const float* f = &table.point_thrusts[m.first_point];
        EXPECT_EQ(t[0], 0.0f);
        EXPECT_EQ(f[0], 0.0f);
        EXPECT_EQ(f[m.point_count - 1], 0.0f);
        // The closing zero may have been folded into a point up to 0.0001 s before it.
        EXPECT_NEAR(t[m.point_count - 1], m.burn_time, 0.0001 + 1e-6);
        for (int k = 1; k < m.point_count; ++k) {
            EXPECT_GT(std::fabs(t[k] - t[k - 1]), 0.0001) << "point " << k;
        }
        EXPECT_TRUE(std::isfinite(m.total_impulse));
        EXPECT_TRUE(std::isfinite(m.average_thrust));
        EXPECT_GE(m.delay_count, 0);
        EXPECT_LE(m.delay_count, kMaxDelays);
        if (m.delay_count > 0 && m.delay_count < kMaxDelays) {
            EXPECT_EQ(m.delays[m.delay_count], -1);
        }
    }
    EXPECT_EQ(next_point, table.points_used);
}

}  // namespace altiq::testing_files
