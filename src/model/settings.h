// The user's options: display units, calculation method and the switches kept in the settings
// file. Unit choices change only what is shown and typed, never what is stored.
#pragma once

#include <string>

namespace altiq {

struct UnitChoice {
    int linear = 0;              // 0 ft, 1 m
    int weight = 0;              // 0 oz, 1 lb, 2 kg
    int thrust = 0;              // 0 N, 1 lb
    int temperature = 1;         // 0 C, 1 F
    int altitude_reference = 0;  // 0 AGL, 1 MSL
    int pressure = 2;            // 0 lb/ft2, 1 mbar, 2 in.Hg
    int velocity = 0;            // 0 ft/sec, 1 m/sec, 2 mph, 3 kph, 4 knots
    int acceleration = 0;        // 0 ft/sec2, 1 m/sec2, 2 G's
    int density = 0;             // 0 sl/ft3, 1 kg/m3
};

struct Settings {
    int calc_method = 0;   // 0 own method, 1 second method, 2 "RSIM" (second method's engine)
    int integration = 0;   // 0 rectangular, 1 trapezoidal, 2 Adams'
    double dt = 0.001;     // s, shown and reported only
    int update_mode = 0;   // 0 normal, 1 slower, 2 only at completion
    int full_screen = 1;
    int data_below = 0;
    int print_page1 = 1;
    int print_page2 = 1;
    int verbose = 1;
    int ignore_missing_motor = 0;
    UnitChoice units;
    int constant_density = 0;
    int mach_transition = 8;  // tenths of Mach: 8 or 9
    int korvalin_report = 0;
    int tracking_baseline_units = 0;  // 0 feet, 1 metres
    double tracking_baseline = 0;
    std::string motor_file;  // at most 255 characters
};

}  // namespace altiq
