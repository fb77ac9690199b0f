// The main window: owns the program state for the whole run and shows the page.
#pragma once

#include <QMainWindow>

#include <memory>

#include "qt_notifier.h"
#include "shell/program_state.h"

namespace altiq {

class PageView;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    ProgramState& state() { return *state_; }
    PageView* pageView() const { return page_view_; }

private:
    std::unique_ptr<ProgramState> state_;
    QtNotifier notifier_;
    PageView* page_view_ = nullptr;
};

}  // namespace altiq
