// What the tests of the real main window share: its menu items by command number, showing it as a
// user starts it, and a window started in a private workspace on the built-in motor.
#pragma once

#include <QAction>
#include <QtTest>

#include "app_test_support.h"
#include "main_window.h"

namespace altiq::testing {

// The window's menu item for a command number; a missing one ends the test program.
inline QAction* command(const MainWindow& window, int number) {
    QAction* action = window.commandAction(number);
    if (action == nullptr) qFatal("no menu item %d", number);
    return action;
}

// Shows the window as configured and waits until it is on the screen.
inline void showExposed(MainWindow& window) {
    window.showAsConfigured();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

// A workspace whose settings fly the built-in motor (see Workspace::useBuiltinMotor).
struct BuiltinMotorWorkspace : Workspace {
    BuiltinMotorWorkspace() { useBuiltinMotor(); }
};

// The main window started in such a workspace, a robot answering the modal windows from its
// start-up on (the reader's message about the missing motor file first). The members are made in
// this order and a test names them with `auto& [workspace, robot, window] = started;`.
struct StartedWindow {
    BuiltinMotorWorkspace workspace;
    ModalRobot robot;
    MainWindow window;
};

}  // namespace altiq::testing
