// What the simple and the clustered stage dialogs share: motor lists filled in the catalogue's
// sorted order, the ignition choice, the two weight fields with their entry mode, the diameter,
// and the link to the motor data browser window.
#pragma once

#include <QObject>

class QDialog;
class QGridLayout;
class QListWidget;
class QRadioButton;

namespace altiq {

class NumberEdit;
struct ProgramState;
struct StageEntry;

// A motor list: list_labels in sorted_order, the row of `motor` selected (motor 0 for a negative
// or unknown index). Selecting a row points the browser at its motor.
QListWidget* makeMotorList(const char* id, const ProgramState& state, int motor, QWidget* parent);
// The motor table index at the list's selected row; -1 with no selection.
int selectedMotor(const QListWidget* list, const ProgramState& state);

// Points the motor data browser (`browser`, may be null) at a motor table index (0 for a
// negative one) and repaints it when it is visible.
void pointMotorBrowser(QWidget* browser, ProgramState& state, int motor);
// "Show Data": shows the browser, or brings it to the top when it is already visible.
void showMotorBrowser(QWidget* browser);

class StageFields : public QObject {
    Q_OBJECT

  public:
    struct Ids {
        const char* separation;
        const char* launch;
        const char* without;
        const char* including;
        const char* diameter;
    };

    StageFields(ProgramState& state, int stage, const Ids& ids, QDialog* dialog);

    // The ignition choice, the weights and the diameter, two columns wide from `row` on.
    int addTo(QGridLayout* grid, int row);
    void followList(QListWidget* list, QWidget* browser);
    // Ignition, weight mode, weight and diameter into the entry.
    void read(StageEntry& entry) const;

    QRadioButton* separation = nullptr;
    QRadioButton* launch = nullptr;
    NumberEdit* without = nullptr;
    NumberEdit* including = nullptr;
    NumberEdit* diameter = nullptr;
    bool including_mode = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setMode(bool including);

    ProgramState& state_;
    int stage_;
};

}  // namespace altiq
