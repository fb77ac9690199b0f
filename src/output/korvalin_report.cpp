#include "output/korvalin_report.h"

#include <algorithm>

#include "common/conversions.h"
#include "common/text_format.h"
#include "shell/program_state.h"
#include "sim/korvalin_engine.h"
#include "sim/korvalin_motion.h"

namespace altiq {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kStandardGravity = 9.80621;  // m/s² per G in the report
// Sea-level K from kg·m/s² to slug·ft/s², with the factors the report has always used.
constexpr double kImperialK = 2.2 * kFeetPerMetre / 32.2;

}  // namespace

std::string korvalin_report_text(ProgramState& state) {
    const KorvalinData& k = state.korvalin;
    const int n = std::clamp(state.rocket.stage_count, 1, kMaxStages);
    const bool metres = state.settings.units.linear == 1;
    const int tuned = state.korvalin_tools.backtrack_stage;
    const double rho = state.atmosphere.density;  // kg/m³, set at launch
    const double sound =
        sound_speed_from_temperature(korvalin_launch_temperature(state.atmosphere));
    std::string out;

    for (int i = 0; i < n; ++i) {
        const double diameter = state.rocket.stages[i].diameter * 2.54 / 100;
        state.flight.reference_diameter = diameter;
        const float area = static_cast<float>(kPi * diameter * diameter / 4);
        state.korvalin_state.area = area;
        const bool last_stage = i == n - 1;
        const bool airstart = k.airstart_delay[i] != 0;

        if (n > 1) out += format("\nFor Stage %i:\n\n", i + 1);
        if (k.staging_delay[i] > 0 || last_stage) {
            out += format("Maximum Altitude (m): %7.2f   (ft): %7.2f \n", k.last_altitude[i],
                          k.last_altitude[i] * kFeetPerMetre);
        }
        out += format("Cutoff Altitude  (m): %7.2f   (ft): %7.2f \n", k.burnout_altitude[i],
                      k.burnout_altitude[i] * kFeetPerMetre);
        if (airstart) {
            out += format("Airstart Altitude(m): %7.2f   (ft): %7.2f \n", k.ignition_altitude[i],
                          k.ignition_altitude[i] * kFeetPerMetre);
        }
        out += "\n";
        out += format("Maximum Velocity  (m/sec): %7.2f   (ft/sec): %7.2f \n", k.max_velocity[i],
                      k.max_velocity[i] * kFeetPerMetre);
        // A stage that never flew has no average velocity.
        const float average =
            k.last_time[i] > 0 ? static_cast<float>(k.last_altitude[i] / k.last_time[i]) : 0.0f;
        out += format("Average Velocity  (m/sec): %7.2f   (ft/sec): %7.2f \n",
                      static_cast<double>(average), average * kFeetPerMetre);
        if (airstart) {
            out += format("Airstart Velocity (m/sec): %7.2f   (ft/sec): %7.2f \n",
                          k.ignition_velocity[i], k.ignition_velocity[i] * kFeetPerMetre);
        }
        if (k.staging_delay[i] > 0 && !last_stage && n > 1) {
            out += format("Staging Velocity  (m/sec): %7.2f   (ft/sec): %7.2f \n",
                          k.last_velocity[i], k.last_velocity[i] * kFeetPerMetre);
        }
        out += format("Maximum Acceleration (Gs):  %+7.3f   Minimum:  %+7.3f \n",
                      k.max_acceleration[i] / kStandardGravity,
                      k.min_acceleration[i] / kStandardGravity);
        out += "\n";
        out += format("Maximum Mach Number (dimensionless): %7.4f \n",
                      sound > 0 ? k.max_velocity[i] / sound : 0.0);
        out += "\n";
        out += format("Flight Time (sec): %7.2f     Coast Time (sec): %7.2f \n", k.last_time[i],
                      k.coast_time[i]);

        const double cd = k.drag_table[i][drag_table_index(average)];
        state.rocket.current_cd = cd;
        const double trim = k.trim_factor[i];
        if (i == tuned) {
            if (area == 0.0f) {
                if (k.drag_profile_used[i] != 0) out += format("Trim Factor = %7.4f  ", trim);
                out += metres ? format("Sea Level K (kg*m/sec^2) = %7.3f \n", trim * cd)
                              : format("Sea Level K (slug*ft/sec^2) = %7.3f \n",
                                       trim * cd * kImperialK);
            } else {
                out += k.drag_profile_used[i] == 0
                           ? format("Drag Coefficient = %7.4f      ",
                                    static_cast<double>(k.drag_table[i][20]))
                           : format("Trim Factor = %7.4f      ", trim);
                const double sea_level_k = area * trim * rho * 5000 * cd;
                out += metres ? format("Sea Level K (kg*m/sec^2)*10^4 = %7.3f\n", sea_level_k)
                              : format("Sea Level K (slug*ft/sec^2)*10^4 = %7.3f\n",
                                       sea_level_k * kImperialK);
            }
        }
        out += "\n";
        if (area > 0.0f) {
            const double sea_level_k = trim * cd * area * rho * 5000;
            if (metres) {
                out += format("Cross-Sectional Area (cm^2)   = %7.3f  \n", area * 10000.0);
                if (i != tuned) out += format("Sea Level K (kg*m/sec^2)*10^4 = %7.3f", sea_level_k);
            } else {
                out +=
                    format("Cross-Sectional Area (inches^2)  = %7.3f  \n", area * 10000.0 / 6.4516);
                if (i != tuned) {
                    out += format("Sea Level K (slug*ft/sec^2)*10^4 = %7.3f",
                                  sea_level_k * kImperialK);
                }
            }
            out += "\n";
        }
        out += format("Recorded Impulse (n-sec) = %7.4f \n", static_cast<double>(k.impulse[i]));
        out += format("Digital  Impulse (n-sec) = %7.4f \n", k.impulse_delivered[i]);
        out += "\n";
    }
    return out;
}

bool write_korvalin_report(std::FILE* file, ProgramState& state) {
    if (file == nullptr) return false;
    const std::string text = korvalin_report_text(state);
    return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::ferror(file) == 0;
}

}  // namespace altiq
