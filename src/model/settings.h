// The user's options: display units, calculation method and the switches kept in the settings
// file. Unit choices change only what is shown and typed, never what is stored.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace altiq {

// How many recent configuration files the settings keep.
inline constexpr std::size_t kRecentConfigLimit = 5;

// The codes of each unit choice: the stored integers, and the positions in the lists of the unit
// table (display/units.h).
enum LinearChoice : int { kLinearFeet = 0, kLinearMetres = 1 };
enum WeightChoice : int { kWeightOunces = 0, kWeightPounds = 1, kWeightKilograms = 2 };
enum ThrustChoice : int { kThrustNewtons = 0, kThrustPounds = 1 };
enum TemperatureChoice : int { kTemperatureCelsius = 0, kTemperatureFahrenheit = 1 };
enum AltitudeReferenceChoice : int { kAltitudeAgl = 0, kAltitudeMsl = 1 };
enum PressureChoice : int {
    kPressurePoundsPerSquareFoot = 0,
    kPressureMillibar = 1,
    kPressureInchesOfMercury = 2,
};
enum VelocityChoice : int {
    kVelocityFeetPerSecond = 0,
    kVelocityMetresPerSecond = 1,
    kVelocityMph = 2,
    kVelocityKph = 3,
    kVelocityKnots = 4,
};
enum AccelerationChoice : int {
    kAccelerationFeetPerSecondSquared = 0,
    kAccelerationMetresPerSecondSquared = 1,
    kAccelerationGees = 2,
};
enum DensityChoice : int { kDensitySlugsPerCubicFoot = 0, kDensityKilogramsPerCubicMetre = 1 };

struct UnitChoice {
    int linear = kLinearFeet;                              // LinearChoice
    int weight = kWeightOunces;                            // WeightChoice
    int thrust = kThrustNewtons;                           // ThrustChoice
    int temperature = kTemperatureFahrenheit;              // TemperatureChoice
    int altitude_reference = kAltitudeAgl;                 // AltitudeReferenceChoice
    int pressure = kPressureInchesOfMercury;               // PressureChoice
    int velocity = kVelocityFeetPerSecond;                 // VelocityChoice
    int acceleration = kAccelerationFeetPerSecondSquared;  // AccelerationChoice
    int density = kDensitySlugsPerCubicFoot;               // DensityChoice
};

// Settings.calc_method: the own method, the second method, or the second method's engine under
// the name "RSIM".
enum CalcMethod : int { kOwnMethod = 0, kKorvalinMethod = 1, kRsimMethod = 2 };
// Settings.integration: the own method's integration rule.
enum IntegrationRule : int { kRectangularRule = 0, kTrapezoidalRule = 1, kAdamsRule = 2 };
// Settings.mass_model: how the own method burns the propellant: at a constant rate over the burn,
// in proportion to the impulse delivered, or along the motor's mass curve where it has one (else
// in proportion to the impulse).
enum MassModel : int { kConstantRateMass = 0, kImpulseMass = 1, kCurveMass = 2 };
// Settings.update_mode: how often the window repaints during a flight.
enum UpdateMode : int { kUpdateNormal = 0, kUpdateSlower = 1, kUpdateAtCompletion = 2 };
// Settings.playback_speed: how fast the window plays a flight, as a multiple of real time; 0 plays
// it as fast as the machine steps it.
enum PlaybackSpeed : int {
    kPlaybackAsFast = 0,
    kPlaybackRealTime = 1,
    kPlaybackTwice = 2,
    kPlaybackFiveTimes = 5,
    kPlaybackTenTimes = 10,
};
// Settings.tracking_baseline_units and the tracking calculator's baseline unit.
enum BaselineUnits : int { kBaselineFeet = 0, kBaselineMetres = 1 };

struct Settings {
    int calc_method = kOwnMethod;          // CalcMethod
    int integration = kRectangularRule;    // IntegrationRule
    int mass_model = kConstantRateMass;    // MassModel
    double dt = 0.001;                     // s, shown and reported only
    int update_mode = kUpdateNormal;       // UpdateMode
    int playback_speed = kPlaybackAsFast;  // PlaybackSpeed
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
    int tracking_baseline_units = kBaselineFeet;  // BaselineUnits
    double tracking_baseline = 0;
    std::string motor_file;  // at most 255 characters
    // The configuration files last opened or saved, most recent first, at most
    // kRecentConfigLimit; the window reopens the first at start.
    std::vector<std::string> recent_configs;
};

}  // namespace altiq
