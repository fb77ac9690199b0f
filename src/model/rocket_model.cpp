#include "model/rocket_model.h"

#include <array>
#include <climits>
#include <cmath>

#include "common/conversions.h"
#include "common/notifier.h"
#include "common/text_format.h"
#include "model/korvalin_records.h"
#include "model/rocket.h"
#include "motors/motor_table.h"

namespace altiq {

namespace {

constexpr double kDefaultEmptyWeight = 0.0340194276;  // kg, 1.2 oz
constexpr double kDefaultDiameter = 0.976;            // inches
constexpr double kDefaultCd = 0.6;

struct ImpulseClass {
    const char* name;
    double lower;  // N·s, exclusive
    double upper;  // N·s, inclusive
};

constexpr std::array<ImpulseClass, 18> kImpulseClasses = {{
    {"1/4A", 0.001, 0.625}, {"1/2A", 0.625, 1.25}, {"A", 1.25, 2.5},
    {"B", 2.5, 5},          {"C", 5, 10},          {"D", 10, 20},
    {"E", 20, 40},          {"F", 40, 80},         {"G", 80, 160},
    {"H", 160, 320},        {"I", 320, 640},       {"J", 640, 1280},
    {"K", 1280, 2560},      {"L", 2560, 5120},     {"M", 5120, 10240},
    {"N", 10240, 20480},    {"O", 20480, 40960},   {"P", 40960, 81920},
}};

}  // namespace

void reset_stages(Rocket& rocket, KorvalinData& korvalin) {
    for (int i = 0; i < kMaxStages; ++i) {
        Stage& s = rocket.stages[i];
        s = Stage{};
        s.number = i;
        s.core_motor = i;
        s.core_count = 1;
        s.ignite_from_launch = i == 0 ? 1 : 0;
    }
    korvalin = KorvalinData{};
}

int apply_default_rocket(Rocket& rocket, const MotorTable& motors) {
    rocket.current_cd = kDefaultCd;
    rocket.stages[0].cd = kDefaultCd;
    rocket.name = "Estes Alpha III";

    int motor = 0;
    for (int i = 0; i < motor_count(motors); ++i) {
        if (motors.names[i] == "ES  A8") {
            motor = i;
            break;
        }
    }
    Stage& booster = rocket.stages[0];
    booster.core_motor = motor;
    booster.core_count = 1;
    booster.empty_weight = kDefaultEmptyWeight;
    booster.loaded_weight =
        kDefaultEmptyWeight +
        (is_motor_index(motors, motor) ? motors.motors[motor].loaded_weight : 0.0);
    booster.diameter = kDefaultDiameter;
    return motor;
}

namespace {

// Indices come from our own readers and dialogs; an out-of-range one still must not read
// outside the table.
const Motor& motor_or_none(const MotorTable& table, int index) {
    static const Motor kNoMotor{};
    const Motor* motor = find_motor_record(table, index);
    return motor != nullptr ? *motor : kNoMotor;
}

// Ignition and burn-out times, loaded weight and impulse of every stage in turn, with the
// warnings about overlapping burns and motors wider than the body.
void derive_stage_timing_and_weights(Rocket& rocket, const MotorTable& table, Notifier& notifier) {
    double running_time = 0;  // T: ignition reference of the stage
    double extra_time = 0;    // E: airstart delay still to add for a stage lit from separation
    rocket.total_weight = 0;
    rocket.total_impulse = 0;

    for (int i = 0; i < rocket.stage_count; ++i) {
        Stage& stage = rocket.stages[i];
        if (stage.ignite_from_launch == 0) {
            stage.ignition_time = running_time;
            extra_time = stage.airstart_delay;
        } else {
            running_time = stage.airstart_delay;
            stage.ignition_time = running_time;
            extra_time = 0;
        }
        if (i > 0 && stage.ignition_time < rocket.stages[i - 1].burnout_time) {
            notifier.warn("Oops!", format("stage%d delay within stage%d burn", i + 1, i));
        }

        const Motor& core = motor_or_none(table, stage.core_motor);
        stage.loaded_weight = stage.empty_weight + stage.core_count * core.loaded_weight;
        rocket.total_impulse += stage.core_count * core.total_impulse;
        double burn_length = core.burn_time;

        if (stage.complex == 1) {
            for (int g = 0; g < kMotorGroups; ++g) {
                const int count = stage.group_count[g];
                if (count <= 0) continue;
                const Motor& group = motor_or_none(table, stage.group_motor[g]);
                rocket.total_impulse += count * group.total_impulse;
                stage.loaded_weight += count * group.loaded_weight;
                if (group.burn_time + stage.group_delay[g] > burn_length) {
                    burn_length = group.burn_time + stage.group_delay[g];
                }
            }
        }

        extra_time += burn_length;
        running_time += extra_time;
        stage.burnout_time = running_time;
        rocket.total_weight += stage.loaded_weight;

        // Whole millimetres as an int cast would give them, kept in double so that a diameter
        // beyond the int range compares instead of overflowing.
        const double body_mm = std::trunc(stage.diameter * kMillimetresPerInch + 0.5);
        if (core.diameter_mm > body_mm) {
            notifier.warn("Oops!",
                          format("Ahem! The motor diameter in stage %d is larger than the body tube!",
                                 i + 1));
        }
    }
}

// The second method's per-stage values that follow from the rocket: each stage's launch mass
// (it and everything above it) and airstart delay; its flight figures are cleared.
void derive_korvalin_stage_values(const Rocket& rocket, KorvalinData& k) {
    for (int i = 0; i < rocket.stage_count; ++i) {
        double above = 0;
        double above_g = 0;
        for (int j = i; j < rocket.stage_count; ++j) {
            above += rocket.stages[j].loaded_weight;
            above_g += rocket.stages[j].loaded_weight * 1000;
        }
        k.launch_mass[i] = above;
        k.launch_mass_g[i] = above_g;
        k.staging_delay[i] = 0;
        k.airstart_delay[i] = rocket.stages[i].airstart_delay;
        k.ignition_time[i] = 0;
        k.ignition_altitude[i] = 0;
        k.ignition_velocity[i] = 0;
        k.coast_time[i] = 0;
        k.max_acceleration[i] = 0;
        k.min_acceleration[i] = 0;
        k.max_velocity[i] = 0;
        k.trim_factor[i] = 1.0f;
    }
}

}  // namespace

void recompute_rocket(const RocketRecords& records, Notifier& notifier) {
    Rocket& rocket = records.rocket;
    derive_stage_timing_and_weights(rocket, records.motors, notifier);
    records.liftoff_mass = rocket.total_weight;
    rocket.impulse_class_text = format_impulse_class(rocket.total_impulse);
    derive_korvalin_stage_values(rocket, records.korvalin);
}

namespace {

// The first class whose interval holds the impulse; anything outside every interval is a P.
const ImpulseClass& impulse_class_of(double total_impulse) {
    for (const ImpulseClass& c : kImpulseClasses) {
        if (c.lower < total_impulse && total_impulse <= c.upper) return c;
    }
    return kImpulseClasses.back();
}

}  // namespace

std::string impulse_class_name(double total_impulse) {
    return impulse_class_of(total_impulse).name;
}

bool is_impulse_class_name(const std::string& name) {
    for (const ImpulseClass& c : kImpulseClasses) {
        if (name == c.name) return true;
    }
    return false;
}

std::string format_impulse_class(double total_impulse) {
    const ImpulseClass* chosen = &impulse_class_of(total_impulse);
    // Motor counts are not limited, so the share of the class may lie beyond the int range.
    const double share = std::trunc(total_impulse / chosen->upper * 100 + 0.5);
    int percent = INT_MIN;
    if (share >= INT_MAX) {
        percent = INT_MAX;
    } else if (share > INT_MIN) {
        percent = static_cast<int>(share);
    }
    return format("%.1f Ns, %d%% %s", total_impulse, percent, chosen->name);
}

}  // namespace altiq
