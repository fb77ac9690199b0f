#include "sim/atmosphere.h"

#include <cmath>

#include "common/conversions.h"
#include "model/rocket.h"
#include "motors/motor_table.h"

namespace altiq {
namespace {

// The model's single-precision constants. Printed results depend on these being floats.
constexpr float kTropopauseFt = 36089.0f;
constexpr float kLapse = -0.0019812f;         // K/ft below the tropopause
constexpr float kGasScale = 96.03369140625f;  // ft/K, gas constant over standard gravity
constexpr float kStdSeaLevelPsf = 2116.22f;   // lb/ft², standard sea-level pressure
constexpr double kGravityFps2 = 32.1742;      // turns the gas scale into a gas constant
constexpr double kGamma = 1.4;
constexpr double kTropopauseDrop = 71.5;      // K below the sea-level temperature
constexpr double kStdTropopausePsf = 472.68;  // lb/ft²
constexpr double kStdTropopauseC = -56.5;
constexpr double kStdTropopauseK = 216.65;
constexpr double kReferenceDensity = 0.0023769;  // slug/ft³, standard sea level
constexpr double kPsfPerMillibar = 2.08855;

struct DerivedConstants {
    float k;      // gas scale × lapse
    float n;      // 1 / k
    float c;      // 288.15 / lapse
    float h;      // gas scale × 216.65, ft
    float p_ref;  // 2116.22^k
};

// std::pow is not constexpr, so the derived values are computed on first use and then shared.
const DerivedConstants& derived_constants() {
    static const DerivedConstants constants = [] {
        DerivedConstants d{};
        d.k = kGasScale * kLapse;
        d.n = 1.0f / d.k;
        d.c = static_cast<float>(288.15 / kLapse);
        d.h = static_cast<float>(kGasScale * kStdTropopauseK);
        d.p_ref = static_cast<float>(
            std::pow(static_cast<double>(kStdSeaLevelPsf), static_cast<double>(d.k)));
        return d;
    }();
    return constants;
}

constexpr int kHotPoints = 17;
constexpr float kHotAltitudes[kHotPoints] = {-2000, 0,     5200,  10600, 15700, 21000,
                                             26000, 31200, 36000, 40000, 40100, 40500,
                                             45200, 50600, 51000, 51100, 61300};
constexpr float kHotTemperatures[kHotPoints] = {43.7f,  39.4f,  28.7f,  17.7f,  7.2f,   -3.6f,
                                                -14.0f, -24.6f, -34.5f, -42.8f, -42.8f, -42.6f,
                                                -41.5f, -40.1f, -40.0f, -40.0f, -39.0f};

constexpr int kColdPoints = 14;
constexpr float kColdAltitudes[kColdPoints] = {-2000, 0,     3000,  10000, 13600, 18000, 22600,
                                               27300, 28000, 42000, 45100, 51500, 52000, 61000};
constexpr float kColdTemperatures[kColdPoints] = {-66.2f, -51.1f, -26.1f, -26.1f, -33.9f,
                                                  -43.4f, -53.3f, -63.5f, -65.0f, -65.0f,
                                                  -72.6f, -86.1f, -87.2f, -87.2f};

}  // namespace

namespace {

// The defaults, the sea-level figures, pressure, density, speed of sound and Mach number: all a
// flight step reads. Returns the pressure temperature (K), which governs density and the speed of
// sound.
float compute_flight_fields(float h, float speed_fps, AtmosphereState& air) {
    const DerivedConstants& d = derived_constants();

    if (air.sea_level_temperature == 0.0f && air.sea_level_pressure == 0.0f) {
        air.sea_level_temperature = 15.0f;
    }
    if (air.sea_level_pressure == 0.0f) air.sea_level_pressure = 1013.25f;

    air.sl_temperature_k = static_cast<float>(air.sea_level_temperature + kKelvinAtZeroCelsius);
    air.sl_pressure_psf = static_cast<float>(air.sea_level_pressure * kPsfPerMillibar);

    // Pressure follows the lapse from the sea-level temperature, not the blended profile; the
    // same temperature then governs density and the speed of sound.
    float t_pressure;
    if (h > kTropopauseFt) {
        t_pressure = static_cast<float>(air.sl_temperature_k - kTropopauseDrop);
        const float ratio = air.sl_temperature_k / t_pressure;
        const float exponent = -(h - kTropopauseFt) / (kGasScale * t_pressure);
        air.pressure = static_cast<float>(
            air.sl_pressure_psf * std::pow(static_cast<double>(ratio), static_cast<double>(d.n)) *
            std::exp(static_cast<double>(exponent)));
    } else {
        t_pressure = kLapse * h + air.sl_temperature_k;
        const float ratio = air.sl_temperature_k / t_pressure;
        air.pressure = static_cast<float>(
            air.sl_pressure_psf * std::pow(static_cast<double>(ratio), static_cast<double>(d.n)));
    }

    air.density = static_cast<float>(air.pressure / (kGasScale * t_pressure * kGravityFps2));
    air.speed_of_sound =
        static_cast<float>(std::sqrt(kGamma * kGasScale * t_pressure * kGravityFps2));
    air.mach = speed_fps / air.speed_of_sound;
    return t_pressure;
}

}  // namespace

void compute_atmosphere(float altitude_ft, float speed_fps, AtmosphereState& air) {
    const DerivedConstants& d = derived_constants();
    const float h = altitude_ft;
    compute_flight_fields(h, speed_fps, air);

    const float standard_c =
        h > kTropopauseFt ? static_cast<float>(kStdTropopauseC) : kLapse * h + 15.0f;

    // Warm and cold days blend the standard profile with the hot or cold day profile.
    const float sl_c = air.sea_level_temperature;
    if (sl_c < 15.0f) {
        const float cold = interpolate_table(h, kColdAltitudes, kColdTemperatures, kColdPoints);
        air.temperature =
            static_cast<float>((standard_c * (sl_c + 51.1) + cold * (15.0f - sl_c)) / 66.1);
    } else if (sl_c > 15.0f) {
        const float hot = interpolate_table(h, kHotAltitudes, kHotTemperatures, kHotPoints);
        air.temperature =
            static_cast<float>((standard_c * (39.4 - sl_c) + hot * (sl_c - 15.0f)) / 24.4);
    } else {
        air.temperature = standard_c;
    }
    air.temperature_k = static_cast<float>(air.temperature + kKelvinAtZeroCelsius);

    air.pressure_ratio = air.pressure / air.sl_pressure_psf;

    if (air.pressure > kStdTropopausePsf) {
        air.pressure_altitude = static_cast<float>(
            288.15 * d.p_ref /
                (std::pow(static_cast<double>(air.pressure), static_cast<double>(d.k)) * kLapse) -
            d.c);
    } else {
        air.pressure_altitude =
            static_cast<float>(kTropopauseFt - std::log(air.pressure / kStdTropopausePsf) * d.h);
    }

    air.density_ratio = static_cast<float>(air.density / kReferenceDensity);

    air.half_rho_mach2 = static_cast<float>(0.5 * air.density * air.mach * air.mach);
    const double compression = 1.0 + 0.2 * air.mach * air.mach;
    air.stagnation_temperature = static_cast<float>(compression * air.temperature_k);
    air.stagnation_pressure = static_cast<float>(std::pow(compression, 3.5) * air.pressure);
}

void compute_flight_air(float altitude_ft, float speed_fps, AtmosphereState& air) {
    compute_flight_fields(altitude_ft, speed_fps, air);
}

void compute_launch_site_air(Environment& environment, AtmosphereState& air) {
    air.sea_level_temperature = environment.sea_level_temperature;
    air.sea_level_pressure = environment.sea_level_pressure;
    compute_atmosphere(static_cast<float>(environment.base_altitude * kFeetPerMetre), 0.0f, air);
    environment.sea_level_temperature = air.sea_level_temperature;
    environment.sea_level_pressure = air.sea_level_pressure;
}

namespace {

constexpr int kLayers = 9;
constexpr double kEarthRadius = 6356766.8;                                       // m
constexpr double kGasConstant = 287.05376255;                                    // J/(kg·K)
constexpr double kLayerBase[kLayers] = {-2, 11, 20, 32, 47, 52, 61, 79, 88.74};  // km
constexpr double kLayerBaseK[kLayers] = {301.15, 216.65, 216.65, 228.65, 270.65,
                                         270.65, 252.65, 180.65, 180.65};
constexpr double kLayerLapse[kLayers] = {-6.5, 0, 1.0, 2.8, 0, -2.0, -4.0, 0, 0};  // K/km
constexpr double kLayerBasePa[kLayers] = {127774, 22632,  5475.87, 868.014, 110.906,
                                          59.002, 18.208, 1.03757, 0};

bool isothermal_layer(int i) {
    return i == 1 || i == 4 || i == 7 || i == 8;
}

}  // namespace

int layered_standard_atmosphere(AtmospherePosition& position) {
    const double r =
        std::sqrt(position.x * position.x + position.y * position.y + position.z * position.z);
    const double geometric = r - kEarthRadius;
    const double hg = geometric * kEarthRadius / (geometric + kEarthRadius) / 1000.0;

    int layer = -1;
    for (int i = 0; i < kLayers; ++i) {
        if (kLayerBase[i] <= hg) ++layer;
    }
    if (layer < 0) return -1;  // also catches a NaN altitude

    const double dh = hg - kLayerBase[layer];
    const double temperature = kLayerBaseK[layer] + kLayerLapse[layer] * dh;
    double pressure;
    if (isothermal_layer(layer)) {
        pressure =
            kLayerBasePa[layer] * std::exp(-9.806655352 * 1000 * dh / kGasConstant / temperature);
    } else {
        pressure = kLayerBasePa[layer] * std::pow(1 + kLayerLapse[layer] * dh / kLayerBaseK[layer],
                                                  -9806.655352 / kLayerLapse[layer] / kGasConstant);
    }
    position.temperature = temperature;
    position.pressure = pressure;
    position.density = pressure / kGasConstant / temperature;
    position.speed_of_sound = std::sqrt(temperature) * 20.046796;
    return 0;
}

}  // namespace altiq
