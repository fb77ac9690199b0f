/*
 * Searches for a rocket setting by flying complete simulated flights and comparing their results.
 * One search bisects the launch mass for the highest apogee; the other adjusts a stage's drag trim
 * by the secant method until the flight matches an observed altitude or time. Both work directly
 * on the shared flight records, so every probe overwrites the results of the one before. The entry
 * points check that a search may run, report through the notifier, and clear the search mode and
 * the finished-flight mark at the end.
 */
#include "sim/korvalin_tools.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/conversions.h"
#include "common/notifier.h"
#include "common/text_format.h"
#include "model/rocket_model.h"
#include "sim/korvalin_engine.h"
#include "sim/korvalin_stage_preparation.h"

namespace altiq {

namespace {

constexpr const char* kCaption = "Korvalin";
// Relative distance of the side probes from the middle mass: around 10 kg the flights are made at
// 9.95, 10 and 10.05 kg.
constexpr double kRelativeMassStep = 0.005;
constexpr int kMassPasses = 100;
constexpr int kSecantSteps = 75;
// The first two trims lie far apart, so that the first secant slope is taken over a wide span of
// drag.
constexpr float kStartTrim = 0.0001f;
constexpr float kSecondTrim = 2.0f;
constexpr float kSmallestTrim = 0.00015f;

// Apogee (m above the site) of one whole flight flown with the given mass offset.
double apogee_with_offset(const KorvalinToolRecords& tool, double offset) {
    tool.run.korvalin_state.mass_offset = offset;
    fly_korvalin_flight(tool.run);
    return tool.run.flight.altitude;
}

// A lower stage came down before the next one took over: the rocket is too heavy there even
// if the apogee seems to peak.
bool fell_back(const KorvalinToolRecords& tool) {
    // Reads the stage velocities left by the latest flight, so it must be called right after the
    // flight it is to judge. The top stage's last velocity is not tested.
    const int n = stages_in_use(tool.run.rocket);
    for (int i = 0; i < n; ++i) {
        if (tool.run.korvalin.ignition_velocity[i] < 0) return true;
        if (i != n - 1 && tool.run.korvalin.last_velocity[i] < 0) return true;
    }
    return false;
}

struct WeightUnit {
    double kg_per_unit;
    const char* suffix;
};

// The weight units in the order of the settings' weight choice (oz, lb, kg).
constexpr std::array<WeightUnit, 3> kWeightUnits = {{
    {kKgPerOunce, " oz."},
    {kKgPerPound, " lb."},
    {1.0, " kg."},
}};

// The quantity compared depends on the search mode, so target and result must be chosen by the
// same mode.
float backtrack_result(const KorvalinToolRecords& tool, int mode) {
    return static_cast<float>(mode == kSearchTime ? tool.run.flight.flight_time
                                                  : tool.run.flight.altitude);
}

}  // namespace

// Halves the interval between a light and a heavy mass by the slope of apogee over mass, at three
// flights a pass. Returns the launch mass, or -1 when the bounds are unusable, a flight gives a
// non-finite apogee or the passes run out.
double optimal_mass_search(const KorvalinToolRecords& tool) {
    const KorvalinData& k = tool.run.korvalin;
    const KorvalinState& ks = tool.run.korvalin_state;
    const int n = stages_in_use(tool.run.rocket);
    const double start_mass = k.launch_mass[0];

    double impulse = 0;
    for (int i = 0; i < n; ++i) impulse += k.impulse[i];
    // Falls back on the first stage's burn time when no stage burn time has been recorded. An
    // impulse of 100 N·s over 2 s is 50 N, so the heavy bound becomes 50 / 19.61, about 2.55 kg.
    const double burn = ks.stage_burn_time > 0.0001f ? ks.stage_burn_time : k.burn_time[0];
    // Heavy bound: mean thrust twice the weight. Light bound: lower stages plus the top stage's
    // propellant.
    double heavy = impulse / (burn * 19.61);
    // For a single stage the launch masses cancel and the propellant alone remains.
    double light = start_mass - k.launch_mass[n - 1] + k.propellant_mass[n - 1];
    // Written as !(heavy > 0) so that NaN is refused too, as happens when impulse and burn time
    // are both 0.
    if (!(heavy > 0) || !std::isfinite(heavy) || !std::isfinite(light)) return -1;

    const double delta = kRelativeMassStep;
    int counter = 1;
    double mass = 0;
    double rise_below = 0;  // d1: apogee gained from m − δm to m
    double rise_above = 0;  // d2: apogee gained from m to m + δm
    for (;;) {
        mass = (heavy + light) / 2;
        const double lower = apogee_with_offset(tool, (mass - start_mass) - delta * mass);
        const double upper = apogee_with_offset(tool, (mass - start_mass) + delta * mass);
        // The middle mass is flown last on purpose: fell_back reads this flight's velocities, and
        // on a peak the records already belong to the mass returned.
        const double centre = apogee_with_offset(tool, mass - start_mass);
        rise_below = centre - lower;
        rise_above = upper - centre;
        if (!std::isfinite(rise_below) || !std::isfinite(rise_above)) return -1;

        bool peak = false;
        // Apogee drops on both sides as mass grows, so the best mass is lighter and the heavy
        // bound moves in; the next branch is the mirror case. Mixed signs or a zero difference
        // count as a peak unless a stage fell back.
        if (rise_below < 0 && rise_above < 0) {
            heavy = mass;
        } else if (rise_below > 0 && rise_above > 0) {
            light = mass;
        } else if (fell_back(tool)) {
            heavy = mass;
        } else {
            peak = true;
        }
        ++counter;
        if (peak || counter > kMassPasses) break;
    }
    if (counter > kMassPasses) return -1;

    // The middle isn't the highest of the three probes here, so the better side is taken:
    // -rise_below is the gain on the light side, rise_above that on the heavy side. The extra
    // flight brings the records in line with the mass returned.
    if (!(rise_below >= 0 && rise_above <= 0)) {
        mass = -rise_below > rise_above ? mass - delta * mass : mass + delta * mass;
        apogee_with_offset(tool, mass - start_mass);
    }
    return mass;
}

// Returns 1 after setting a new trim that has to be flown, 0 when the search is over. The caller
// must have stored the result of the current trim and of the previous one.
int backtrack_secant_step(const KorvalinToolRecords& tool) {
    BacktrackState& b = tool.backtrack;
    const int s = std::clamp(tool.tools.backtrack_stage, 0, stages_in_use(tool.run.rocket) - 1);
    float trim = tool.run.korvalin.trim_factor[s];
    const float error = b.target - b.result;
    // Equal trims give no slope, so the search ends, whether or not the target was met.
    if (trim == b.previous_trim) return 0;
    // The error is relative: for a target of 1000 m the search stops within 0.001 m.
    if (std::fabs(error) / b.target < 1e-6f) return 0;
    // The increment happens even when the limit stops the search, which leaves the count at 76.
    // backtrack_search recognises a failed search by that.
    if (b.iteration++ >= kSecantSteps) return 0;
    // Two equal results would divide by zero. A slope of 0 keeps the trim, and the next call then
    // stops on equal trims. Example: trims near 0 and 2 giving 500 and 300 m have a slope of about
    // -0.01, so a target of 400 m moves the trim from 2 to about 1.
    const float slope = b.result == b.previous_result
                            ? 0.0f
                            : (trim - b.previous_trim) / (b.result - b.previous_result);
    b.previous_trim = trim;
    trim = trim + error * slope;
    if (!(trim > 0.0f) || !std::isfinite(trim)) trim = kSmallestTrim;
    tool.run.korvalin.trim_factor[s] = trim;
    return 1;
}

// Moves the trim into the cd and resets it to 1, so the product of the two stays the same. The cd
// must change before the table is refilled, since the fill reads it.
void fold_trim_into_drag(const KorvalinToolRecords& tool, int stage, float trim) {
    if (stage < 0 || stage >= kMaxStages) return;
    Stage& record = tool.run.rocket.stages[stage];
    KorvalinData& k = tool.run.korvalin;
    record.cd *= trim;
    tool.run.rocket.current_cd = record.cd;
    k.trim_factor[stage] = 1.0f;
    fill_drag_table_from_cd(stage_preparation_of(tool.run), stage);
}

// Flies the first trim before the loop and the second in its first pass, so two results exist when
// the first secant step is taken. Returns the trim found, 0 without a usable observation, or -1
// when the steps run out.
float backtrack_search(const KorvalinToolRecords& tool, Notifier& notifier,
                       const DragChangeApproval& approve) {
    KorvalinData& k = tool.run.korvalin;
    BacktrackState& b = tool.backtrack;
    const KorvalinToolSettings& tools = tool.tools;
    const int mode = tool.run.korvalin_state.search_mode;
    const float target = mode == kSearchTime ? tools.target_time : tools.target_altitude;
    // The search compares relative errors; without a positive observation there is none.
    if (!(target > 0.0f) || !std::isfinite(target)) {
        notifier.warn(kCaption, mode == kSearchTime
                                    ? "Back-tracking needs an observed time to apogee above 0."
                                    : "Back-tracking needs an observed altitude above 0.");
        return 0.0f;
    }
    const int s = std::clamp(tools.backtrack_stage, 0, stages_in_use(tool.run.rocket) - 1);

    set_korvalin_launch_air(tool.run);
    b.target = target;
    // Kept so that a refused change can put the stage's trim back.
    const float trim_before = k.trim_factor[s];
    k.trim_factor[s] = kStartTrim;
    fly_korvalin_flight(tool.run);
    b.result = backtrack_result(tool, mode);
    b.previous_trim = k.trim_factor[s];
    k.trim_factor[s] = kSecondTrim;
    b.iteration = 1;
    do {
        b.previous_result = b.result;
        fly_korvalin_flight(tool.run);
        b.result = backtrack_result(tool, mode);
    } while (backtrack_secant_step(tool) != 0);

    korvalin_record_apogee(tool.run, mode);
    float found = 1.0f;
    // A stage flown with a drag profile keeps the found trim in trim_factor and its cd untouched,
    // and 1 is returned. Otherwise the change goes to approve with the old and new cd; an empty
    // approve counts as consent.
    if (k.drag_profile_used[s] == 0) {
        found = k.trim_factor[s];
        const double cd = tool.run.rocket.stages[s].cd;
        if (!approve || approve(s, cd, cd * found)) {
            fold_trim_into_drag(tool, s, found);
        } else {
            k.trim_factor[s] = trim_before;
        }
    }
    if (b.iteration > kSecantSteps) return -1.0f;
    return found;
}

bool apply_optimal_mass(const KorvalinToolRecords& tool, double mass, Notifier& notifier) {
    if (!(mass > 0) || !std::isfinite(mass)) return false;
    KorvalinData& k = tool.run.korvalin;
    const int n = stages_in_use(tool.run.rocket);
    Stage& top = tool.run.rocket.stages[n - 1];
    // Positive when the rocket must lose mass, negative when it must gain. Going from 10 kg to 8
    // kg gives 2, so the top stage needs more than 2 kg of empty weight.
    const double lighter = k.launch_mass[0] - mass;
    if (!(top.empty_weight - lighter > 0)) {
        notifier.warn(kCaption,
                      "The optimal mass would leave the top stage without any empty weight; the "
                      "rocket was not changed.");
        return false;
    }
    // Both weights move by the same amount, so their difference is preserved. The launch mass of
    // each stage in use shifts too, as the top stage is carried by the ones below.
    top.loaded_weight -= lighter;
    top.empty_weight -= lighter;
    for (int i = 0; i < n; ++i) {
        k.launch_mass[i] -= lighter;
        k.launch_mass_g[i] -= lighter * 1000;
    }
    recompute_rocket(rocket_records_of(tool.run), notifier);
    tool.run.flight.flight_time = 0;
    return true;
}

// Returns 0 when the search is refused, -1 when it doesn't converge, otherwise the mass in kg. The
// stored optimal_mass is also -1 after a failed search.
double calculate_optimal_mass(const KorvalinToolRecords& tool, Notifier& notifier,
                              bool update_with_optimal_mass, bool flight_in_progress) {
    KorvalinState& ks = tool.run.korvalin_state;
    const int top = stages_in_use(tool.run.rocket) - 1;
    double mass = 0;
    if (tool.run.settings.calc_method != kKorvalinMethod || ks.flight_finished == 0 ||
        flight_in_progress) {
        notifier.warn(kCaption, "You must launch in Korvalin mode first...");
    } else if (tool.run.korvalin.drag_table[top][30] < 0.05f) {
        notifier.warn(kCaption, "CD too small for Optical Mass Routine");
    } else {
        mass = optimal_mass_search(tool);
        tool.tools.optimal_mass = mass;
        if (mass <= 0) {
            notifier.warn(kCaption, "No Convergence!");
        } else {
            const WeightUnit& unit = kWeightUnits[std::clamp(tool.run.settings.units.weight, 0, 2)];
            notifier.inform(
                kCaption, format("Optimal Mass = %.3lf %s", mass / unit.kg_per_unit, unit.suffix));
            if (update_with_optimal_mass) apply_optimal_mass(tool, mass, notifier);
        }
    }
    // Cleared on the refused paths too, so a new launch is needed before the search can run again.
    ks.search_mode = 0;
    ks.flight_finished = 0;
    return mass;
}

// The mode is set first because the search reads it from the shared state, and it is reset on the
// way out. With a flight in progress nothing is flown and the result is 0.
float run_backtracking(const KorvalinToolRecords& tool, Notifier& notifier, int mode,
                       bool flight_in_progress, const DragChangeApproval& approve) {
    KorvalinState& ks = tool.run.korvalin_state;
    ks.search_mode = mode;
    float result = 0.0f;
    if (!flight_in_progress) {
        recompute_rocket(rocket_records_of(tool.run), notifier);
        const int s = std::clamp(tool.tools.backtrack_stage, 0, kMaxStages - 1);
        tool.run.korvalin.apogee_time[s] = tool.tools.target_time;
        tool.run.korvalin.apogee_altitude[s] = tool.tools.target_altitude;
        result = backtrack_search(tool, notifier, approve);
        if (result < 0) notifier.warn(kCaption, "No Convergence!");
    }
    ks.search_mode = 0;
    ks.flight_finished = 0;
    tool.run.flight.flight_time = 0;
    return result;
}

// Judges by the flight's results, since a positive trim alone doesn't prove the target was met:
// the search can also stop on equal trims. The tolerance is a fraction of the target, and
// altitudes are converted from feet to metres first.
BacktrackVerdict backtrack_verdict(float trim, int mode, double target,
                                   const FlightResults& results) {
    BacktrackVerdict verdict;
    verdict.reached =
        mode == kSearchTime ? results.apogee_time : results.apogee_altitude_ft / kFeetPerMetre;
    const double miss = std::fabs(verdict.reached - target);
    verdict.target_reached = trim > 0 && miss <= kBacktrackTolerance * target;
    return verdict;
}

}  // namespace altiq
