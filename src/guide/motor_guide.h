// The motor guide: the rocket flown once on each fitting motor of the catalogue in stage 1's core
// position, one row of figures per motor. This unit chooses the candidates, turns one finished
// flight into its row (flags included) and sorts the rows. Rows are in SI units: m, m/s, m/s², kg,
// N·s and s; delays in whole seconds as the catalogue lists them.
#pragma once

#include <string>
#include <vector>

namespace altiq {

struct FlightResults;
struct MotorTable;
struct Rocket;
struct VendorTable;

// Which motors are flown.
enum class GuideCandidates {
    same_mount,  // the diameter of stage 1's current core motor
    diameter,    // MotorGuideQuery::diameter_mm
    all,
};

enum class GuideSort {
    impulse,  // total impulse, smallest first
    apogee,   // highest first
    name,     // the motor list's order: designation, then maker
};

inline constexpr double kGuideDefaultMinRodSpeed = 45 / 3.28084;  // m/s (45 ft/s)
// A delay within this many seconds of the coast time counts as a fitting delay.
inline constexpr double kGuideDelayTolerance = 2;  // s

struct MotorGuideQuery {
    GuideCandidates candidates = GuideCandidates::same_mount;
    int diameter_mm = 0;        // with GuideCandidates::diameter
    std::string impulse_class;  // empty: any; else "1/4A", "1/2A", "A" … "P"
    std::string maker;          // empty: any; a maker code or alias
    double min_rod_speed = kGuideDefaultMinRodSpeed;  // m/s; slower rod exits are flagged
    GuideSort sort = GuideSort::impulse;
};

struct MotorGuideRow {
    int motor = 0;  // motor table index
    std::string designation;
    std::string manufacturer;
    std::string impulse_class;  // the rocket's class text, e.g. "2.3 Ns, 92% A"
    double total_impulse = 0;   // N·s, every motor of the rocket
    double liftoff_mass = 0;    // kg
    double average_thrust_to_weight =
        0;                             // stage 1's motors' average thrust over the lift-off weight
    double peak_thrust_to_weight = 0;  // the same with their peak thrust
    double rod_exit_velocity = 0;      // m/s
    double max_velocity = 0;           // m/s
    double max_mach = 0;
    double max_acceleration = 0;   // m/s²
    double apogee = 0;             // m above the launch site
    double apogee_time = 0;        // s
    double coast_time = 0;         // s from the last burnout to apogee
    int best_delay = -1;           // s; -1 when no delay of the motor ran out in the flight
    double ejection_velocity = 0;  // m/s at the best delay's ejection
    bool did_not_lift_off = false;
    bool slow_off_rod = false;         // rod exit slower than the query's minimum
    bool no_delay_near_coast = false;  // no delay within kGuideDelayTolerance of the coast time

    bool operator==(const MotorGuideRow&) const = default;
};

// What is wrong with the query, in one line; empty when it can be run.
std::string motor_guide_query_error(const MotorGuideQuery& query);

struct GuideCandidateList {
    std::vector<int> motors;  // motor table indices in file order
    std::string reason;       // one line saying why the list is empty
};

// The motors the query asks for; `mount_diameter_mm` is the diameter of stage 1's current core
// motor. Impulse classes are those of each motor's own total impulse; maker codes are normalised
// through the vendor table and compared without regard to case.
GuideCandidateList select_guide_candidates(const MotorTable& motors, const VendorTable& vendors,
                                           int mount_diameter_mm, const MotorGuideQuery& query);

// The row of one finished flight on `motor`. `rocket` is the rocket as flown (after its
// consistency pass); `delay_motor` is the motor whose ejection delays the flight counted (the
// top stage's core motor). A rocket that never left the pad gets only its identity, its class
// and lift-off figures and the did-not-lift-off flag.
MotorGuideRow motor_guide_row(const MotorTable& motors, int motor, const Rocket& rocket,
                              const FlightResults& results, int delay_motor, bool lifted_off,
                              const MotorGuideQuery& query);

// Sorts as the query asks; equal keys keep the motor table's file order.
void sort_guide_rows(std::vector<MotorGuideRow>& rows, GuideSort sort, const MotorTable& motors);

}  // namespace altiq
