#include "display/units.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text_format.h"
#include "display/text_lines.h"

namespace altiq {
namespace {

struct ShownValue {
    Quantity quantity;
    UnitChoice units;
    double internal;
    int decimals;
    const char* shown;
    const char* suffix;
};

UnitChoice with(int UnitChoice::*field, int value) {
    UnitChoice u;
    u.*field = value;
    return u;
}

TEST(UnitsTest, ValuesShowInTheChosenUnitWithItsSuffix) {
    const ShownValue cases[] = {
        {Quantity::linear, with(&UnitChoice::linear, 0), 10, 1, "32.8", " ft."},
        {Quantity::linear, with(&UnitChoice::linear, 1), 10, 1, "10.0", " m."},
        {Quantity::diameter, with(&UnitChoice::linear, 1), 1, 3, "25.400", " mm."},
        {Quantity::weight, with(&UnitChoice::weight, 0), 1, 3, "35.274", " oz."},
        {Quantity::weight, with(&UnitChoice::weight, 1), 1, 3, "2.205", " lb."},
        {Quantity::thrust, with(&UnitChoice::thrust, 1), 100, 1, "22.5", " lb."},
        {Quantity::pressure, with(&UnitChoice::pressure, 2), 1013.25, 2, "29.92", " in.Hg"},
        {Quantity::pressure, with(&UnitChoice::pressure, 0), 1013.25, 2, "2116.22", " lb/ft²"},
        {Quantity::velocity, with(&UnitChoice::velocity, 3), 10, 1, "36.0", " kph"},
        {Quantity::velocity, with(&UnitChoice::velocity, 4), 10, 1, "19.4", " knots"},
        {Quantity::density, with(&UnitChoice::density, 1), 0.0023769, 5, "1.22494", " kg/m3"},
        {Quantity::acceleration, with(&UnitChoice::acceleration, 2), 9.80621, 2, "1.00", " G's"},
        {Quantity::acceleration, with(&UnitChoice::acceleration, 0), 1, 1, "3.3", " ft/sec²"},
    };
    for (const ShownValue& c : cases) {
        EXPECT_EQ(format_decimals(c.decimals, to_display(c.quantity, c.units, c.internal)), c.shown)
            << c.shown;
        EXPECT_STREQ(unit_suffix(c.quantity, c.units), c.suffix);
    }
}

TEST(UnitsTest, AChoiceOutsideItsListShowsTheFirstUnit) {
    EXPECT_STREQ(unit_suffix(Quantity::velocity, with(&UnitChoice::velocity, 9)), " ft/sec");
    EXPECT_STREQ(unit_suffix(Quantity::weight, with(&UnitChoice::weight, -1)), " oz.");
    EXPECT_STREQ(temperature_suffix(with(&UnitChoice::temperature, 5)), " °C");
}

TEST(UnitsTest, TemperaturesConvertBothWays) {
    EXPECT_EQ(format("%.1f", celsius_to_fahrenheit(15.0f)), "59.0");
    EXPECT_FLOAT_EQ(fahrenheit_to_celsius(59.0f), 15.0f);
    EXPECT_FLOAT_EQ(celsius_to_fahrenheit(-40.0f), -40.0f);
    EXPECT_FLOAT_EQ(temperature_to_display(with(&UnitChoice::temperature, 0), 21.5f), 21.5f);
    EXPECT_STREQ(temperature_suffix(with(&UnitChoice::temperature, 1)), " °F");
    EXPECT_STREQ(altitude_reference_suffix(with(&UnitChoice::altitude_reference, 1)), " MSL");
}

TEST(UnitsTest, ScaleUnitsTruncatesIn32BitArithmetic) {
    EXPECT_EQ(scale_units(620, 912, 25), 16);  // 15500 / 912 = 16.99
    EXPECT_EQ(scale_units(620, 912, 150), 101);
    EXPECT_EQ(scale_units(420, 600, 6125), 4287);
    // 70000 × 70000 wraps at 2^32 before the division.
    EXPECT_EQ(scale_units(70000, 1, 70000), 605032704);
    EXPECT_EQ(scale_units(70000, 2, 70000), 302516352);
    EXPECT_EQ(scale_units(5, 0, 7), 0);
}

}  // namespace
}  // namespace altiq
