// The "Run dispersion" dialog without the dialog: the number of flights, the seed and the seven
// standard deviations as their fields show them, and the query they give back, refused with the
// field and its range named when a value lies outside it.
#pragma once

#include <array>
#include <string>

#include "guide/dispersion.h"
#include "shell/dispersion_run.h"
#include "shell/entry_units.h"

namespace altiq {

inline constexpr double kMaxDialogSeed = 1e9;  // a whole-number field holds no more

// One standard deviation's field: its caption, the quantity a message names, its control name and
// where it goes.
struct DispersionSigmaRow {
    const char* caption;
    const char* quantity;
    const char* id;
    double DispersionSigmas::*sigma;
    const RecoveryRange* range;
};

inline constexpr std::array<DispersionSigmaRow, 7> kDispersionSigmaRows = {{
    {"Wind speed (%)", "the wind speed", "sigma_wind", &DispersionSigmas::wind_speed_pct,
     &kSigmaPercentRange},
    {"Wind direction (degrees)", "the wind direction", "sigma_wind_from",
     &DispersionSigmas::wind_direction_deg, &kSigmaDegreesRange},
    {"Rocket Cd (%)", "the rocket's Cd", "sigma_cd", &DispersionSigmas::cd_pct,
     &kSigmaPercentRange},
    {"Lift-off mass (%)", "the lift-off mass", "sigma_mass", &DispersionSigmas::liftoff_mass_pct,
     &kSigmaPercentRange},
    {"Motor total impulse (%)", "the motor's total impulse", "sigma_impulse",
     &DispersionSigmas::impulse_pct, &kSigmaPercentRange},
    {"Rod angle (degrees)", "the rod angle", "sigma_rod", &DispersionSigmas::rod_angle_deg,
     &kSigmaDegreesRange},
    {"Recovery Cd (%)", "the recovery Cd", "sigma_recovery_cd", &DispersionSigmas::recovery_cd_pct,
     &kSigmaPercentRange},
}};

struct DispersionEntry {
    NumberField flights;                                            // "%d"
    NumberField seed;                                               // "%.0f"
    std::array<NumberField, kDispersionSigmaRows.size()> sigmas{};  // "%.2f", in the rows' order
};

DispersionEntry open_dispersion(const DispersionQuery& query);

// Stores the entry in `query`; on a value out of its range leaves `query` as it was and returns
// the message that names the field and the range.
std::string store_dispersion_entry(DispersionQuery& query, const DispersionEntry& entry);

}  // namespace altiq
