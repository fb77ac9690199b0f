#include "flight_timer.h"

#include "main_window.h"
#include "shell/program_state.h"

namespace altiq {

FlightTimer::FlightTimer(ProgramState& state, Notifier& notifier, MainWindow& window)
    : state_(state), notifier_(notifier), window_(window) {
    connect(&timer_, &QTimer::timeout, this, &FlightTimer::tick);
    clock_.start();
}

void FlightTimer::launch() {}
void FlightTimer::selectAt(int) { window_.refresh(); }
void FlightTimer::stepBatch() { window_.refresh(); }
void FlightTimer::stop() { timer_.stop(); }
int FlightTimer::runState() const { return 0; }
void FlightTimer::tick() {}

}  // namespace altiq
