#include "sim/flight_records.h"

#include <algorithm>
#include <cmath>

#include "common/conversions.h"

namespace altiq {

void record_launch_sample(FlightHistory& history, double mass, double cd) {
    history.time[0] = 0;
    history.altitude_ft[0] = 0;
    history.velocity_ft[0] = 0;
    history.thrust[0] = 0;
    history.acceleration[0] = 0;
    history.weight_oz[0] = mass / kKgPerOunce;
    history.cd[0] = cd;
    history.mach[0] = 0;
    history.stage[0] = 1;
    history.event[0] = kEventLaunch;
}

void record_history_sample(FlightHistory& history, const FlightState& flight, double cd,
                           double mach, int event) {
    if (history.count < 0 || history.count >= kHistoryCapacity) return;
    const int i = history.count;
    history.time[i] = flight.flight_time;
    history.altitude_ft[i] = flight.altitude * kFeetPerMetre;
    history.velocity_ft[i] = flight.velocity * kFeetPerMetre;
    history.thrust[i] = flight.thrust;
    history.acceleration[i] = flight.acceleration;
    history.weight_oz[i] = flight.mass / kKgPerOunce;
    history.cd[i] = cd;
    history.mach[i] = mach;
    history.stage[i] = flight.current_stage + 1;
    history.event[i] = event;
    history.count += 1;
}

void record_rod_clearance(FlightResults& results, const FlightState& flight, double rod_length) {
    if (!(results.rod_clear_time == 0 && flight.altitude >= rod_length)) return;
    results.rod_clear_time = flight.flight_time;
    results.rod_clear_velocity = flight.velocity;
    results.rod_clear_altitude = flight.altitude;
}

int best_delay_index(const FlightResults& results, int delay_count) {
    int best = -1;
    for (int i = 0; i < std::min(delay_count, kDelayEvents); ++i) {
        if (!(results.delay_time[i] > 0)) continue;  // also a NaN time
        if (best < 0 ||
            std::fabs(results.delay_velocity_ft[i]) < std::fabs(results.delay_velocity_ft[best])) {
            best = i;
        }
    }
    return best;
}

}  // namespace altiq
