// "Environment": the atmosphere model with its presets, the launch rod length, the base altitude
// and the sea-level temperature and pressure, with the air density and speed of sound they give.
#pragma once

#include <QDialog>

#include "shell/environment_entry.h"

class QButtonGroup;
class QLineEdit;

namespace altiq {

class Notifier;
class NumberEdit;
struct ProgramState;

class EnvironmentDialog : public QDialog {
    Q_OBJECT

  public:
    EnvironmentDialog(ProgramState& state, Notifier& notifier, QWidget* parent);

    void accept() override;

  private:
    // The air texts, the temperature and pressure fields and the model as the entry has them.
    void showFigures();
    void showModel();
    // The typed texts into the entry.
    void readFields();
    // Shows the first typed value outside its range and focuses its field; false when none.
    bool refuseTypedValue();

    ProgramState& state_;
    Notifier& notifier_;
    EnvironmentEntry entry_;
    QButtonGroup* models_ = nullptr;  // numbered by model
    NumberEdit* rod_ = nullptr;
    NumberEdit* altitude_ = nullptr;
    NumberEdit* temperature_ = nullptr;
    NumberEdit* pressure_ = nullptr;
    QLineEdit* density_ = nullptr;
    QLineEdit* sound_ = nullptr;
};

}  // namespace altiq
