#include "flight_timer.h"

#include <QScreen>
#include <cmath>

#include "common/notifier.h"
#include "main_window.h"
#include "shell/program_state.h"

namespace altiq {

FlightTimer::FlightTimer(ProgramState& state, Notifier& notifier, MainWindow& window)
    : state_(state), notifier_(notifier), window_(window) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &FlightTimer::tick);
    clock_.start();
}

void FlightTimer::launch() {
    // A flight played at a speed repaints at the screen's rate, not faster.
    const QScreen* screen = window_.screen();
    const double rate = screen != nullptr ? screen->refreshRate() : 0.0;
    if (rate >= 1.0) {
        state_.flight.run.frame_interval = static_cast<unsigned>(std::ceil(1000.0 / rate));
    }
    carryOut(launch_command(state_, notifier_, [this] { return clock_.elapsed(); }));
}

void FlightTimer::tick() {
    // A change made while the flight ran or was paused has ended it (discard_flight).
    if (state_.flight.run.run_state == RunState::idle) {
        timer_.stop();
        return;
    }
    carryOut(timer_tick(state_, clock_.elapsed()));
}

void FlightTimer::stepBatch() {
    carryOut(right_button(state_));
}

void FlightTimer::selectAt(int x) {
    carryOut(left_button(state_, x));
}

void FlightTimer::stop() {
    timer_.stop();
}

const RunControl& FlightTimer::runControl() const {
    return state_.flight.run;
}

void FlightTimer::carryOut(const RunDecision& decision) {
    switch (decision.timer) {
        case TimerAction::start:
            timer_.start(static_cast<int>(state_.flight.run.timer_interval));
            break;
        case TimerAction::stop:
            timer_.stop();
            break;
        case TimerAction::keep:
            break;
    }
    std::string unwritten;
    if (decision.flight_ended) {
        const ProgramPaths& paths = state_.session.paths;
        unwritten = flight_files_failure(
            write_flight_files(state_, decision.files, paths.output_path, paths.plot_path),
            paths.output_path, paths.plot_path);
    }
    if (decision.repaint == Repaint::whole_window) {
        window_.refresh();
    } else {
        window_.repaintRects(rects_to_repaint(decision.repaint, state_.session.display.rects));
    }
    // Said once the flight is drawn: the result stays on the screen, selectable, and the
    // previous files stay as they were.
    if (!unwritten.empty()) notifier_.warn("Oops!", unwritten);
    if (decision.stayed_on_pad) notifier_.warn(kNoLiftoffCaption, kNoLiftoffMessage);
    if (decision.flight_ended) emit flightEnded();
}

}  // namespace altiq
