// What a flight leaves behind, shared by both calculation methods: the integration state of the
// own method, the flight's events and extremes, and the sampled history (at most kHistoryCapacity
// samples). The own method works in m, kg, N and s; "_ft" fields are feet and ft/s copies.
#pragma once

#include <algorithm>
#include <array>

#include "common/conversions.h"

namespace altiq {

inline constexpr int kHistoryCapacity = 1024;
inline constexpr int kDelayEvents = 7;

enum FlightEvent : int {
    kEventNone = 0,
    kEventLaunch = 1,
    kEventBurnout = 2,
    kEventApogee = 3,
    kEventDelay = 4,
    kEventStage = 5,
};

struct FlightState {
    double time_step = 0.001;  // s
    double flight_time = 0;    // s since first ignition; 0 means no flight result
    double stage_time = 0;     // s since the current stage became the lowest
    double altitude = 0;       // m above the launch site
    double velocity = 0;       // m/s, up positive
    double acceleration = 0;   // m/s²
    double prev_velocity = 0;
    double prev_acceleration = 0;
    double mass = 0;    // kg
    double thrust = 0;  // N
    double prev_thrust = 0;
    double mass_decrement = 0;  // kg burned in the last step
    int current_stage = 0;
    int current_motor = 0;
    double stage_drop_weight = 0;   // kg leaving at separation
    double reference_diameter = 0;  // m
    double drag_factor = 0;         // kg/m
    double drag_factor_mach = 0;    // kg/m
    double drag = 0;                // N
    double density = 0;             // kg/m³
    double speed_of_sound = 0;      // m/s, shared by both methods
    double mach = 0;
    double sample_interval = 0.1;  // s
    int steps_per_sample = 100;
    int steps_since_sample = 0;
    int lifted_off = 0;
    int apogee_flag = 0;  // 0, 1 until sampled, then -1
    int burnout_flag = 0;
    int delay_flag = 0;
    int stage_changed = 0;
    int stage_advance = 0;
    int stages_ended = 0;
    int delay_events = 0;
    int running = 0;
    int event = 0;
    double altitude_ft = 0;
    double velocity_ft = 0;
    double acceleration_ft = 0;
    double weight_oz = 0;
};

struct FlightResults {
    double apogee_time = 0;         // s
    double apogee_altitude_ft = 0;  // ft
    double coast_time = 0;          // s
    double rod_clear_time = 0;      // s
    double rod_clear_velocity = 0;  // m/s
    double rod_clear_altitude = 0;  // m
    double max_acceleration = 0;    // m/s²
    double max_velocity = 0;        // m/s
    double max_mach = 0;
    std::array<double, 3> burnout_time{};         // s
    std::array<double, 3> burnout_velocity_ft{};  // ft/s
    std::array<double, 3> burnout_altitude_ft{};  // ft
    std::array<double, kDelayEvents> delay_time{};
    std::array<double, kDelayEvents> delay_velocity_ft{};
    std::array<double, kDelayEvents> delay_altitude_ft{};
    double liftoff_mass = 0;  // kg
};

struct FlightHistory {
    std::array<double, kHistoryCapacity> time{};         // s
    std::array<double, kHistoryCapacity> altitude_ft{};  // ft above the site
    std::array<double, kHistoryCapacity> velocity_ft{};  // ft/s
    std::array<double, kHistoryCapacity> thrust{};       // N
    std::array<double, kHistoryCapacity> acceleration{}; // m/s²
    std::array<double, kHistoryCapacity> weight_oz{};    // oz
    std::array<double, kHistoryCapacity> cd{};
    std::array<double, kHistoryCapacity> mach{};  // as the method computes it: negative descending
    std::array<int, kHistoryCapacity> stage{};    // 1-based lowest attached stage
    std::array<int, kHistoryCapacity> event{};  // FlightEvent
    int count = 0;
};

// The samples held, 0 to the capacity, whatever the count says.
inline int samples_in_history(const FlightHistory& history) {
    return std::clamp(history.count, 0, kHistoryCapacity);
}

// Sample 0: the launch, at rest, with the lift-off mass (kg) and drag coefficient. The count is
// the caller's: the own method counts it, the second method overwrites it with its first sample.
void record_launch_sample(FlightHistory& history, double mass, double cd);

// Appends the flight's present state as the next sample, with the feet and ounce copies formed
// from the SI values, the drag coefficient in effect, the Mach number as the method computes it
// and `event`; nothing once the history is full. Inline, like the next one: both methods call
// them from their step loops.
inline void record_history_sample(FlightHistory& history, const FlightState& flight, double cd,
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

// The first time the rocket stands at or above the launch rod's length (m): time, speed and
// height at rod clearance. Later calls keep the first figures.
inline void record_rod_clearance(FlightResults& results, const FlightState& flight,
                                 double rod_length) {
    if (!(results.rod_clear_time == 0 && flight.altitude >= rod_length)) return;
    results.rod_clear_time = flight.flight_time;
    results.rod_clear_velocity = flight.velocity;
    results.rod_clear_altitude = flight.altitude;
}

// The ejection delay that fires nearest to rest: among the first `delay_count` delay events (at
// most kDelayEvents) with a positive time, the one whose velocity has the smallest magnitude, the
// first of equal magnitudes. -1 when no delay ran out during the flight.
int best_delay_index(const FlightResults& results, int delay_count);

}  // namespace altiq
