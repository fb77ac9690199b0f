#include "guide/motor_guide.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/conversions.h"
#include "common/text_format.h"
#include "model/rocket.h"
#include "model/rocket_model.h"
#include "motors/motor_table.h"
#include "motors/vendor_table.h"
#include "sim/flight_records.h"

namespace altiq {
namespace {

std::string upper_case(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool same_code(const std::string& a, const std::string& b) {
    return upper_case(a) == upper_case(b);
}

// "29 mm, class B, maker AT" for the filters in use.
std::string filter_text(const MotorGuideQuery& query, int mount_diameter_mm) {
    std::string text;
    const auto add = [&text](const std::string& part) {
        text += (text.empty() ? "" : ", ") + part;
    };
    if (query.candidates == GuideCandidates::same_mount) add(format("%d mm", mount_diameter_mm));
    if (query.candidates == GuideCandidates::diameter) add(format("%d mm", query.diameter_mm));
    if (!query.impulse_class.empty()) add("class " + upper_case(query.impulse_class));
    if (!query.maker.empty()) add("maker " + query.maker);
    return text;
}

}  // namespace

std::string motor_guide_query_error(const MotorGuideQuery& query) {
    if (query.candidates == GuideCandidates::diameter && query.diameter_mm <= 0) {
        return format("the motor diameter must be above 0 mm (not %d)", query.diameter_mm);
    }
    if (!query.impulse_class.empty() && !is_impulse_class_name(upper_case(query.impulse_class))) {
        return "unknown impulse class \"" + query.impulse_class +
               "\" (1/4A, 1/2A or a letter from A to P)";
    }
    if (!std::isfinite(query.min_rod_speed) || query.min_rod_speed < 0) {
        return "the minimum rod-exit speed must be a number of 0 or more";
    }
    return {};
}

GuideCandidateList select_guide_candidates(const MotorTable& motors, const VendorTable& vendors,
                                           int mount_diameter_mm, const MotorGuideQuery& query) {
    GuideCandidateList list;
    const std::string wanted_class = upper_case(query.impulse_class);
    std::string wanted_maker = query.maker;
    normalize_manufacturer(vendors, wanted_maker);
    const int count = motor_count(motors);
    for (int i = 0; i < count; ++i) {
        const Motor& m = motors.motors[i];
        if (query.candidates == GuideCandidates::same_mount && m.diameter_mm != mount_diameter_mm) {
            continue;
        }
        if (query.candidates == GuideCandidates::diameter && m.diameter_mm != query.diameter_mm) {
            continue;
        }
        if (!wanted_class.empty() && impulse_class_name(m.total_impulse) != wanted_class) continue;
        if (!wanted_maker.empty() && !same_code(m.manufacturer, wanted_maker)) continue;
        list.motors.push_back(i);
    }
    if (list.motors.empty()) {
        const std::string filters = filter_text(query, mount_diameter_mm);
        list.reason = count == 0        ? "The motor catalogue is empty."
                      : filters.empty() ? "No motor in the catalogue."
                                        : "No motor in the catalogue matches " + filters + ".";
    }
    return list;
}

MotorGuideRow motor_guide_row(const MotorTable& motors, int motor, const Rocket& rocket,
                              const FlightResults& results, int delay_motor, bool lifted_off,
                              const MotorGuideQuery& query) {
    MotorGuideRow row;
    const Motor& m = motors.motors[motor];
    row.motor = motor;
    row.designation = m.designation;
    row.manufacturer = m.manufacturer;
    row.impulse_class = rocket.impulse_class_text;
    row.total_impulse = rocket.total_impulse;
    row.liftoff_mass = results.liftoff_mass;
    const double liftoff_weight =
        results.liftoff_mass * kStandardGravity;  // N, as the own method flies
    const int count = rocket.stages[0].core_count;
    if (liftoff_weight > 0) {
        row.average_thrust_to_weight = count * m.average_thrust / liftoff_weight;
        row.peak_thrust_to_weight = count * m.peak_thrust / liftoff_weight;
    }
    if (!lifted_off) {
        row.did_not_lift_off = true;
        return row;
    }

    row.rod_exit_velocity = results.rod_clear_velocity;
    row.max_velocity = results.max_velocity;
    row.max_mach = results.max_mach;
    row.max_acceleration = results.max_acceleration;
    row.apogee = results.apogee_altitude_ft / kFeetPerMetre;
    row.apogee_time = results.apogee_time;
    row.coast_time = results.coast_time;
    row.slow_off_rod = results.rod_clear_velocity < query.min_rod_speed;

    const Motor* delays = find_motor_record(motors, delay_motor);
    const int delay_count = delays ? std::clamp(delays->delay_count, 0, kMaxDelays) : 0;
    const int best = best_delay_index(results, delay_count);
    if (best >= 0) {
        row.best_delay = delays->delays[best];
        row.ejection_velocity = results.delay_velocity_ft[best] / kFeetPerMetre;
    }
    row.no_delay_near_coast = true;
    for (int i = 0; i < delay_count; ++i) {
        if (delays->delays[i] >= 0 &&
            std::fabs(delays->delays[i] - results.coast_time) <= kGuideDelayTolerance) {
            row.no_delay_near_coast = false;
        }
    }
    return row;
}

void sort_guide_rows(std::vector<MotorGuideRow>& rows, GuideSort sort, const MotorTable& motors) {
    // Rows arrive in file order; a stable sort keeps it among equal keys.
    std::stable_sort(rows.begin(), rows.end(), [&](const MotorGuideRow& a, const MotorGuideRow& b) {
        switch (sort) {
            case GuideSort::apogee:
                return a.apogee > b.apogee;
            case GuideSort::name:
                return motors.motors[a.motor].sort_rank < motors.motors[b.motor].sort_rank;
            case GuideSort::impulse:
                break;
        }
        return a.total_impulse < b.total_impulse;
    });
}

}  // namespace altiq
