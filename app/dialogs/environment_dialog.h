// "Environment": the atmosphere model with its presets, the launch rod length, the base altitude
// and the sea-level temperature and pressure, with the air density and speed of sound they give.
#pragma once

#include <QDialog>

#include "model/rocket.h"

class QButtonGroup;
class QLineEdit;

namespace altiq {

class NumberEdit;
struct ProgramState;

class EnvironmentDialog : public QDialog {
    Q_OBJECT

  public:
    EnvironmentDialog(ProgramState& state, QWidget* parent);

    void accept() override;

  private:
    void showResults();
    void choosePreset(int model);
    void readFields();

    ProgramState& state_;
    Environment pending_;
    // The sea-level values the temperature and pressure fields were last opened with (°C, mbar).
    float shown_temperature_c_ = 0;
    float shown_pressure_mbar_ = 0;
    QButtonGroup* models_ = nullptr;  // numbered by model
    NumberEdit* rod_ = nullptr;
    NumberEdit* altitude_ = nullptr;
    NumberEdit* temperature_ = nullptr;
    NumberEdit* pressure_ = nullptr;
    QLineEdit* density_ = nullptr;
    QLineEdit* sound_ = nullptr;
};

}  // namespace altiq
