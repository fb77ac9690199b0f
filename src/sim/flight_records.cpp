#include "sim/flight_records.h"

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
    history.stage[0] = 1;
    history.event[0] = kEventLaunch;
}

}  // namespace altiq
