#include "page_view.h"

#include <QPainter>

#include "shell/program_state.h"

namespace altiq {

PageView::PageView(ProgramState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setAutoFillBackground(false);
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

}  // namespace altiq
