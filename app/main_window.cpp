#include "main_window.h"

#include <QString>

#include "page_view.h"

namespace altiq {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), state_(std::make_unique<ProgramState>()), notifier_(this) {
    page_view_ = new PageView(*state_, this);
    setCentralWidget(page_view_);
    setWindowTitle(QString::fromStdString(state_->window_title));
    resize(640, 480);
}

MainWindow::~MainWindow() = default;

}  // namespace altiq
