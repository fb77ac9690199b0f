#include "motor_browser_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include "shell/program_state.h"

namespace altiq {

MotorBrowserWindow::MotorBrowserWindow(ProgramState& state, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), state_(state) {
    setObjectName(QStringLiteral("MotorBrowser"));
    setWindowTitle(QStringLiteral("Tova XP Motor Data Browser"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // A third of the owner's size, its top-left corner a third of that size up and left of the
    // screen's bottom-right corner.
    const QSize owner_size = owner != nullptr ? owner->size() : QSize(960, 720);
    const QSize size(std::max(owner_size.width() / 3, 240), std::max(owner_size.height() / 3, 160));
    resize(size);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->availableGeometry();
        move(desk.right() + 1 - owner_size.width() / 3, desk.bottom() + 1 - owner_size.height() / 3);
    }
}

void MotorBrowserWindow::showMotor(int motor) {
    state_.browser_motor = motor < 0 ? 0 : motor;
    if (isVisible()) update();
}

void MotorBrowserWindow::showData() {
    if (isVisible()) {
        raise();
    } else {
        show();
        raise();
    }
}

void MotorBrowserWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

}  // namespace altiq
