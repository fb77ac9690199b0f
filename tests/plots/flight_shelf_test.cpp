#include "plots/flight_shelf.h"

#include <gtest/gtest.h>

#include <string>

namespace altiq {
namespace {

FlightTrace named(const std::string& name) {
    FlightTrace trace;
    trace.name = name;
    return trace;
}

std::vector<std::string> names(const FlightShelf& shelf) {
    std::vector<std::string> out;
    for (const ShelvedFlight& flight : shelf.flights) out.push_back(flight.trace.name);
    return out;
}

// Twelve session flights with two files read in between: the ten newest session flights stay,
// newest first, the files stay whatever their age, and a flight the user chose to show is still
// shown after newer ones arrive while the newest one on show makes way for the next.
TEST(FlightShelf, KeepsTheTenNewestSessionFlightsAndEveryFile) {
    FlightShelf shelf;
    for (int i = 1; i <= 12; ++i) {
        shelve_session_flight(shelf, named("flight " + std::to_string(i)));
        if (i == 2) shelve_file_flight(shelf, named("old.csv"));
        if (i == 4) shelf.flights[2].shown = true;  // flight 2, chosen by the user
        if (i == 9) shelve_file_flight(shelf, named("new.csv"));
    }
    const std::vector<std::string> expected = {"flight 12", "flight 11", "flight 10", "flight 9",
                                               "flight 8",  "flight 7",  "flight 6",  "flight 5",
                                               "flight 4",  "flight 3",  "old.csv",   "new.csv"};
    EXPECT_EQ(names(shelf), expected);
    // Flight 2 fell off the end with the eleventh newer flight; the files and flight 12 remain.
    const std::vector<std::size_t> shown = shown_flights(shelf);
    EXPECT_EQ(shown, (std::vector<std::size_t>{0, 10, 11}));

    shelf.flights[9].shown = true;  // flight 3, the oldest kept
    shelve_session_flight(shelf, named("flight 13"));
    EXPECT_EQ(shelf.flights.size(), 12u);
    EXPECT_EQ(shelf.flights[9].trace.name, "flight 4");
    EXPECT_EQ(shown_flights(shelf), (std::vector<std::size_t>{0, 10, 11}));
}

}  // namespace
}  // namespace altiq
