// Flight run control: the Launch command, the flight timer's ticks, pausing, continuing or
// abandoning, the right button's single batch and the left button's selection, as a state
// machine without a clock or a window. Every event returns a RunDecision saying what the window
// does next: start or stop its timer, what to repaint, which end-of-flight files to write.
//
//   idle    --Launch, a check fails------------> idle     (one "TovaXP" warning per failed check)
//   idle    --Launch, checks pass--------------> running  (first step; start the timer)
//   running --tick, flight goes on------------> running  (a batch; repaint by update_mode)
//   running --tick, flight ends---------------> idle     (stop timer; output text and plot file)
//   running --tick, stage 1 burnt out on pad--> idle     (stop timer; flight discarded, no files)
//   running --Launch--------------------------> paused   (ticks do nothing; the timer stays set)
//   paused  --Launch, "Continue flight?" Yes--> running
//   paused  --Launch, "Continue flight?" No---> idle     (stop timer; no files)
//   paused  --right button, flight goes on----> paused   (a batch of exactly 100 steps)
//   paused  --right button, flight ends-------> idle     (stop timer; output text file only)
//
// Played as fast as possible (playback_speed 0), a batch is 100 steps of the own method
// (calc_method 0) or korvalin_steps_per_tick steps of the second method (any other calc_method),
// on a timer whose interval the first step's duration sets. Played at a speed (1, 2, 5 or 10
// times real time), the timer runs at frame_interval and a batch is as many steps as bring the
// flight's time up to the wall time played so far times the speed, at most kPlaybackCatchUpMs of
// wall time a tick; continuing after a pause plays on from the flight's time then. The window turns
// decisions into calls: Repaint's live_rects means invalidating, without erase, chart_rect,
// state_panel_rect, results_panel_rect and delay_panel_rect; live_rects_and_motor_charts adds
// motor_chart_rect, burn_thrust_rect and burn_accel_rect (rects_to_repaint lists them);
// whole_window is an invalidation of the client area with erase. After a flight ends,
// write_flight_files writes what the decision names.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "display/flight_display.h"
#include "sim/korvalin_engine.h"

