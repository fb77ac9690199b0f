/*
 * Turns a stage's motors and drag coefficient into the arrays used to fly it: a thrust curve over
 * time with its totals, and a drag table indexed by speed. A stage with one kind of motor has its
 * curve copied or resampled from the motor's points, while a clustered stage is summed onto one
 * common time grid. The drag table is then filled flat and, when the stage asks, raised above the
 * transition speed, which also updates the speed of sound shared by the stages. Results are
 * written through the references in StagePreparation, so preparing a stage again replaces its
 * earlier curve and table.
 */
#include "sim/korvalin_stage_preparation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "sim/korvalin_engine.h"

namespace altiq {

namespace {

// A motor curve this short is resampled; a longer one is taken point for point.
constexpr int kResampleBelowPoints = 100;

// The motor record of an index whose points lie inside the table's arrays, else nullptr.
const Motor* usable_motor(const MotorTable& table, int index) {
    if (!is_motor_index(table, index)) return nullptr;
    const Motor& motor = table.motors[index];
    const size_t available = std::min(table.point_times.size(), table.point_thrusts.size());
    // The signs are tested first because a negative int cast to size_t would become huge. Adding
    // as size_t also keeps the sum from overflowing int. With 100 points available, first_point 95
    // passes with point_count 5 and fails with 6.
    if (motor.first_point < 0 || motor.point_count < 0 ||
        static_cast<size_t>(motor.first_point) + static_cast<size_t>(motor.point_count) >
            available) {
        return nullptr;
    }
    return &motor;
}

// The whole arrays are zeroed because a new curve may be shorter than the last one, and a direct
// copy writes just its own n slots.
void clear_curve(KorvalinData& data, int stage) {
    data.curve_time[stage].fill(0.0f);
    data.curve_thrust[stage].fill(0.0f);
    data.curve_last[stage] = 0;
}

// Takes the core motor alone and picks a route by its point count. An unusable motor or an empty
// curve leaves the stage with no thrust and zero totals, so stale values from an earlier motor
// can't survive.
void prepare_simple_stage(KorvalinData& data, int s, const Stage& stage, const MotorTable& table) {
    clear_curve(data, s);
    const Motor* motor = usable_motor(table, stage.core_motor);
    if (motor == nullptr || motor->point_count == 0) {
        data.impulse[s] = 0;
        data.propellant_mass[s] = 0;
        data.burn_time[s] = 0;
        return;
    }
    const float count = static_cast<float>(stage.core_count);
    const int n = motor->point_count;
    const float* times = table.point_times.data() + motor->first_point;
    const float* thrusts = table.point_thrusts.data() + motor->first_point;

    if (n < kResampleBelowPoints) {
        // Room for every point of a short curve plus the leading (0, 0).
        std::array<float, kResampleBelowPoints + 1> t{};
        std::array<float, kResampleBelowPoints + 1> f{};
        int k = 0;
        // A curve that doesn't start at time 0 gets a (0, 0) point in front, so thrust ramps up
        // from zero to the first listed point.
        if (times[0] != 0.0f) {
            t[0] = 0.0f;
            f[0] = 0.0f;
            k = 1;
        }
        for (int j = 0; j < n; ++j, ++k) {
            t[k] = times[j];
            f[k] = thrusts[j] * count;
        }
        // The loop leaves k one past the last filled slot. Three points starting at 0.1 s begin at
        // k = 1 and end with k = 4, so the last index passed is 3.
        data.curve_last[s] =
            resample_thrust_curve(f, t, k - 1, data.curve_thrust[s], data.curve_time[s]);
    } else if (n <= kCurvePoints) {
        for (int j = 0; j < n; ++j) {
            data.curve_time[s][j] = times[j];
            data.curve_thrust[s][j] = count * thrusts[j];
        }
        data.curve_last[s] = n - 1;
    } else {
        // More points than the stage curve holds: resampling keeps the whole burn.
        std::vector<float> t(times, times + n);
        std::vector<float> f(n);
        for (int j = 0; j < n; ++j) f[j] = count * thrusts[j];
        data.curve_last[s] =
            resample_thrust_curve(f, t, n - 1, data.curve_thrust[s], data.curve_time[s]);
    }
    // Totals come from the motor record and not from the curve, so resampling can't shift them.
    // Burn time isn't multiplied by the count because the motors burn side by side.
    data.impulse[s] = static_cast<float>(count * motor->total_impulse);
    data.propellant_mass[s] = static_cast<float>(count * motor->propellant_weight);
    data.burn_time[s] = static_cast<float>(motor->burn_time);
}

struct MotorGroup {
    const Motor* motor;
    int count;
    double delay;  // s after the stage's ignition
};

// Gathers the core motor and the non-empty groups, derives a grid that spans the latest burn-out,
// then adds the thrust of one group after another onto that grid.
void prepare_complex_stage(KorvalinData& data, int s, const Stage& stage, const MotorTable& table) {
    std::array<MotorGroup, kMotorGroups + 1> groups{};
    int group_count = 0;
    groups[group_count++] = {usable_motor(table, stage.core_motor), stage.core_count,
                             stage.airstart_delay};
    for (int g = 0; g < kMotorGroups; ++g) {
        if (stage.group_count[g] > 0) {
            groups[group_count++] = {usable_motor(table, stage.group_motor[g]),
                                     stage.group_count[g], stage.group_delay[g]};
        }
    }

    double propellant = 0;
    double impulse = 0;
    double end_time = 0;
    bool any = false;
    for (int g = 0; g < group_count; ++g) {
        const MotorGroup& group = groups[g];
        // A group without a usable motor adds neither mass, impulse nor time, and the thrust loop
        // below skips it as well.
        if (group.motor == nullptr) continue;
        propellant += group.count * group.motor->propellant_weight;
        impulse += group.count * group.motor->total_impulse;
        const double end = group.motor->burn_time + group.delay;
        // The flag lets the first usable group set the end time even if its value is negative;
        // later groups can then only push it outward.
        if (!any || end > end_time) end_time = end;
        any = true;
    }

    constexpr int kLast = kComplexGridPoints - 1;
    // The points enclose one interval fewer than their number: 500 points over a 4.99 s burn lie
    // 0.01 s apart.
    const double step = end_time / kLast;
    clear_curve(data, s);
    double t = 0;
    for (int i = 0; i < kComplexGridPoints; ++i) {
        data.curve_time[s][i] = static_cast<float>(t);
        t += step;
    }

    std::vector<double> motor_times;
    std::vector<double> motor_thrusts;
    // Without a usable motor, end_time stays 0 and so does step. The loop is then skipped, which
    // avoids dividing a delay by zero and leaves a curve of zeros.
    for (int g = 0; g < group_count && step > 0 && std::isfinite(step); ++g) {
        const MotorGroup& group = groups[g];
        if (group.motor == nullptr || group.motor->point_count == 0) continue;
        const int n = group.motor->point_count;
        const float* times = table.point_times.data() + group.motor->first_point;
        const float* thrusts = table.point_thrusts.data() + group.motor->first_point;
        motor_times.clear();
        motor_thrusts.clear();
        if (times[0] != 0.0f) {
            motor_times.push_back(0.0);
            motor_thrusts.push_back(0.0);
        }
        for (int j = 0; j < n; ++j) {
            motor_times.push_back(times[j]);
            motor_thrusts.push_back(thrusts[j]);
        }
        const double motor_end = motor_times.back();
        const int points = static_cast<int>(motor_times.size());

        // The group's first grid index is its delay rounded to the grid; a negative delay
        // starts at index 0 with the time it has there.
        const double first = group.delay / step + 0.5;
        // The range is tested before the cast because converting an out-of-range or NaN double to
        // int is undefined; NaN fails both comparisons. With a step of 0.01 s, a delay of 0.5 s
        // gives 50.5 and so index 50.
        if (!(first < kComplexGridPoints) || !(first > -kComplexGridPoints)) continue;
        int i = static_cast<int>(first);
        double time = group.delay;
        if (i < 0) {
            // Moves the clock forward by the grid steps that lie before index 0. A delay of -0.1 s
            // at a step of 0.01 s gives i = -9, so sampling starts at -0.01 s, which is 0.09 s
            // into the motor's own curve.
            time += -i * step;
            i = 0;
        }
        while (time <= group.delay + motor_end && i < kComplexGridPoints) {
            const double thrust =
                interpolate_linear(motor_times, motor_thrusts, time - group.delay, points);
            // Added in double and rounded once into the single-precision grid.
            data.curve_thrust[s][i] =
                static_cast<float>(data.curve_thrust[s][i] + group.count * thrust);
            ++i;
            time += step;
        }
    }

    // Forces the curve to end at zero thrust, since a group that burns right up to the end may
    // have left a value in the last slot.
    data.curve_thrust[s][kLast] = 0.0f;
    data.curve_last[s] = kLast;
    data.burn_time[s] = static_cast<float>(end_time);
    data.impulse[s] = static_cast<float>(impulse);
    data.propellant_mass[s] = static_cast<float>(propellant);
}

}  // namespace

// Walks the input segment by segment and writes interpolated points inside each, then closes with
// the exact final input point. Empty input gives a single (0, 0) point, and an output without room
// returns -1.
int resample_thrust_curve(std::span<const float> thrust, std::span<const float> time, int last,
                          std::span<float> out_thrust, std::span<float> out_time) {
    const int capacity = static_cast<int>(std::min(out_thrust.size(), out_time.size()));
    if (capacity <= 0) return -1;
    const int input_last =
        std::min(last, static_cast<int>(std::min(thrust.size(), time.size())) - 1);
    if (input_last < 0) {
        out_thrust[0] = 0.0f;
        out_time[0] = 0.0f;
        return 0;
    }

    const float burn = time[input_last];
    float sub_step = burn / 400.0f;
    // Applies to burns above 40 s. A 60 s burn gets 600 steps of 0.1 s; beyond 100 s the cap of
    // 1000 steps takes over, so 200 s gives steps of 0.2 s.
    if (sub_step > 0.1f) {
        const float steps = std::min(burn / 0.1f, 1000.0f);
        sub_step = burn / static_cast<float>(static_cast<int>(steps));
    }

    // The final point always gets the last slot, however many points the segments ask for.
    const int last_free = capacity - 1;
    int out = 0;
    if (sub_step > 0.0f && std::isfinite(sub_step)) {
        for (int j = 1; j <= input_last; ++j) {
            const float span = time[j] - time[j - 1];
            // Repeated or backward times would divide by zero or run the clock back, so such a
            // segment contributes no points.
            if (!(span > 0.0f)) continue;
            const float ratio = span / sub_step;
            // A segment yields n - 1 points, so one shorter than sub_step yields none unless it
            // ends the burn. The comparison with capacity keeps a huge ratio out of the int cast;
            // capacity + 1 is already enough to fill the output.
            int n =
                ratio < static_cast<float>(capacity) ? static_cast<int>(ratio) + 1 : capacity + 1;
            if (time[j] == burn) ++n;
            const float sub = span / static_cast<float>(n);
            const float slope = (thrust[j] - thrust[j - 1]) / span;
            float stamp = time[j - 1];
            for (int k = 1; k < n && out < last_free; ++k) {
                out_thrust[out] = thrust[j - 1] + slope * sub * static_cast<float>(k);
                out_time[out] = stamp;
                ++out;
                stamp += sub;
            }
        }
    }
    // The inner loop stops at last_free, so this slot exists even when the output is full. When
    // the burn time is 0, it is the sole point written.
    out_thrust[out] = thrust[input_last];
    out_time[out] = time[input_last];
    return out;
}

double interpolate_linear(std::span<const double> times, std::span<const double> values, double x,
                          int count) {
    count = std::min(count, static_cast<int>(std::min(times.size(), values.size())));
    if (count <= 0) return 0.0;
    if (count == 1) return values[0];
    // The search stops at the last segment, so a larger x extends that segment's line. With times
    // 0, 1, 2 and values 0, 10, 4, x = 3 gives 10 + 2 * (-6) = -2. Times must be in ascending
    // order.
    int i = 0;
    while (i < count - 2 && times[i + 1] < x) ++i;
    if (times[i + 1] == x) return values[i + 1];
    const double width = times[i + 1] - times[i];
    // Two points at the same time have no slope, so the later value stands.
    if (width == 0.0) return values[i + 1];
    return values[i] + (x - times[i]) * (values[i + 1] - values[i]) / width;
}

// Expects a table that is flat up to the transition: the entry just below it serves as the base
// for everything above. Correcting a table that was already raised for a lower speed of sound
// could pick a raised entry as base, which is why callers refill it first.
MachCorrection mach_correct_drag_table(std::array<float, kDragTableSize>& table,
                                       float temperature_k, int nose_sharp, int mach_transition) {
    MachCorrection result;
    const float a = static_cast<float>(sound_speed_from_temperature(temperature_k));
    if (!(a > 0.0f) || !std::isfinite(a)) return result;
    result.applied = true;
    result.speed_of_sound = a;

    const bool high = mach_transition == 9;
    const double transition = high ? 0.9 : 0.8;
    result.transition_speed = transition * a;

    // At 340 m/s and transition 0.8 the first changed entry is 272 and the base is entry 271. A
    // positive speed of sound makes the start at least 1, so start - 1 is a valid index. If the
    // transition lies beyond the table, the entries stay flat but the speeds are still reported.
    const double start_speed = std::ceil(transition * a);
    if (start_speed > kDragTableSize) return result;
    const int start = static_cast<int>(start_speed);
    const int end_sharp = static_cast<int>(std::min(1.05 * a + 0.999999, 1000.0));
    const int end_round = static_cast<int>(std::min(1.2 * a + 0.999999, 1000.0));
    const double base = table[start - 1];

    const auto mach = [a](int i) { return i / static_cast<double>(a); };
    if (nose_sharp == 1) {
        // Both factors bring the rise to the height where the tail begins: 35.5 * 0.15² and 12.78
        // * 0.25² are each 0.79875, giving about 1.80 times the base at Mach 1.05, where the tail
        // gives 1.27 + 0.53. Changing one number alone would put a step in the table.
        const double rise = high ? 35.5 : 12.78;
        for (int i = start; i < end_sharp; ++i) {
            const double over = mach(i) - transition;
            table[i] = static_cast<float>(base * (1 + rise * over * over));
        }
        for (int i = end_sharp; i < kDragTableSize; ++i) {
            table[i] = static_cast<float>(base * (1.27 + 0.53 * std::exp(-5.2 * (mach(i) - 1.05))));
        }
    } else {
        // The same matching applies here: both factors reach about 2.30 times the base at Mach
        // 1.2, the value at which the tail starts.
        const double rise = high ? 4.88 : 3.556208468;
        for (int i = start; i < end_round; ++i) {
            const double over = mach(i) - transition;
            // At the transition itself the power is 0; rounding must not turn it into ln(< 0).
            const double power = over > 0 ? std::exp(1.1 * std::log(over)) : 0.0;
            table[i] = static_cast<float>(base * (1 + rise * power));
        }
        for (int i = end_round; i < kDragTableSize; ++i) {
            table[i] = static_cast<float>(base * (2 + 0.3 * std::exp(-5.75 * (mach(i) - 1.2))));
        }
    }
    return result;
}

void apply_stage_mach_correction(const StagePreparation& prep, int stage) {
    if (stage < 0 || stage >= kMaxStages) return;
    const MachCorrection correction =
        mach_correct_drag_table(prep.korvalin.drag_table[stage], prep.atmosphere.sl_temperature_k,
                                prep.rocket.nose_sharp, prep.settings.mach_transition);
    // Without a usable speed of sound the shared values and the table mark keep their earlier
    // state.
    if (!correction.applied) return;
    prep.flight.speed_of_sound = correction.speed_of_sound;
    prep.korvalin_state.twice_speed_of_sound = 2.0 * correction.speed_of_sound;
    prep.korvalin_state.transition_speed = correction.transition_speed;
    prep.korvalin.mach_table_built[stage] = 1;
}

void korvalin_prepare_stage(const StagePreparation& prep, int stage) {
    if (stage < 0 || stage >= kMaxStages) return;
    const Stage& record = prep.rocket.stages[stage];
    KorvalinData& data = prep.korvalin;
    if (record.complex == 1) {
        prepare_complex_stage(data, stage, record, prep.motors);
    } else {
        prepare_simple_stage(data, stage, record, prep.motors);
    }

    // Refilling from the cd replaces whatever table the stage had, including one loaded from a
    // drag profile.
    fill_drag_table_from_cd(prep, stage);
}

void fill_drag_table_from_cd(const StagePreparation& prep, int stage) {
    if (stage < 0 || stage >= kMaxStages) return;
    // The flat fill has to come first, because the correction scales from the entry it finds below
    // the transition.
    prep.korvalin.drag_table[stage].fill(static_cast<float>(prep.rocket.stages[stage].cd));
    if (prep.korvalin.mach_correct[stage] != 0) apply_stage_mach_correction(prep, stage);
}

bool fill_missing_drag_table(const StagePreparation& prep, int stage) {
    if (stage < 0 || stage >= kMaxStages) return false;
    std::array<float, kDragTableSize>& table = prep.korvalin.drag_table[stage];
    const bool usable = std::all_of(table.begin(), table.end(),
                                    [](float cd) { return std::isfinite(cd) && cd > 0; });
    // One bad entry is enough to replace the whole table. If the stage's cd is itself 0, the
    // refilled table fails this test again on the next call.
    if (usable) return false;
    fill_drag_table_from_cd(prep, stage);
    return true;
}

void korvalin_prepare_stages_in_use(const StagePreparation& prep) {
    for (int i = 0; i < prep.rocket.stage_count && i < kMaxStages; ++i) {
        korvalin_prepare_stage(prep, i);
    }
}

}  // namespace altiq
