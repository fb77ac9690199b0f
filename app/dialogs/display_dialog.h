// "Display Appearance": how often the display is updated while flying, the full-screen window
// switch (used at the next start) and where the extra data panel stands.
#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;

namespace altiq {

struct ProgramState;

class DisplayDialog : public QDialog {
    Q_OBJECT

  public:
    DisplayDialog(ProgramState& state, QWidget* parent);

    void accept() override;

  private:
    ProgramState& state_;
    QButtonGroup* update_ = nullptr;
    QButtonGroup* placement_ = nullptr;
    QCheckBox* full_screen_ = nullptr;
};

}  // namespace altiq
