// The main window's client area: the flight display page, painted by the core's page painter.
#pragma once

#include <QWidget>

namespace altiq {

struct ProgramState;

class PageView : public QWidget {
    Q_OBJECT

  public:
    PageView(ProgramState& state, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ProgramState& state_;
};

}  // namespace altiq
