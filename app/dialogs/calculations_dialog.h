// "Calculations": the calculation method and the own method's integration rule; shows the time
// step.
#pragma once

#include <QDialog>

class QButtonGroup;
class QLineEdit;

namespace altiq {

struct ProgramState;

class CalculationsDialog : public QDialog {
    Q_OBJECT

  public:
    CalculationsDialog(ProgramState& state, QWidget* parent);

    void accept() override;

  private:
    ProgramState& state_;
    QButtonGroup* method_ = nullptr;
    QButtonGroup* integration_ = nullptr;
    QLineEdit* dt_ = nullptr;
};

}  // namespace altiq
