// What altiq-fly prints: the motor listing, the flight's results as text or as one JSON object,
// the tracking reduction, and the object for a flight that was not flown. The text summary uses
// the display units the settings choose, naming each unit; the JSON object is in SI units (the
// sea-level pressure in Pa, temperatures in °C) with the unit at the end of every key.
#pragma once

#include <nlohmann/json.hpp>

#include "fly_record.h"

namespace altiq {
struct MotorTable;
struct ProgramState;
struct TrackingResult;
}  // namespace altiq

namespace altiq::cli {

void list_motors(const MotorTable& table, bool json);

nlohmann::ordered_json flight_json(const ProgramState& state, const FlyRecord& record);

// For a flight refused at launch or that never lifted off: the outcome, the rocket and the
// messages.
nlohmann::ordered_json not_flown_json(const ProgramState& state, const FlyRecord& record);

void print_summary(const ProgramState& state, const FlyRecord& record);

nlohmann::ordered_json tracking_json(const ProgramState& state, const TrackingResult& result,
                                     const FlyRecord& record);
void print_tracking(const TrackingResult& result, const FlyRecord& record);

}  // namespace altiq::cli
