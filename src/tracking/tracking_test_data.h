// The four built-in "Pink Book" sets of tracking readings offered for checking the calculator:
// a name (which also becomes the rocket name when loaded), a baseline in feet and the two
// trackers' azimuth and elevation in degrees.
#pragma once

#include <array>

namespace altiq {

struct TrackingTestSet {
    const char* name;
    double baseline_ft;
    double azimuth1;  // degrees
    double elevation1;
    double azimuth2;
    double elevation2;
};

inline constexpr std::array<TrackingTestSet, 4> kPinkBookTestSets{{
    {"TRK test data #1", 300, 90, 45, 50, 40},
    {"TRK test data #2", 300, 30, 45, 60, 45},
    {"TRK test data #3", 300, 120, 75, 25, 55},
    {"TRK test data #4", 300, 30, 80, 40, 85},
}};

}  // namespace altiq
