#include "dialogs/stage_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/dialog_parts.h"
#include "dialogs/motor_chooser.h"
#include "dialogs/number_edit.h"
#include "dialogs/stage_fields.h"
#include "shell/program_state.h"
#include "shell/rocket_entry.h"

namespace altiq {

StageDialog::StageDialog(ProgramState& state, Notifier& notifier, int edited_stage,
                         QWidget* browser, QWidget* parent)
    : QDialog(parent),
      state_(state),
      notifier_(notifier),
      stage_(std::clamp(edited_stage, 0, kMaxStages - 1)),
      entry_(open_stage(state.document, state.catalogues, stage_)) {
    setObjectName(QStringLiteral("Stage1Dialog"));
    setWindowTitle(QString::fromStdString(entry_.caption));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* motor_label = new QLabel(tr("&Motor"), this);
    motors_ = makeMotorChooser("102", state, entry_, entry_.core.row, 12, this);
    motors_->table()->setMinimumWidth(std::min(motors_->fullTableWidth(), 900));
    motor_label->setBuddy(motors_->filterField());
    layout->addWidget(motor_label);
    layout->addWidget(motors_, 1);

    auto* right = new QGridLayout;
    count_ = new NumberEdit("101", NumberEdit::Kind::whole, this);
    openNumber(count_, entry_.core.count);
    auto* count_label = new QLabel(tr("&Number of Motors"), this);
    count_label->setBuddy(count_);
    right->addWidget(count_label, 0, 0);
    right->addWidget(count_, 0, 1);

    delay_ = new NumberEdit("106", NumberEdit::Kind::real, this);
    openNumber(delay_, entry_.core.delay);
    delay_->setEnabled(entry_.upper_stage);
    auto* delay_label = new QLabel(tr("Stage Ignition D&elay"), this);
    delay_label->setBuddy(delay_);
    right->addWidget(delay_label, 1, 0);
    right->addWidget(delay_, 1, 1);
    right->addWidget(new QLabel(tr("(airstart)"), this), 2, 0);

    fields_ =
        new StageFields(state, entry_, {"107", "108", "103", "105", "104", "109"}, browser, this);
    auto* right_widget = new QWidget(this);
    right_widget->setLayout(right);
    int row = fields_->addTo(right, 3);
    right->addWidget(fields_->show_data, row, 1);
    right->setRowStretch(row + 1, 1);
    layout->addWidget(right_widget);
    layout->addLayout(okCancelRow(this));

    fields_->followChoosers({motors_});
    connect(motors_, &MotorChooser::motorChosen, this, [this] { showDerivedWeight(); });
    connect(count_, &QLineEdit::textEdited, this, [this] { showDerivedWeight(); });

    setTabOrder(motors_->lastInTabOrder(), count_);
    setTabOrder(count_, delay_);
    fields_->chainTabOrder(delay_);
    // Finding the motor comes first: typing filters the table, Down moves into it.
    motors_->filterField()->setFocus();
}

StageEntry StageDialog::typedEntry() const {
    StageEntry entry = entry_;
    entry.complex = false;
    entry.core = {chosenRow(motors_, state_), readNumber(count_), readNumber(delay_)};
    fields_->read(entry);
    return entry;
}

void StageDialog::showDerivedWeight() {
    fields_->showDerivedWeight(
        derived_stage_weight(state_.document, state_.catalogues.motors, stage_, typedEntry()));
}

void StageDialog::accept() {
    const StageEntry entry = typedEntry();
    const EntryProblem problem =
        stage_entry_problem(state_.document, state_.catalogues.motors, stage_, entry);
    NumberEdit* field = fields_->field(problem.field);
    if (problem.field == EntryField::count) field = count_;
    if (problem.field == EntryField::delay) field = delay_;
    if (refuseValue(notifier_, this, problem, field)) return;
    QDialog::accept();
    apply_stage(state_, stage_, entry, notifier_);
}

void StageDialog::done(int result) {
    fields_->hideBrowser();
    QDialog::done(result);
}

}  // namespace altiq
