// The motor data browser: a small window owned by the main window that shows the thrust curve
// and figures of ProgramState::browser_motor, painted by the core's motor browser picture. It
// exists for the whole run, hidden until a stage dialog's "Show Data" shows it; its close box
// only hides it.
#pragma once

#include <QWidget>

namespace altiq {

struct ProgramState;

class MotorBrowserWindow : public QWidget {
    Q_OBJECT

public:
    MotorBrowserWindow(ProgramState& state, QWidget* owner);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ProgramState& state_;
};

}  // namespace altiq
