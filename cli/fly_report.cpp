#include "fly_report.h"

#include <cstdio>
#include <iostream>

#include "common/conversions.h"
#include "fly_options.h"
#include "shell/program_state.h"

namespace altiq::cli {

namespace {

nlohmann::ordered_json motor_json(const Motor& m) {
    std::vector<int> delays(m.delays.begin(), m.delays.begin() + m.delay_count);
    return {{"designation", m.designation},
            {"manufacturer", m.manufacturer},
            {"diameter_mm", m.diameter_mm},
            {"length_mm", m.length_mm},
            {"delays", delays},
            {"propellant_weight", m.propellant_weight},
            {"loaded_weight", m.loaded_weight},
            {"total_impulse", m.total_impulse},
            {"average_thrust", m.average_thrust},
            {"peak_thrust", m.peak_thrust},
            {"burn_time", m.burn_time},
            {"point_count", m.point_count}};
}

std::string delays_text(const Motor& m) {
    std::string text;
    for (int i = 0; i < m.delay_count; ++i) text += (i ? "-" : "") + std::to_string(m.delays[i]);
    return text.empty() ? "-" : text;
}

// The top stage's core motor carries the ejection delays.
const Motor& delay_motor(const ProgramState& state) {
    const Stage& top = state.rocket.stages[state.rocket.stage_count - 1];
    return state.motors.motors[top.core_motor];
}

}  // namespace

void list_motors(const MotorTable& table, bool json) {
    if (json) {
        nlohmann::ordered_json motors = nlohmann::ordered_json::array();
        for (int i = 0; i < table.count; ++i) motors.push_back(motor_json(table.motors[i]));
        std::cout << nlohmann::ordered_json{{"motors", motors}}.dump(2) << "\n";
        return;
    }
    std::printf("%-10s %-8s %4s %5s %-12s %8s %8s %9s %8s %8s %7s %6s\n", "motor", "maker", "dia",
                "len", "delays", "prop kg", "load kg", "impulse", "avg N", "peak N", "burn s",
                "points");
    for (int i = 0; i < table.count; ++i) {
        const Motor& m = table.motors[i];
        std::printf("%-10s %-8s %4d %5d %-12s %8.4f %8.4f %9.2f %8.2f %8.2f %7.3f %6d\n",
                    m.designation.c_str(), m.manufacturer.c_str(), m.diameter_mm, m.length_mm,
                    delays_text(m).c_str(), m.propellant_weight, m.loaded_weight, m.total_impulse,
                    m.average_thrust, m.peak_thrust, m.burn_time, m.point_count);
    }
}

nlohmann::ordered_json flight_json(const ProgramState& state,
                                   const std::vector<std::string>& warnings,
                                   const ToolResults& tools) {
    const FlightResults& r = state.results;
    nlohmann::ordered_json burnouts = nlohmann::ordered_json::array();
    for (int i = 0; i < state.rocket.stage_count; ++i) {
        burnouts.push_back({{"stage", i + 1},
                            {"time_s", r.burnout_time[i]},
                            {"altitude_ft", r.burnout_altitude_ft[i]},
                            {"velocity_fps", r.burnout_velocity_ft[i]}});
    }
    nlohmann::ordered_json delays = nlohmann::ordered_json::array();
    const Motor& m = delay_motor(state);
    for (int i = 0; i < m.delay_count && i < kDelayEvents; ++i) {
        delays.push_back({{"delay_s", m.delays[i]},
                          {"time_s", r.delay_time[i]},
                          {"altitude_ft", r.delay_altitude_ft[i]},
                          {"velocity_fps", r.delay_velocity_ft[i]}});
    }
    nlohmann::ordered_json object = {
        {"method", method_name(state.settings.calc_method)},
        {"integration", integration_name(state.settings.integration)},
        {"atmosphere", atmosphere_name(state.environment.model)},
        {"rocket", state.rocket.name},
        {"liftoff_mass_kg", r.liftoff_mass},
        {"impulse_class", state.rocket.impulse_class_text},
        {"apogee_ft", r.apogee_altitude_ft},
        {"apogee_time_s", r.apogee_time},
        {"coast_time_s", r.coast_time},
        {"max_velocity_fps", r.max_velocity * kFeetPerMetre},
        {"max_mach", r.max_mach},
        {"max_acceleration_fps2", r.max_acceleration * kFeetPerMetre},
        {"rod_clear_time_s", r.rod_clear_time},
        {"rod_clear_velocity_fps", r.rod_clear_velocity * kFeetPerMetre},
        {"rod_clear_altitude_ft", r.rod_clear_altitude * kFeetPerMetre},
        {"burnouts", burnouts},
        {"delays", delays},
        {"end_time_s", state.flight.flight_time},
        {"samples", state.history.count},
        {"warnings", warnings}};
    if (tools.optimal_mass_asked) {
        object["optimal_mass_kg"] = tools.optimal_mass > 0
                                        ? nlohmann::ordered_json(tools.optimal_mass)
                                        : nlohmann::ordered_json(nullptr);
    }
    if (tools.backtrack_asked) {
        object["backtrack_trim"] = tools.backtrack_trim;
        object["backtrack_cd"] = tools.backtrack_cd;
    }
    return object;
}

void print_summary(const ProgramState& state, const ToolResults& tools) {
    const FlightResults& r = state.results;
    const Rocket& rocket = state.rocket;
    std::printf("Rocket:        %s, %d stage(s), lift-off mass %.4f kg, %s\n", rocket.name.c_str(),
                rocket.stage_count, r.liftoff_mass, rocket.impulse_class_text.c_str());
    if (state.settings.calc_method == 0) {
        std::printf("Method:        Altiq, %s integration, atmosphere %s\n",
                    integration_name(state.settings.integration),
                    atmosphere_name(state.environment.model));
    } else {
        std::printf("Method:        %s (second method)\n",
                    state.settings.calc_method == 1 ? "Korvalin" : "RSIM");
    }
    std::printf("Apogee:        %.1f ft at %.3f s (coast %.3f s)\n", r.apogee_altitude_ft,
                r.apogee_time, r.coast_time);
    std::printf("Max velocity:  %.1f ft/s (Mach %.3f)\n", r.max_velocity * kFeetPerMetre,
                r.max_mach);
    std::printf("Max accel:     %.1f ft/s2\n", r.max_acceleration * kFeetPerMetre);
    std::printf("Rod clear:     %.3f s at %.1f ft/s, %.2f ft\n", r.rod_clear_time,
                r.rod_clear_velocity * kFeetPerMetre, r.rod_clear_altitude * kFeetPerMetre);
    for (int i = 0; i < rocket.stage_count; ++i) {
        std::printf("Burnout %d:     %.3f s at %.1f ft, %.1f ft/s\n", i + 1, r.burnout_time[i],
                    r.burnout_altitude_ft[i], r.burnout_velocity_ft[i]);
    }
    const Motor& m = delay_motor(state);
    for (int i = 0; i < m.delay_count && i < kDelayEvents; ++i) {
        std::printf("Delay %2d s:    %.3f s at %.1f ft, %.1f ft/s\n", m.delays[i], r.delay_time[i],
                    r.delay_altitude_ft[i], r.delay_velocity_ft[i]);
    }
    std::printf("Flight end:    %.3f s, %d samples\n", state.flight.flight_time,
                state.history.count);
    if (tools.optimal_mass_asked) {
        if (tools.optimal_mass > 0) {
            std::printf("Optimal mass:  %.4f kg\n", tools.optimal_mass);
        } else {
            std::printf("Optimal mass:  not found (the search did not converge)\n");
        }
    }
    if (tools.backtrack_asked) {
        std::printf("Back-tracking: trim %.6f, drag coefficient now %.4f\n", tools.backtrack_trim,
                    tools.backtrack_cd);
    }
}

}  // namespace altiq::cli
