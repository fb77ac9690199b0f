#include "dialogs/stage_fields.h"

#include <QButtonGroup>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/dialog_parts.h"
#include "dialogs/motor_chooser.h"
#include "dialogs/number_edit.h"
#include "shell/program_state.h"
#include "shell/rocket_entry.h"

namespace altiq {

namespace {

// Points the motor data browser (`browser`, may be null) at a motor table index (0 for a
// negative one) and repaints it when it is visible.
void pointMotorBrowser(QWidget* browser, ProgramState& state, int motor) {
    point_motor_browser(state.session, motor);
    if (browser != nullptr && browser->isVisible()) browser->update();
}

// "Show Data": shows the browser, or brings it to the top when it is already visible.
void showMotorBrowser(QWidget* browser) {
    if (browser == nullptr) return;
    if (!browser->isVisible()) browser->show();
    browser->raise();
}

}  // namespace

MotorChooser* makeMotorChooser(const char* id, const ProgramState& state, const StageEntry& entry,
                               int row, int visible_rows, QWidget* parent) {
    return new MotorChooser(id, entry.motor_rows, state.document.settings.units,
                            motor_at_row(state.catalogues.motors, row), visible_rows, parent);
}

int chosenRow(const MotorChooser* chooser, const ProgramState& state) {
    return row_of_motor(state.catalogues.motors, chooser->chosenMotor());
}

StageFields::StageFields(ProgramState& state, const StageEntry& entry, const Ids& ids,
                         QWidget* browser, QDialog* dialog)
    : QObject(dialog), state_(state), browser_(browser) {
    separation = makeRadio(ids.separation, tr("from stage &separation"), dialog);
    launch = makeRadio(ids.launch, tr("from &launch"), dialog);
    auto* ignition = new QButtonGroup(this);
    ignition->addButton(separation);
    ignition->addButton(launch);
    (entry.ignite_from_launch ? launch : separation)->setChecked(true);
    separation->setEnabled(entry.upper_stage);

    without = new NumberEdit(ids.without, NumberEdit::Kind::real, dialog);
    including = new NumberEdit(ids.including, NumberEdit::Kind::real, dialog);
    openNumber(without, entry.empty_weight);
    openNumber(including, entry.loaded_weight);
    without->installEventFilter(this);
    including->installEventFilter(this);

    diameter = new NumberEdit(ids.diameter, NumberEdit::Kind::real, dialog);
    openNumber(diameter, entry.diameter);
    setMode(false);

    show_data = makeButton(ids.show_data, tr("Show &Data"), dialog);
    show_data->setAutoDefault(false);
    connect(show_data, &QPushButton::clicked, this, [this] { showMotorBrowser(browser_); });
}

int StageFields::addTo(QGridLayout* grid, int row) {
    auto* parent = grid->parentWidget();
    grid->addWidget(separation, row, 0);
    grid->addWidget(launch, row, 1);
    ++row;
    const QString labels[3] = {tr("Weight &without motor(s)"), tr("Weight &including motor(s)"),
                               tr("Maximum &body diameter")};
    NumberEdit* edits[3] = {without, including, diameter};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(labels[i], parent);
        label->setBuddy(edits[i]);
        grid->addWidget(label, row, 0);
        grid->addWidget(edits[i], row, 1);
        ++row;
    }
    return row;
}

void StageFields::followChoosers(const std::vector<MotorChooser*>& choosers) {
    for (MotorChooser* chooser : choosers) {
        connect(chooser, &MotorChooser::motorChosen, this,
                [this](int motor) { pointMotorBrowser(browser_, state_, motor); });
    }
    pointMotorBrowser(browser_, state_, choosers.front()->chosenMotor());
}

void StageFields::showDerivedWeight(const NumberField& weight) {
    // A figure that shows no change keeps the exact value the field opened with.
    NumberEdit* shown = including_mode ? without : including;
    if (shown->text() == qtext(weight.text)) return;
    openNumber(shown, weight);
}

void StageFields::chainTabOrder(QWidget* previous) {
    QWidget* const chain[] = {previous,  separation, launch,   without,
                              including, diameter,   show_data};
    for (std::size_t i = 1; i < std::size(chain); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void StageFields::hideBrowser() {
    if (browser_ != nullptr && browser_->isVisible()) browser_->hide();
}

void StageFields::setMode(bool including_motors) {
    including_mode = including_motors;
    // The field not in use is read-only rather than disabled, so that it can still be entered
    // (by Tab or a click) to switch the mode back.
    without->setReadOnly(including_motors);
    including->setReadOnly(!including_motors);
}

bool StageFields::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == without) setMode(false);
        if (watched == including) setMode(true);
    }
    return QObject::eventFilter(watched, event);
}

NumberEdit* StageFields::field(EntryField which) const {
    if (which == EntryField::weight) return including_mode ? including : without;
    if (which == EntryField::diameter) return diameter;
    return nullptr;
}

void StageFields::read(StageEntry& entry) const {
    entry.ignite_from_launch = launch->isChecked();
    entry.weight_includes_motors = including_mode;
    entry.empty_weight = readNumber(without);
    entry.loaded_weight = readNumber(including);
    entry.diameter = readNumber(diameter);
}

}  // namespace altiq
