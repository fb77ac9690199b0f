#include "shell/flight_plots.h"

#include <algorithm>
#include <cmath>

#include "common/conversions.h"
#include "common/text_format.h"
#include "motors/motor_table.h"
#include "output/flight_csv.h"
#include "shell/program_state.h"

namespace altiq {

FlightTrace trace_of_flight(const ProgramState& state, const std::string& time_of_day) {
    FlightTrace trace;
    const FlightHistory& history = state.flight.history;
    const FlightResults& results = state.flight.results;
    const Rocket& rocket = state.document.rocket;
    const MotorTable& motors = state.catalogues.motors;
    const int stage_count = stages_in_use(rocket);
    const int booster = rocket.stages[0].core_motor;
    // The table's names pad the maker's code into a column ("ES  A8"); one blank reads better.
    std::string motor;
    for (char c : is_motor_index(motors, booster) ? motors.names[booster] : std::string("?")) {
        if (c != ' ' || (!motor.empty() && motor.back() != ' ')) motor += c;
    }
    while (!motor.empty() && motor.back() == ' ') motor.pop_back();
    trace.name = rocket.name + ", " + motor + ", " + time_of_day;

    const int count = samples_in_history(history);
    for (int i = 0; i < count; ++i) {
        trace.time.push_back(history.time[i]);
        trace.altitude.push_back(history.altitude_ft[i] / kFeetPerMetre);
        trace.velocity.push_back(history.velocity_ft[i] / kFeetPerMetre);
        trace.acceleration.push_back(history.acceleration[i]);
        trace.thrust.push_back(history.thrust[i]);
        trace.mass.push_back(history.weight_oz[i] * kKgPerOunce);
        trace.cd.push_back(history.cd[i]);
        trace.mach.push_back(history.mach[i]);
        trace.stage.push_back(history.stage[i]);
    }
    trace.csv_text = flight_csv_text(history);
    const Environment& environment = state.document.environment;
    trace.base_altitude = environment.base_altitude;
    trace.sea_level_temperature = environment.sea_level_temperature;
    trace.sea_level_pressure = environment.sea_level_pressure;
    trace.constant_air = environment.model == kConstantAirModel;

    // Events from the method's own figures, which are exact where the samples are 0.1 s apart.
    if (results.rod_clear_time > 0) {
        trace.events.push_back({TraceEventKind::rod_clear, results.rod_clear_time, "Rod clear"});
    }
    for (int s = 0; s < stage_count; ++s) {
        if (s > 0) {
            trace.events.push_back({TraceEventKind::ignition,
                                    rocket.stages[static_cast<std::size_t>(s)].ignition_time,
                                    format("Ignition %d", s + 1)});
        }
        trace.events.push_back({TraceEventKind::burnout,
                                results.burnout_time[static_cast<std::size_t>(s)],
                                format("Burnout %d", s + 1)});
    }
    trace.events.push_back({TraceEventKind::apogee, results.apogee_time, "Apogee"});
    const Motor* delay_motor = find_motor_record(motors, top_stage(rocket).core_motor);
    const int delays =
        delay_motor == nullptr ? 0 : std::min(delay_motor->delay_count, kDelayEvents);
    for (int i = 0; i < delays; ++i) {
        const double t = results.delay_time[static_cast<std::size_t>(i)];
        if (t > 0) {
            trace.events.push_back(
                {TraceEventKind::ejection_delay, t,
                 delay_motor->plugged
                     ? std::string("Plugged")
                     : format("Delay %d s", delay_motor->delays[static_cast<std::size_t>(i)])});
        }
    }

    TraceFigures& figures = trace.figures;
    figures.apogee = results.apogee_altitude_ft / kFeetPerMetre;
    figures.apogee_time = results.apogee_time;
    figures.max_velocity = results.max_velocity;
    figures.rod_clear_velocity =
        results.rod_clear_time > 0 ? results.rod_clear_velocity : std::nan("");
    const int best = best_delay_index(results, delays);
    figures.best_delay =
        best >= 0 ? delay_motor->delays[static_cast<std::size_t>(best)] : std::nan("");
    return trace;
}

}  // namespace altiq
