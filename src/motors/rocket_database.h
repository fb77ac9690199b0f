// The rocket kit catalogue ("rocket.dat"): name, weight, length, diameter, catalogue number and
// description of commercial kits, read once and kept for the run.
#pragma once

#include <string>
#include <vector>

namespace altiq {

struct RocketEntry {
    std::string name;  // up to 35 characters
    float weight_oz = 0;
    float length_in = 0;
    float diameter_in = 0;
    std::string catalog_number;  // up to 7 characters
    std::string description;     // up to 127 characters, UTF-8
};

struct RocketDatabase {
    bool loaded = false;
    std::vector<RocketEntry> entries;
    int entry_count = 0;
};

}  // namespace altiq
