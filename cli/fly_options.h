// Command-line options of altiq-fly and their parsing. A usage error yields a message and exit
// status 2; the values are applied to the program state by altiq_fly.cpp.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace altiq::cli {

struct FlyOptions {
    std::optional<std::string> motor_file;  // --motors
    bool builtin_motor = false;
    std::optional<int> integration;  // 0 rectangular, 1 trapezoid, 2 Adams'
    std::optional<int> atmosphere;   // Environment.model
    std::optional<double> base_altitude;  // m
    std::optional<double> rod_length;     // m
    std::optional<float> temperature;     // °C
    std::optional<float> pressure;        // mbar
    bool json = false;
    bool list_motors = false;
    bool help = false;
};

struct ParseResult {
    FlyOptions options;
    std::string error;  // empty when the command line was understood
};

ParseResult parse_fly_options(const std::vector<std::string>& args);

extern const char* const kFlyUsage;

// Names used on the command line and in the JSON output.
const char* integration_name(int integration);
const char* atmosphere_name(int model);

}  // namespace altiq::cli
