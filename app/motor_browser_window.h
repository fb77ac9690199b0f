// The motor data browser: a small window beside the stage dialogs showing the motor under the
// cursor of their motor lists. It lives as long as the main window; its close box only hides it.
#pragma once

#include <QWidget>

namespace altiq {

struct ProgramState;

class MotorBrowserWindow : public QWidget {
    Q_OBJECT

public:
    MotorBrowserWindow(ProgramState& state, QWidget* owner);

    // Shows the motor with this table index (state.browser_motor); repaints when visible.
    void showMotor(int motor);
    // "Show Data": shows the window, or raises it when it is already visible.
    void showData();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ProgramState& state_;
};

}  // namespace altiq
