// What altiq-fly prints for the motor guide: an aligned table in the settings' display units, or
// the rows as a JSON array or as CSV, both in SI units with keys named after the columns.
#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "guide/motor_guide.h"

namespace altiq {
struct Settings;
}

namespace altiq::cli {

// The table with a heading row; one line per motor; flags in words in the last column.
std::string guide_table(const std::vector<MotorGuideRow>& rows, const Settings& settings);

// An array of objects. Figures a flight that never left the pad does not have are null, as is the
// best delay when no delay ran out.
nlohmann::ordered_json guide_json(const std::vector<MotorGuideRow>& rows);

// RFC 4180 text with the JSON keys as the header row; absent figures are empty fields.
std::string guide_csv(const std::vector<MotorGuideRow>& rows);

}  // namespace altiq::cli
