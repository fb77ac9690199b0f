// The own method's path: its start at launch and its descent to the ground once the vertical
// record has ended. The descent starts from the state at the device's opening (apogee, the chosen
// ejection delay or the motor's delay nearest apogee), or from the record's end without a device;
// under a device the drag is ½ ρ v² Cd S against the air-relative velocity (the body's own drag
// neglected) on the burnt-out top stage's mass, a main device opens at its altitude, and without
// one the rocket falls with its body drag.
#pragma once

#include "sim/flight_integrator.h"

namespace altiq {

// Clears the path and puts the rocket at the foot of its rod.
void begin_path(FlightPath& path, const RecoveryAndWind& conditions);

// At the vertical record's end: sets up the descent (phase descent), or lands at once when the
// record ended on the ground (phase landed).
void begin_descent(const OwnMethodRecords& own);

// One 10 ms step of the descent; false once it has landed or run out of steps.
bool descent_step(const OwnMethodRecords& own);

// The second method's flight on a path, once its vertical, closed-form record has ended: the path
// starts at the rod's foot with no drift, the device opens at the state the record gives for
// apogee, the motor's delays or the user's own delay (at the record's end when it stopped before
// that delay ran out), and the descent runs to the ground in the wind. The launch site's air is
// left as the record left it. Without a rod tilt, wind or recovery the path stays off.
void descend_from_vertical_record(const OwnMethodRecords& own);

}  // namespace altiq
