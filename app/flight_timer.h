// The animated flight: the core's run control driven by a QTimer and a QElapsedTimer. Launch
// starts, pauses or resumes; each tick runs one batch of steps and repaints what the run control
// asks for (the whole window or only the live rectangles); at the end the output and plot files
// are written. Right clicks step a paused flight, left clicks select a moment of a finished one.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace altiq {

class MainWindow;
class Notifier;
struct ProgramState;

class FlightTimer : public QObject {
    Q_OBJECT

public:
    FlightTimer(ProgramState& state, Notifier& notifier, MainWindow& window);

    void launch();
    // A left click at x (device pixels of the page view).
    void selectAt(int x);
    // A right click: one batch of 100 steps while paused.
    void stepBatch();
    // Stops the timer for good (the window is closing).
    void stop();

    int runState() const;
    int interval() const { return timer_.interval(); }
    bool timerActive() const { return timer_.isActive(); }

private:
    void tick();

    ProgramState& state_;
    Notifier& notifier_;
    MainWindow& window_;
    QTimer timer_;
    QElapsedTimer clock_;
};

}  // namespace altiq
