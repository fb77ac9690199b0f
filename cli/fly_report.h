// What altiq-fly prints: the motor listing, the flight's results as text or as one JSON object,
// and what the second method's tools found. Values in the units named by each key or label.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace altiq {
struct MotorTable;
struct ProgramState;
}  // namespace altiq

namespace altiq::cli {

// What the second method's tools found, for the JSON object and the text summary.
struct ToolResults {
    bool optimal_mass_asked = false;
    double optimal_mass = -1;  // kg, 0 or less when the search did not converge
    bool backtrack_asked = false;
    float backtrack_trim = 0;
    double backtrack_cd = 0;
};

void list_motors(const MotorTable& table, bool json);

nlohmann::ordered_json flight_json(const ProgramState& state,
                                   const std::vector<std::string>& warnings,
                                   const ToolResults& tools);

void print_summary(const ProgramState& state, const ToolResults& tools);

}  // namespace altiq::cli
