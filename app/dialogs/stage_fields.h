// What the simple and the clustered stage dialogs share: the motor tables, the ignition choice, the
// two weight fields with their entry mode, the diameter, and the link to the motor data browser
// window with its "Show Data" button.
#pragma once

#include <QObject>
#include <vector>

class QDialog;
class QGridLayout;
class QPushButton;
class QRadioButton;

namespace altiq {

class MotorChooser;
class NumberEdit;
struct ProgramState;
struct NumberField;
enum class EntryField;
struct StageEntry;

// A motor table of the entry's rows with the motor at list row `row` chosen (none for -1).
MotorChooser* makeMotorChooser(const char* id, const ProgramState& state, const StageEntry& entry,
                               int row, int visible_rows, QWidget* parent);
// The motor list row of the chooser's motor, as the entry keeps it (-1 none).
int chosenRow(const MotorChooser* chooser, const ProgramState& state);

class StageFields : public QObject {
    Q_OBJECT

  public:
    struct Ids {
        const char* separation;
        const char* launch;
        const char* without;
        const char* including;
        const char* diameter;
        const char* show_data;
    };

    // `browser` is the motor data browser window; it may be null (then "Show Data" does nothing).
    StageFields(ProgramState& state, const StageEntry& entry, const Ids& ids, QWidget* browser,
                QDialog* dialog);

    // The ignition choice, the weights and the diameter, two columns wide from `row` on.
    int addTo(QGridLayout* grid, int row);
    // Points the browser at the motor chosen in any of `choosers` whenever a choice changes, and
    // at once at the first chooser's.
    void followChoosers(const std::vector<MotorChooser*>& choosers);
    // Shows a recomputed weight in the field not being typed in.
    void showDerivedWeight(const NumberField& weight);
    // Tab order on from `previous`: ignition, the weights, the diameter and "Show Data".
    void chainTabOrder(QWidget* previous);
    // Hides the browser when it is shown; the dialog calls this as it closes.
    void hideBrowser();
    // Ignition, weight mode, weights and diameter into the entry.
    void read(StageEntry& entry) const;
    // The weight field being typed in or the diameter, as a refusal names them; null for others.
    NumberEdit* field(EntryField which) const;

    QRadioButton* separation = nullptr;
    QRadioButton* launch = nullptr;
    NumberEdit* without = nullptr;
    NumberEdit* including = nullptr;
    NumberEdit* diameter = nullptr;
    QPushButton* show_data = nullptr;
    bool including_mode = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setMode(bool including);

    ProgramState& state_;
    QWidget* browser_;
};

}  // namespace altiq
