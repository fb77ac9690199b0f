// "Recovery and Wind": the launch rod's tilt, the wind, the first recovery device and an optional
// main device for dual deployment, when the first one opens (at one of the top stage's motor's
// delays or at apogee) and the field's radius. OK names the first field outside its range and
// keeps the dialog open, or stores everything and ends the flight shown.
#pragma once

#include <QDialog>

#include "shell/recovery_entry.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QRadioButton;

namespace altiq {

class Notifier;
class NumberEdit;
struct ProgramState;

class RecoveryDialog : public QDialog {
    Q_OBJECT

  public:
    RecoveryDialog(ProgramState& state, Notifier& notifier, QWidget* parent);

    void accept() override;

  private:
    struct DeviceControls {
        QButtonGroup* kind = nullptr;  // numbered by RecoveryKind
        NumberEdit* diameter = nullptr;
        NumberEdit* length = nullptr;
        NumberEdit* width = nullptr;
        NumberEdit* cd = nullptr;
        RecoveryKind opened_kind = RecoveryKind::none;
        double opened_cd = 0;
    };

    QWidget* deviceBox(DeviceControls& controls, const RecoveryDeviceEntry& entry,
                       const char* const ids[7], bool with_none);
    void kindChosen(DeviceControls& controls);
    void enableControls();
    RecoveryDeviceEntry readDevice(const DeviceControls& controls) const;
    void readFields();

    ProgramState& state_;
    Notifier& notifier_;
    RecoveryEntry entry_;
    NumberEdit* rod_angle_ = nullptr;
    NumberEdit* rod_azimuth_ = nullptr;
    NumberEdit* wind_speed_ = nullptr;
    NumberEdit* wind_from_ = nullptr;
    NumberEdit* wind_exponent_ = nullptr;
    DeviceControls first_;
    QCheckBox* dual_ = nullptr;
    DeviceControls main_;
    NumberEdit* main_altitude_ = nullptr;
    QButtonGroup* deploy_ = nullptr;  // numbered by DeployAt
    QComboBox* delay_ = nullptr;
    QCheckBox* field_limit_ = nullptr;
    NumberEdit* field_radius_ = nullptr;
};

}  // namespace altiq
