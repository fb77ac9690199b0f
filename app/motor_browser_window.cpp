#include "motor_browser_window.h"

#include <QPainter>

#include "display/motor_browser.h"
#include "qpainter_surface.h"
#include "shell/program_state.h"

namespace altiq {

MotorBrowserWindow::MotorBrowserWindow(ProgramState& state, QWidget* owner)
    : QWidget(owner, Qt::Dialog), state_(state) {
    setObjectName("Motor");
    setWindowTitle("Tova XP Motor Data Browser");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MotorBrowserWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QPainterSurface surface(painter, QPainterSurface::capsForWidget(*this));
    paint_motor_browser(surface, state_.motors, state_.browser_motor, state_.settings.units,
                        state_.display.layout, height());
}

}  // namespace altiq