namespace altiq {

class Notifier;
struct ProgramState;

// The timer interval of a flight played at a speed, until the window knows its screen's rate.
inline constexpr unsigned kFrameIntervalMs = 16;
// The most wall time one tick of a flight played at a speed catches up; a tick that comes later
// (the machine was busy) plays that much and the playback falls behind instead of jumping.
inline constexpr std::int64_t kPlaybackCatchUpMs = 250;

// RunState is declared beside the painter's inputs (display/flight_display.h), which show it.

// The run control's record, ProgramState::flight.run. The selection (selected_time,
// selected_index) lives in the painter's DisplayState: the run control sets it at launch, at the
// end of a flight and on a left click; while a flight runs, each paint first moves it to the
// newest sample (prepare_flight_chart in shell/page_display.h).
struct RunControl {
    RunState run_state = RunState::idle;
    int step_ok = 0;              // result of the last step call; 0: the flight has ended
    int step_counter = 0;         // step calls since launch, the first counting as 1
    unsigned timer_interval = 0;  // ms, of the flight timer
    int last_drawn_stage = 0;     // chart stage at the last whole-window repaint
    int korvalin_steps_per_tick = kKorvalinStepsPerTick;
    int playback_speed = 0;                      // PlaybackSpeed of this flight, set at launch
    unsigned frame_interval = kFrameIntervalMs;  // ms between the screen's refreshes
    std::int64_t playback_origin_ms = 0;  // wall clock when the flight's time was playback_origin
    double playback_origin = 0;           // s of flight time
};

enum class Repaint { nothing, live_rects, live_rects_and_motor_charts, whole_window };
enum class TimerAction { keep, start, stop };

// The files the end of a flight writes. The output text file is the flight table followed by
// the flight summary, or by the second method's stage report when `stage_report` is set.
struct FlightFiles {
    bool output_text = false;
    bool stage_report = false;
    bool plot = false;
};

struct RunDecision {
    TimerAction timer = TimerAction::keep;  // start: with RunControl::timer_interval
    Repaint repaint = Repaint::nothing;
    bool flight_ended = false;  // the method reported the end; `files` says what to write
    FlightFiles files;
    // The first stage's motors burnt out with the rocket still on the pad: the flight was
    // discarded (discard_flight) and the window says kNoLiftoffMessage.
    bool stayed_on_pad = false;
};

// The caption of the flight's own messages; a flight that never lifted off is said under it too.
inline constexpr const char* kRunCaption = "TovaXP";
inline constexpr const char* kNoLiftoffCaption = kRunCaption;
inline constexpr const char* kNoLiftoffMessage =
    "The rocket did not lift off: stage 1's motors burnt out with the rocket still on the pad. "
    "No flight is shown.";

// Milliseconds of a monotonic clock; launch reads it before and after the first step.
using MillisecondClock = std::function<std::int64_t()>;

// The Launch command (108) in any state. Idle: the consistency pass, the launch checks, the first
// step of the selected method, the settings' playback speed and the timer interval (played as fast
// as possible: 110 times the milliseconds the first step took, 1 to 200 ms; at a speed:
// frame_interval). Running: pause. Paused: asks "Continue flight?" through `notifier`; Yes plays
// on from the flight's time at the clock's time then.
RunDecision launch_command(ProgramState& state, Notifier& notifier, const MillisecondClock& clock);

// The flight timer's tick at `now_ms` of the launch's clock: a batch while running, nothing
// otherwise. The clock is read only when the flight plays at a speed; the one-argument form is a
// tick of a flight played as fast as possible.
RunDecision timer_tick(ProgramState& state, std::int64_t now_ms);
RunDecision timer_tick(ProgramState& state);

// The right button: while paused a batch of exactly 100 steps whatever the method, after which
// the chart's readouts and markers show the new moment; a flight that ends there writes the
// output text file (with the flight summary) but no plot file. A batch, of a tick or of the right
// button, after which stage 1 has burnt out on the pad discards the flight instead
// (stayed_on_pad), even when the method reported an end.
RunDecision right_button(ProgramState& state);

// The left button at device x: unless a flight runs on the timer, and once a flight result
// exists (flight_time above 0.1 s), selects the moment under x, mapped from the painter's
// chart_rect onto 0..time_axis_span and held within the chart and the last history sample.
// Always repaints the whole window.
RunDecision left_button(ProgramState& state, int x);

// Drops the flight the window shows, before a change of the rocket, the environment, the motors
// or the method makes it meaningless: a running or paused flight ends as "No" to "Continue
// flight?" ends it (no files; the window stops its timer on the next tick), and no panel, chart
// readout or printed page keeps a figure of it (flight_time 0, results, samples and the selection
// cleared; the lift-off mass stays, the consistency pass owns it).
void discard_flight(ProgramState& state);

// The device rectangles a repaint decision invalidates (none for nothing and whole_window).
std::vector<DeviceRect> rects_to_repaint(Repaint repaint, const DisplayRects& rects);

// The launch checks of weights and drag coefficients, each failure shown with caption "TovaXP".
// All checks are made; true when every one passed.
bool check_launch(const ProgramState& state, Notifier& notifier);

// The launch checks on `check` (a worker's copy of the user's state) after the consistency pass,
// with no message shown: their failures joined by blanks, "" when the rocket may launch.
std::string launch_refusal(ProgramState& check);

// The timer interval for a first step that took `elapsed_ms`.
unsigned timer_interval_for(std::int64_t elapsed_ms);

// Writes the files a decision asks for, each through a temporary file renamed over the old one
// (a device or pipe is written in place): false for each one that could not be written, whose
// previous version is then left whole. The window shows flight_files_failure; altiq-fly reports
// each file.
struct WrittenFiles {
    bool output_text = true;
    bool plot = true;
    std::string output_text_reason;  // the system's reason when not written, if it gave one
    std::string plot_reason;
};
WrittenFiles write_flight_files(ProgramState& state, const FlightFiles& files,
                                const std::string& output_path, const std::string& plot_path);

// One line per file that was not written, "<path> was not written: <reason>"; empty when every
// file asked for was written.
std::string flight_files_failure(const WrittenFiles& written, const std::string& output_path,
                                 const std::string& plot_path);

enum class FlightOutcome {
    completed,      // the method reported the end of the flight
    refused,        // a launch check failed; nothing was flown
    stayed_on_pad,  // the rocket can never lift off, or the flight did not end within the bound
};

struct WholeFlight {
    FlightOutcome outcome = FlightOutcome::refused;
    FlightFiles files;  // what the end of the flight asks to write, when completed
};

// A whole flight without a window, through the same path: Launch, then timer ticks until the
// flight ends, as fast as possible whatever the settings' playback speed; state.flight.run is idle
// before and after. Stops a flight that can never end (a
// rocket left on the pad once every motor has burnt out, or kFlightStepLimit step calls).
WholeFlight fly_whole_flight(ProgramState& state, Notifier& notifier);

}  // namespace altiq
