// The launch rod, the wind and the recovery devices in the keyed block of a version 2.1
// configuration (model/rocket_config_block.h), one "key=value" line per field, with the unit in
// the key's name as the components' keys have it:
//   launch.rod_angle_deg=      0 to 30, from vertical
//   launch.rod_azimuth_deg=    0 to 360, clockwise from north, the way the rod leans
//   wind.speed_m_per_s=        0 to 50, at the reference height of 10 m
//   wind.from_deg=             0 to 360, clockwise from north, where the wind blows from
//   wind.exponent=             0 to 1, the power law over height
//   recovery.first.kind=none|parachute|streamer   (opens at ejection)
//   recovery.main.kind=none|parachute|streamer    (dual deployment)
//   recovery.first.diameter_m=  recovery.first.length_m=  recovery.first.width_m=
//   recovery.first.cd=          (and the same under recovery.main.)
//   recovery.main.altitude_m=  where the main device opens, above the launch site
//   recovery.deploy=delay|apogee
//   recovery.delay_s=          the ejection delay; without it the motor's delay nearest apogee
//   recovery.field_radius_m=   without it no field limit
// A value outside its range is a warning and its line is ignored; a device left without its size
// (a main device without its altitude) is a warning and the device is ignored.
#pragma once

#include <string>
#include <vector>

#include "model/recovery_and_wind.h"

namespace altiq {

// The block's lines for the rod, wind and recovery; empty when they fly the vertical flight
// without recovery (flies_a_path is false).
std::vector<std::string> recovery_block_lines(const RecoveryAndWind& recovery);

// True when `key` is one of the keys above; the components' reader reports any other.
bool is_recovery_key(const std::string& key);

// Reads the value of a recovery key into `recovery`. Returns why it is refused (the key, the
// value and the range), empty when it was taken.
std::string read_recovery_value(const std::string& key, const std::string& value,
                                RecoveryAndWind& recovery);

// After the block: a device's default Cd where the file gave none, a main altitude without a main
// device dropped. Returns the first device whose size or main altitude is missing, naming the
// key, empty when there is none; `kind_key` then receives the key of that device's kind.
std::string finish_recovery_block(RecoveryAndWind& recovery, std::string& kind_key);

// The key of the first device's kind, or of the main device's.
const char* recovery_kind_key(bool main);

}  // namespace altiq
