// The attitude figures a rocket with components flies with on a path: each stack's surfaces
// (Barrowman), reference area and its mass, CG and inertia loaded and burnt out, from the
// stability assessment. The program state hands this to the own method (OwnMethodRecords).
#pragma once

#include "model/rocket.h"
#include "motors/motor_table.h"
#include "sim/flight_attitude.h"

namespace altiq {

// Inactive for a rocket without components: it flies the point-mass rule.
void fill_flight_attitude(const Rocket& rocket, const MotorTable& motors, FlightAttitude& attitude);

}  // namespace altiq
