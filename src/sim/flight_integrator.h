// The program's own calculation method: fixed 0.001 s steps of the vertical equation of motion
// with a Rectangular, Trapezoidal or Adams' rule, staging, clusters, airstarts, a Mach drag rise
// and the sampled history. SI units inside; the history and results hold the feet copies.
#pragma once

#include "model/recovery_and_wind.h"
#include "model/rocket.h"
#include "model/settings.h"
#include "motors/motor_table.h"
#include "sim/atmosphere_state.h"
#include "sim/flight_path.h"
#include "sim/flight_records.h"

namespace altiq {

// What the own method reads and writes. The rocket's total weight falls as propellant burns and
// stages drop; its current_cd is the drag coefficient in effect. The launch site's air takes the
// environment's sea-level values and writes back the defaults it chose.
struct OwnMethodRecords {
    FlightState& flight;
    FlightResults& results;
    FlightHistory& history;
    Rocket& rocket;
    AtmosphereState& atmosphere;
    Environment& environment;
    const Settings& settings;  // integration rule, mass model
    const MotorTable& motors;
    // The rod's tilt, the wind and the recovery; with any of them the flight follows a path in
    // three dimensions and, after the vertical record's end, comes down to the ground.
    const RecoveryAndWind& conditions;
    FlightPath& path;
    // Fills the attitude figures of a rocket with components for a flight on a path; without it
    // every rocket flies the point-mass rule there.
    AttitudeSource attitude_source = nullptr;
};

// The starting state the Launch command sets before the first step.
void prepare_own_method_launch(FlightState& flight);

// start 1: initialise and take the first step; start 0: one step. Returns 1 while the flight
// goes on, 0 once it has ended: at the last ejection delay or the ground as the vertical flight
// always has, or for a flight on a path once its descent has landed.
int flight_step(const OwnMethodRecords& own, int start);

// True once every stage's burn time has passed while the rocket has never left the pad: no thrust
// can come any more, and the flight would otherwise run until it is abandoned.
bool own_flight_stuck_on_pad(const FlightState& flight, const Rocket& rocket);

}  // namespace altiq
