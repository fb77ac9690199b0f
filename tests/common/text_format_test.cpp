#include "common/text_format.h"

#include <gtest/gtest.h>

#include <string>

namespace altiq {
namespace {

TEST(TextFormat, FormatsShortAndLongTexts) {
    EXPECT_EQ(format("%5.2f|%-4s|%d", 3.14159, "ab", 42), " 3.14|ab  |42");
    std::string long_text(1000, 'x');
    EXPECT_EQ(format("<%s>", long_text.c_str()), "<" + long_text + ">");
}

}  // namespace
}  // namespace altiq
