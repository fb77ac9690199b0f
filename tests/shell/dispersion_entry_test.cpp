// The "Run Dispersion" dialog's entry: the fields open with the query's values and give them
// back; a value outside its range is refused with the range named and the query left as it was.
#include "shell/dispersion_entry.h"

#include <gtest/gtest.h>

namespace altiq {
namespace {

TEST(DispersionEntry, OpensWithTheDefaultsAndGivesThemBack) {
    const DispersionQuery defaults;
    const DispersionEntry entry = open_dispersion(defaults);
    EXPECT_EQ(entry.flights.text, "1000");
    EXPECT_EQ(entry.seed.text, "1");
    const char* texts[] = {"20.00", "15.00", "5.00", "2.00", "3.00", "1.00", "5.00"};
    for (std::size_t i = 0; i < entry.sigmas.size(); ++i) EXPECT_EQ(entry.sigmas[i].text, texts[i]);
    DispersionQuery back;
    back.flights = 7;
    EXPECT_EQ(store_dispersion_entry(back, entry), "");
    EXPECT_EQ(back.flights, 1000);
    EXPECT_EQ(back.seed, 1u);
    EXPECT_EQ(back.sigmas, DispersionSigmas{});
}

TEST(DispersionEntry, RefusesValuesOutsideTheirRanges) {
    struct Case {
        int field;  // -2 flights, -1 seed, else the sigma row
        double value;
        const char* message;  // empty: stored
    } cases[] = {
        {-2, 1, ""},
        {-2, 1'000'000, ""},
        {-2, 0, "The number of flights must be a whole number from 1 to 1000000."},
        {-2, 1'000'001, "The number of flights must be a whole number from 1 to 1000000."},
        {-2, 2.5, "The number of flights must be a whole number from 1 to 1000000."},
        {-1, 0, ""},
        {-1, -1, "The seed must be a whole number from 0 to 1000000000."},
        {0, 100, ""},
        {0, 100.5, "The standard deviation of the wind speed must be 0 to 100 %."},
        {1, -0.1, "The standard deviation of the wind direction must be 0 to 90 degrees."},
        {5, 90, ""},
        {6, 101, "The standard deviation of the recovery Cd must be 0 to 100 %."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.field << " " << c.value);
        DispersionEntry entry = open_dispersion(DispersionQuery{});
        NumberField& field = c.field == -2   ? entry.flights
                             : c.field == -1 ? entry.seed
                                             : entry.sigmas[static_cast<std::size_t>(c.field)];
        field.value = c.value;
        DispersionQuery query;
        query.flights = 3;
        EXPECT_EQ(store_dispersion_entry(query, entry), c.message);
        if (c.message[0] != '\0') {
            EXPECT_EQ(query.flights, 3);  // left as it was
        } else if (c.field >= 0) {
            EXPECT_EQ(query.sigmas.*kDispersionSigmaRows[static_cast<std::size_t>(c.field)].sigma,
                      c.value);
        }
    }
}

}  // namespace
}  // namespace altiq
