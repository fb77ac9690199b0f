/*
 * Fills the history's entry 0 with the state at rest on the pad, and picks the ejection delay with
 * the least speed.
 */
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

int best_delay_index(const FlightResults& results, int delay_count) {
    int best = -1;
    for (int i = 0; i < std::min(delay_count, kDelayEvents); ++i) {
        if (!(results.delay_time[i] > 0)) continue;  // also a NaN time
        // Speeds compare by magnitude, and a tie keeps the earlier delay: 30, -12 and 12 give
        // index 1. Without a positive time the result stays -1.
        if (best < 0 ||
            std::fabs(results.delay_velocity_ft[i]) < std::fabs(results.delay_velocity_ft[best])) {
            best = i;
        }
    }
    return best;
}

}  // namespace altiq
