// The Recovery and Wind dialog without the dialog: the launch rod's tilt, the wind, the recovery
// devices, when the first one opens and the field's radius, as the fields show them (lengths in
// the linear unit, the wind in the velocity unit, angles in degrees), read back with the first
// value outside its range named, and OK, which stores them and ends the flight shown.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/recovery_and_wind.h"
#include "shell/entry_units.h"

namespace altiq {

class Notifier;
struct ProgramCatalogues;
struct ProgramDocument;
struct ProgramState;

inline constexpr const char* kRecoveryCaption = "Recovery and Wind";

struct RecoveryDeviceEntry {
    RecoveryKind kind = RecoveryKind::none;
    NumberField diameter;  // a parachute's, in the linear unit
    NumberField length;    // a streamer's, in the linear unit
    NumberField width;
    NumberField cd;
};

struct RecoveryEntry {
    NumberField rod_angle;  // degrees
    NumberField rod_azimuth;
    NumberField wind_speed;  // the velocity unit
    NumberField wind_from;   // degrees
    NumberField wind_exponent;
    RecoveryDeviceEntry first;
    bool dual = false;         // a main device opens on the way down
    RecoveryDeviceEntry main;  // a parachute or a streamer
    NumberField main_altitude;
    DeployAt deploy = DeployAt::delay;
    // The delay chooser: "nearest apogee" first, then the top stage's motor's delays, none for a
    // plugged motor (and the stored delay when the motor has no such delay); `delays` holds the
    // value of each item.
    std::vector<std::string> delay_texts;
    std::vector<std::optional<double>> delays;
    int delay_choice = 0;
    bool field_limit = false;
    NumberField field_radius;  // the linear unit
    // What the dialog opened with, so that a field left as it was keeps its exact value.
    RecoveryAndWind opened;
};

RecoveryEntry open_recovery(const ProgramDocument& document, const ProgramCatalogues& catalogues);

struct RecoveryReading {
    RecoveryAndWind recovery;
    std::string problem;  // the first field outside its range, with the range; empty when none
};

// The fields as the model's values; a field's refused text stands for its opening value.
RecoveryReading read_recovery(const RecoveryEntry& entry, const UnitChoice& units);

// OK: stores the rod, wind and recovery and ends the flight shown, or shows the problem (caption
// kRecoveryCaption) and returns false, changing nothing.
bool apply_recovery(ProgramState& state, const RecoveryEntry& entry, Notifier& notifier);

}  // namespace altiq
