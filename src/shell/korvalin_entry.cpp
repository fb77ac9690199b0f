/*
 * Fills the Korvalin dialog's entry from the stored values, and takes it back with the tool the
 * user chose. open_korvalin forces stage, mode and Mach transition into valid values, and
 * korvalin_entry_problem checks the two targets; apply_korvalin does not repeat that check, so it
 * has to come first. apply_korvalin runs the tool and stores the options afterwards. Back-tracking
 * passes a proposed drag coefficient through a callback that can refuse it.
 */
#include "shell/korvalin_entry.h"

#include <algorithm>
#include <cmath>

#include "common/notifier.h"
#include "common/text_format.h"
#include "model/physical_ranges.h"
#include "shell/program_state.h"
#include "shell/window_commands.h"
#include "sim/korvalin_tools.h"

namespace altiq {

namespace {

// Called before back-tracking and again by commit_options, both times from the same entry. The
// altitude is turned from the linear unit into metres.
void store_targets(KorvalinToolSettings& tools, const KorvalinEntry& entry,
                   const UnitChoice& units) {
    tools.target_time = static_cast<float>(entry.target_time.value);
    tools.target_altitude =
        static_cast<float>(metres_from_display(entry.target_altitude.value, units));
}

void commit_options(ProgramState& state, const KorvalinEntry& entry) {
    KorvalinToolSettings& tools = state.session.korvalin_tools;
    Settings& settings = state.document.settings;
    tools.update_with_optimal_mass = entry.update_with_optimal_mass ? 1 : 0;
    // Any value but 9 counts as 8, as in open_korvalin; a stored 7 would become 8 here and count
    // as a change.
    const int transition = entry.mach_transition == 9 ? 9 : 8;
    if (transition != settings.mach_transition) {
        // The new value is stored and the slot's table flag cleared before prepare_stage, so that
        // the preparation does not meet the old transition or a table still marked as built. All
        // kMaxStages slots are done, not just the rocket's current stages.
        settings.mach_transition = transition;
        for (int slot = 0; slot < kMaxStages; ++slot) {
            state.document.korvalin.mach_table_built[slot] = 0;
            prepare_stage(state, slot);
        }
    }
    tools.backtrack_mode = entry.backtrack_mode;
    // With -1, no stage checked, the stage chosen earlier stays.
    if (entry.backtrack_stage >= 0) tools.backtrack_stage = entry.backtrack_stage;
    settings.constant_density = entry.constant_density ? 1 : 0;
    settings.korvalin_report = entry.korvalin_report ? 1 : 0;
    tools.continue_through_delays = entry.continue_through_delays ? 1 : 0;
    store_targets(tools, entry, settings.units);
}

}  // namespace

KorvalinEntry open_korvalin(const ProgramDocument& document, const KorvalinToolSettings& tools) {
    const Settings& settings = document.settings;
    KorvalinEntry entry;
    entry.update_with_optimal_mass = tools.update_with_optimal_mass != 0;
    entry.mach_transition = settings.mach_transition == 9 ? 9 : 8;
    entry.stage_count = std::clamp(document.rocket.stage_count, 1, kMaxStages);
    // Clamped to the stage slots, then to the top stage: a stored 2 on a two-stage rocket gives
    // min(2, 1) = 1, the second stage.
    entry.backtrack_stage =
        std::min(std::clamp(tools.backtrack_stage, 0, kMaxStages - 1), entry.stage_count - 1);
    entry.backtrack_mode = tools.backtrack_mode == kSearchAltitude ? kSearchAltitude : kSearchTime;
    entry.target_time = three_decimals_field(tools.target_time);
    entry.target_altitude = target_altitude_field(tools.target_altitude, settings.units);
    entry.constant_density = settings.constant_density != 0;
    entry.korvalin_report = settings.korvalin_report != 0;
    entry.continue_through_delays = tools.continue_through_delays != 0;
    return entry;
}

// The altitude is looked at only when the time is in order. Its range is converted because the
// field still holds the linear unit.
EntryProblem korvalin_entry_problem(const KorvalinEntry& entry, const UnitChoice& units) {
    EntryProblem problem = field_problem("Target time to apogee", kTargetTimeRange,
                                         entry.target_time, EntryField::target_time);
    if (!problem.message.empty()) return problem;
    return field_problem("Target apogee altitude", linear_range(kTargetAltitudeRange, units),
                         entry.target_altitude, EntryField::target_altitude);
}

namespace {

constexpr const char* kToolCaption = "Korvalin";

// A drag coefficient as the rocket panel writes it, or in powers of ten when that shows 0.000.
std::string cd_text(double cd) {
    // 0.0005 still shows as 0.001, while 0.0004 would show as 0.000 and is written 4.0e-04.
    return format(cd >= 0.0005 ? "%.3f" : "%.1e", cd);
}

// Back-tracking from the dialog: a drag coefficient outside the usual range is applied only when
// the user agrees, and a change made is told with the old and new value.
void backtrack_with_consent(ProgramState& state, int mode, bool flight_in_progress,
                            Notifier& notifier) {
    // Filled by approve and read after the run; stage -1 means that nothing was approved.
    struct Change {
        int stage = -1;
        double cd = 0;
        double new_cd = 0;
    } change;
    const auto approve = [&](int stage, double cd, double new_cd) {
        // NaN is refused here too, because new_cd > 0 is false for it; positive infinity needs the
        // separate test.
        if (!(new_cd > 0) || !std::isfinite(new_cd)) {
            notifier.warn(kToolCaption,
                          format("Back-tracking found no usable drag coefficient for stage %d; "
                                 "it keeps %s.",
                                 stage + 1, cd_text(cd).c_str()));
            return false;
        }
        // A rocket saved with it could not be loaded again.
        if (!in_range(kDragCoefficientRange, new_cd)) {
            notifier.warn(
                kToolCaption,
                format("Back-tracking gives stage %d a drag coefficient of %s; a "
                       "rocket's Cd must be %s. It keeps %s.",
                       stage + 1, cd_text(new_cd).c_str(),
                       describe_range(kDragCoefficientRange).c_str(), cd_text(cd).c_str()));
            return false;
        }
        // The limits themselves pass without a question: 3 is applied at once, while 3.2 needs a
        // yes.
        if ((new_cd < kUsualBacktrackCdLow || new_cd > kUsualBacktrackCdHigh) &&
            !notifier.ask(
                kToolCaption,
                format("Back-tracking gives stage %d a drag coefficient of %s, outside "
                       "the usual %.2f to %.0f. Change it from %s to %s?",
                       stage + 1, cd_text(new_cd).c_str(), kUsualBacktrackCdLow,
                       kUsualBacktrackCdHigh, cd_text(cd).c_str(), cd_text(new_cd).c_str()))) {
            return false;
        }
        // Reached only past every refusal, so the message after the run names an approved change.
        change = {stage, cd, new_cd};
        return true;
    };
    run_backtracking(state.korvalin_tool_records(), notifier, mode, flight_in_progress, approve);
    if (change.stage >= 0) {
        notifier.inform(
            kToolCaption,
            format("Back-tracking changed the drag coefficient of stage %d from %s to "
                   "%s.",
                   change.stage + 1, cd_text(change.cd).c_str(), cd_text(change.new_cd).c_str()));
    }
}

}  // namespace

void apply_korvalin(ProgramState& state, const KorvalinEntry& entry, KorvalinAction action,
                    bool flight_in_progress, Notifier& notifier) {
    switch (action) {
        case KorvalinAction::ok:
            state.flight.korvalin_state.search_mode = kNoSearch;
            break;
        case KorvalinAction::calc:
            // The flag comes straight from the entry, since the stored one is updated only by
            // commit_options below.
            calculate_optimal_mass(state.korvalin_tool_records(), notifier,
                                   entry.update_with_optimal_mass, flight_in_progress);
            break;
        case KorvalinAction::backtrack:
            // Stored ahead of commit_options, because the tool runs before it and is not handed
            // the entry.
            store_targets(state.session.korvalin_tools, entry, state.document.settings.units);
            backtrack_with_consent(state, entry.backtrack_mode, flight_in_progress, notifier);
            break;
    }
    // A tool's flights end in some stage; the motor chart shows where the last one ended.
    if (action != KorvalinAction::ok) {
        state.session.chart_stage = state.flight.state.current_stage;
    }
    // Runs for every action, even when a tool changed nothing. A changed Mach transition therefore
    // rebuilds the stages after the tool's flights, on the rocket as the tool left it.
    commit_options(state, entry);
}

}  // namespace altiq
