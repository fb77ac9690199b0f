#include "shell/run_control.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

#include "common/atomic_file.h"
#include "common/notifier.h"
#include "common/text_format.h"
#include "model/rocket_model.h"
#include "output/plot_file.h"
#include "shell/flight_output.h"
#include "shell/program_state.h"
#include "sim/flight_descent.h"
#include "sim/flight_integrator.h"
#include "sim/korvalin_stage_preparation.h"

namespace altiq {

namespace {

constexpr int kOwnMethodStepsPerTick = 100;
constexpr int kRightButtonSteps = 100;
constexpr int kNormalFullRepaintPeriod = 3000;    // step calls
constexpr int kSlowerFullRepaintPeriod = 1000;    // step calls
constexpr double kMotorChartsAfterBurnout = 0.1;  // s the motor charts keep repainting

RunDecision decide(TimerAction timer, Repaint repaint) {
    RunDecision decision;
    decision.timer = timer;
    decision.repaint = repaint;
    return decision;
}

bool own_method(const ProgramState& state) {
    return state.document.settings.calc_method == kOwnMethod;
}

// A flight time this close below a playback target counts as there: a sum of equal steps lands
// on the target only up to rounding.
constexpr double kPlaybackTimeTolerance = 1e-9;  // s
// The most step calls one tick of a flight played at a speed makes, whatever its steps.
constexpr int kPlaybackBatchLimit = 1'000'000;

bool played_at_speed(const RunControl& run) {
    return run.playback_speed > kPlaybackAsFast;
}

// Up to `steps` step calls of the selected method with the first-step flag 0, keeping the stage
// in flight and stopping at the end of the flight or once the flight's time reaches `until` s;
// true when it ended.
bool run_batch(RunControl& run, ProgramState& state, int steps,
               double until = std::numeric_limits<double>::infinity()) {
    const bool own = own_method(state);
    const OwnMethodRecords own_records = state.own_method();
    const KorvalinFlight second = state.korvalin_flight();
    for (int i = 0; i < steps && state.flight.state.flight_time < until - kPlaybackTimeTolerance;
         ++i) {
        run.step_ok = own ? flight_step(own_records, 0) : korvalin_step(second, false);
        state.session.chart_stage = state.flight.state.current_stage;
        if (run.step_ok == 0) {
            if (!own) descend_from_vertical_record(own_records);
            return true;
        }
        ++run.step_counter;
    }
    return false;
}

// Points the chart's readouts and markers at the flight's present moment and its last sample, as
// a running flight's paint does.
void select_present_moment(ProgramState& state) {
    state.session.display.selected_time = state.flight.state.flight_time;
    state.session.display.selected_index = std::max(state.flight.history.count - 1, 0);
}

// The end of a flight: stop the timer, repaint everything, write the files, select the last
// sample and go idle.
RunDecision finish_flight(RunControl& run, ProgramState& state, FlightFiles files) {
    select_present_moment(state);
    run.run_state = RunState::idle;
    RunDecision decision = decide(TimerAction::stop, Repaint::whole_window);
    decision.flight_ended = true;
    decision.files = files;
    return decision;
}

// Stage 1 burnt out at rest on the pad: the rocket never leaves it, and an upper stage lit there
// would only fly from the ground. The second method's pad hold leaves rounding crumbs, far below
// a thousandth of a foot; any rocket that lifted off is feet up and fast by its first burnout.
bool first_stage_stayed_on_pad(const FlightResults& results) {
    constexpr double kAtRest = 1e-3;  // ft and ft/s
    return results.burnout_time[0] > 0 && results.burnout_altitude_ft[0] < kAtRest &&
           results.burnout_velocity_ft[0] < kAtRest;
}

// A flight that never left the pad is no flight: nothing of it is shown or written, and the
// rocket panel's weight and Cd are the rocket's again, not those of the stage lit on the pad.
RunDecision abandon_on_pad(ProgramState& state) {
    discard_flight(state);
    SilentNotifier quiet;  // the consistency pass spoke at Launch
    recompute_rocket(state.rocket_records(), quiet);
    state.document.rocket.current_cd = state.document.rocket.stages[0].cd;
    RunDecision decision = decide(TimerAction::stop, Repaint::whole_window);
    decision.stayed_on_pad = true;
    return decision;
}

// Whether the batch that took the step counter from `before` to its value now reached a periodic
// whole-window repaint, due at step calls 1 + k * period. Batches of a fixed size are checked
// there exactly (the second method's ten steps a tick reach it only every period ticks); batches
// sized by the clock land anywhere, so passing it counts.
bool periodic_repaint_due(const RunControl& run, int before, int period) {
    if (!played_at_speed(run)) return run.step_counter % period == 1;
    return (before - 1) / period != (run.step_counter - 1) / period;
}

// After a batch that did not end the flight, which began at step call `before`.
Repaint repaint_after_batch(RunControl& run, const ProgramState& state, int before) {
    const bool stage_changed = state.session.chart_stage != run.last_drawn_stage;
    const auto whole_window = [&] {
        run.last_drawn_stage = state.session.chart_stage;
        return Repaint::whole_window;
    };
    switch (state.document.settings.update_mode) {
        case kUpdateNormal: {
            if (stage_changed || periodic_repaint_due(run, before, kNormalFullRepaintPeriod)) {
                return whole_window();
            }
            const Rocket& rocket = state.document.rocket;
            const int last = stages_in_use(rocket) - 1;
            const bool burning = state.flight.state.flight_time <=
                                 rocket.stages[last].burnout_time + kMotorChartsAfterBurnout;
            return burning ? Repaint::live_rects_and_motor_charts : Repaint::live_rects;
        }
        case kUpdateSlower:
            if (stage_changed || periodic_repaint_due(run, before, kSlowerFullRepaintPeriod)) {
                return whole_window();
            }
            return Repaint::nothing;
        default:
            return Repaint::nothing;
    }
}

// The second method never flies on a drag table that holds no drag: such a stage's table is
// filled from its typed cd, and one message names every stage so filled.
void fill_missing_drag_tables(ProgramState& state, Notifier& notifier) {
    const Rocket& rocket = state.document.rocket;
    const KorvalinData& korvalin = state.document.korvalin;
    std::string said;
    for (int s = 0; s < stages_in_use(rocket); ++s) {
        if (!fill_missing_drag_table(state.stage_preparation(), s)) continue;
        const std::string& profile = korvalin.drag_profile_file[static_cast<size_t>(s)];
        const std::string why =
            korvalin.drag_profile_used[static_cast<size_t>(s)] != 0 && !profile.empty()
                ? format(" (its drag profile file <%s> is not read)",
                         printable_text(profile).c_str())
                : std::string();
        said += format(
            "%sStage %d has no drag table%s: the flight uses its drag coefficient "
            "%.3f.",
            said.empty() ? "" : "\n", s + 1, why.c_str(), rocket.stages[static_cast<size_t>(s)].cd);
    }
    if (!said.empty()) notifier.warn(kRunCaption, said);
}

RunDecision start_flight(RunControl& run, ProgramState& state, Notifier& notifier,
                         const MillisecondClock& clock) {
    recompute_rocket(state.rocket_records(), notifier);
    if (!check_launch(state, notifier)) return {};
    if (!own_method(state)) fill_missing_drag_tables(state, notifier);

    run.step_counter = 0;
    const std::int64_t started = clock();
    if (own_method(state)) {
        prepare_own_method_launch(state.flight.state);
        run.step_ok = flight_step(state.own_method(), 1);
    } else {
        run.step_ok = korvalin_step(state.korvalin_flight(), true);
    }
    run.run_state = RunState::running;
    state.session.chart_stage = state.flight.state.current_stage;
    run.last_drawn_stage = state.session.chart_stage;
    run.playback_speed = std::max(state.document.settings.playback_speed, 0);
    run.playback_origin_ms = started;
    run.playback_origin = 0;
    run.timer_interval =
        played_at_speed(run) ? run.frame_interval : timer_interval_for(clock() - started);
    run.step_counter = 1;
    state.session.display.selected_index = 0;
    state.flight.korvalin_state.flight_finished = 0;
    // The first step's result waits for the first tick, which notices a flight already over.
    return decide(TimerAction::start, Repaint::nothing);
}

// Replaces `path` with what `writer` writes; false, with the system's reason, when any part fails.
bool write_file(const std::string& path, const std::function<bool(std::FILE*)>& writer,
                std::string& reason) {
    const AtomicWriteResult result =
        write_file_atomically(path, writer, {.device_or_pipe = DeviceOrPipe::write_in_place});
    reason = result.reason;
    return result.ok();
}

}  // namespace

std::string launch_refusal(ProgramState& check) {
    SilentNotifier advice;
    recompute_rocket(check.rocket_records(), advice);
    RecordingNotifier refusals;
    if (check_launch(check, refusals)) return {};
    std::string text;
    for (const std::string& t : refusals.texts()) text += (text.empty() ? "" : " ") + t;
    return text;
}

bool check_launch(const ProgramState& state, Notifier& notifier) {
    const Rocket& r = state.document.rocket;
    bool ok = true;
    const auto require = [&](bool condition, const char* text) {
        if (!condition) {
            notifier.warn(kRunCaption, text);
            ok = false;
        }
    };
    require(r.stages[0].empty_weight > 0, "Weight for Stage 1 needed!");
    require(r.stage_count <= 1 || r.stages[1].empty_weight > 0, "Weight for Stage 2 needed!");
    require(r.stage_count <= 2 || r.stages[2].empty_weight > 0, "Weight for Stage 3 needed!");
    require(r.stages[0].cd > 0, "Stage 1 Drag Coefficient needed!");
    require(r.stage_count <= 1 || r.stages[1].cd > 0, "Stage 2 Drag Coefficient needed!");
    require(r.stage_count <= 2 || r.stages[2].cd > 0, "Stage 3 Drag Coefficient needed!");
    require(r.total_weight > 0, "Rocket weight is Zero!");
    return ok;
}

unsigned timer_interval_for(std::int64_t elapsed_ms) {
    return static_cast<unsigned>(std::clamp<std::int64_t>(elapsed_ms * 110, 1, 200));
}

RunDecision launch_command(ProgramState& state, Notifier& notifier, const MillisecondClock& clock) {
    RunControl& run = state.flight.run;
    switch (run.run_state) {
        case RunState::idle:
            return start_flight(run, state, notifier, clock);
        case RunState::running:
            run.run_state = RunState::paused;
            return decide(TimerAction::keep, Repaint::whole_window);
        case RunState::paused:
            break;
    }
    if (notifier.ask(kRunCaption, "Continue flight?")) {
        run.run_state = RunState::running;
        run.playback_origin_ms = clock();
        run.playback_origin = state.flight.state.flight_time;
        return decide(TimerAction::keep, Repaint::whole_window);
    }
    // Abandoned: the partial flight stays drawn and selectable, no file is written.
    run.run_state = RunState::idle;
    return decide(TimerAction::stop, Repaint::whole_window);
}

RunDecision timer_tick(ProgramState& state) {
    return timer_tick(state, 0);
}

RunDecision timer_tick(ProgramState& state, std::int64_t now_ms) {
    RunControl& run = state.flight.run;
    if (run.run_state != RunState::running) return {};
    const int before = run.step_counter;
    bool ended = false;
    if (played_at_speed(run)) {
        const double speed = run.playback_speed / 1000.0;  // flight seconds per wall millisecond
        double target =
            run.playback_origin + static_cast<double>(now_ms - run.playback_origin_ms) * speed;
        const double reach =
            state.flight.state.flight_time + static_cast<double>(kPlaybackCatchUpMs) * speed;
        if (target > reach) {
            target = reach;
            run.playback_origin_ms = now_ms;
            run.playback_origin = reach;
        }
        ended = run_batch(run, state, kPlaybackBatchLimit, target);
    } else {
        ended = run_batch(run, state,
                          own_method(state) ? kOwnMethodStepsPerTick : run.korvalin_steps_per_tick);
    }
    if (first_stage_stayed_on_pad(state.flight.results)) return abandon_on_pad(state);
    if (ended) {
        const bool stage_report = state.document.settings.calc_method == kKorvalinMethod &&
                                  state.document.settings.korvalin_report;
        return finish_flight(run, state,
                             {.output_text = true, .stage_report = stage_report, .plot = true});
    }
    // A tick before the next step is due changes nothing on the screen.
    if (run.step_counter == before) return {};
    return decide(TimerAction::keep, repaint_after_batch(run, state, before));
}

RunDecision right_button(ProgramState& state) {
    RunControl& run = state.flight.run;
    if (run.run_state != RunState::paused) return decide(TimerAction::keep, Repaint::whole_window);
    const bool ended = run_batch(run, state, kRightButtonSteps);
    if (first_stage_stayed_on_pad(state.flight.results)) return abandon_on_pad(state);
    if (ended) return finish_flight(run, state, {.output_text = true});
    // A paused flight's paint keeps the selection: each step moves it on itself.
    select_present_moment(state);
    return decide(TimerAction::keep, Repaint::whole_window);
}

RunDecision left_button(ProgramState& state, int x) {
    const RunControl& run = state.flight.run;
    const FlightHistory& history = state.flight.history;
    DisplayState& display = state.session.display;
    const DeviceRect& chart = display.rects.chart_rect;
    // Before the first paint the chart has no width to map a click across.
    if (run.run_state != RunState::running && state.flight.state.flight_time > 0.1 &&
        chart.right > chart.left && history.count > 0) {
        const int clamped = std::clamp(x, chart.left, chart.right);
        const int last = std::min(history.count, kHistoryCapacity) - 1;
        double time = static_cast<double>(clamped - chart.left) / (chart.right - chart.left) *
                      display.time_axis_span;
        time = std::min(time, history.time[last]);
        int index = last;
        for (int i = 0; i <= last; ++i) {
            if (history.time[i] >= time) {
                index = i;
                break;
            }
        }
        display.selected_time = time;
        display.selected_index = index;
    }
    return decide(TimerAction::keep, Repaint::whole_window);
}

void discard_flight(ProgramState& state) {
    ProgramFlight& flight = state.flight;
    flight.run.run_state = RunState::idle;
    const double liftoff_mass = flight.results.liftoff_mass;
    flight.results = FlightResults{};
    flight.results.liftoff_mass = liftoff_mass;
    flight.history.count = 0;
    FlightState& f = flight.state;
    f.flight_time = 0;
    f.stage_time = 0;
    f.altitude = f.velocity = f.acceleration = 0;
    f.altitude_ft = f.velocity_ft = f.acceleration_ft = 0;
    f.thrust = f.drag = f.mach = 0;
    f.current_stage = 0;
    state.session.display.selected_time = 0;
    state.session.display.selected_index = 0;
}

std::vector<DeviceRect> rects_to_repaint(Repaint repaint, const DisplayRects& rects) {
    switch (repaint) {
        case Repaint::live_rects:
            return {rects.chart_rect, rects.state_panel_rect, rects.results_panel_rect,
                    rects.delay_panel_rect};
        case Repaint::live_rects_and_motor_charts:
            return {rects.chart_rect,       rects.state_panel_rect, rects.results_panel_rect,
                    rects.delay_panel_rect, rects.motor_chart_rect, rects.burn_thrust_rect,
                    rects.burn_accel_rect};
        case Repaint::nothing:
        case Repaint::whole_window:
            break;
    }
    return {};
}

WrittenFiles write_flight_files(ProgramState& state, const FlightFiles& files,
                                const std::string& output_path, const std::string& plot_path) {
    WrittenFiles written;
    if (files.output_text) {
        written.output_text = write_file(
            output_path,
            [&](std::FILE* f) { return write_flight_output(f, state, files.stage_report); },
            written.output_text_reason);
    }
    if (files.plot) {
        written.plot = write_file(
            plot_path, [&](std::FILE* f) { return write_plot_file(f, state.report_inputs()); },
            written.plot_reason);
    }
    return written;
}

std::string flight_files_failure(const WrittenFiles& written, const std::string& output_path,
                                 const std::string& plot_path) {
    std::string text;
    const auto add = [&](bool done, const std::string& path, const std::string& reason) {
        if (done) return;
        if (!text.empty()) text += "\n";
        text += format("%s was not written: %s", printable_text(path).c_str(),
                       reason.empty() ? "unknown error" : reason.c_str());
    };
    add(written.output_text, output_path, written.output_text_reason);
    add(written.plot, plot_path, written.plot_reason);
    return text;
}

WholeFlight fly_whole_flight(ProgramState& state, Notifier& notifier) {
    RunControl& run = state.flight.run;
    launch_command(state, notifier, [] { return std::int64_t{0}; });
    if (run.run_state != RunState::running) return {};
    run.playback_speed = kPlaybackAsFast;
    while (true) {
        const RunDecision tick = timer_tick(state);
        if (tick.stayed_on_pad) return {FlightOutcome::stayed_on_pad, {}};
        if (tick.flight_ended) return {FlightOutcome::completed, tick.files};
        // A rocket still on the pad once every motor has burnt out would sit there for ever.
        if ((own_method(state) &&
             own_flight_stuck_on_pad(state.flight.state, state.document.rocket)) ||
            run.step_counter >= kFlightStepLimit) {
            run.run_state = RunState::idle;
            return {FlightOutcome::stayed_on_pad, {}};
        }
    }
}

}  // namespace altiq
