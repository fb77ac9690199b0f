#include "dialogs/complex_stage_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"
#include "dialogs/motor_chooser.h"
#include "dialogs/number_edit.h"
#include "dialogs/stage_fields.h"
#include "shell/program_state.h"
#include "shell/rocket_entry.h"

namespace altiq {

namespace {

struct TypeIds {
    const char* list;
    const char* count;
    const char* delay;
};

// The core's controls, then groups 1 to 5.
constexpr TypeIds kTypeIds[6] = {{"102", "101", "105"}, {"110", "109", "111"},
                                 {"116", "115", "117"}, {"107", "106", "108"},
                                 {"113", "112", "114"}, {"119", "118", "120"}};

}  // namespace

ComplexStageDialog::ComplexStageDialog(ProgramState& state, Notifier& notifier, int edited_stage,
                                       QWidget* browser, QWidget* parent)
    : QDialog(parent),
      state_(state),
      notifier_(notifier),
      stage_(std::clamp(edited_stage, 0, kMaxStages - 1)),
      entry_(open_stage(state.document, state.catalogues, stage_)) {
    setObjectName(QStringLiteral("Complex"));
    setWindowTitle(QString::fromStdString(entry_.caption));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* types_grid = new QGridLayout;
    QWidget* previous = nullptr;
    for (int t = 0; t < 6; ++t) {
        const bool core = t == 0;
        const QString title = core ? tr("&Core Motor") : tr("Motor Type &%1").arg(t);
        auto* box = new QGroupBox(title, this);
        auto* grid = new QGridLayout(box);
        MotorType& type = types_[t];
        const MotorGroupEntry& shown = core ? entry_.core : entry_.groups[t - 1];
        type.chooser = makeMotorChooser(kTypeIds[t].list, state, entry_, shown.row, 5, box);
        box->setFocusProxy(type.chooser->filterField());
        grid->addWidget(type.chooser, 0, 0, 1, 2);
        type.count = new NumberEdit(kTypeIds[t].count, NumberEdit::Kind::whole, box);
        type.delay = new NumberEdit(kTypeIds[t].delay, NumberEdit::Kind::real, box);
        openNumber(type.count, shown.count);
        openNumber(type.delay, shown.delay);
        if (core) type.delay->setEnabled(entry_.upper_stage);
        grid->addWidget(new QLabel(tr("Number"), box), 1, 0);
        grid->addWidget(type.count, 1, 1);
        grid->addWidget(new QLabel(tr("Delay"), box), 2, 0);
        grid->addWidget(type.delay, 2, 1);
        types_grid->addWidget(box, t / 3, t % 3);
        if (previous != nullptr) setTabOrder(previous, type.chooser->firstInTabOrder());
        setTabOrder(type.chooser->lastInTabOrder(), type.count);
        setTabOrder(type.count, type.delay);
        previous = type.delay;
    }
    layout->addLayout(types_grid);

    auto* bottom = new QGridLayout;
    fields_ =
        new StageFields(state, entry_, {"122", "123", "103", "121", "104", "124"}, browser, this);
    auto* bottom_widget = new QWidget(this);
    bottom_widget->setLayout(bottom);
    const int row = fields_->addTo(bottom, 0);
    bottom->addWidget(fields_->show_data, row - 1, 2);
    bottom->setColumnStretch(3, 1);
    layout->addWidget(bottom_widget);
    layout->addLayout(okCancelRow(this));

    fields_->chainTabOrder(previous);

    std::vector<MotorChooser*> choosers;
    for (const MotorType& type : types_) {
        choosers.push_back(type.chooser);
        connect(type.chooser, &MotorChooser::motorChosen, this, [this] { showDerivedWeight(); });
        connect(type.count, &QLineEdit::textEdited, this, [this] { showDerivedWeight(); });
    }
    fields_->followChoosers(choosers);
    // Finding the first group's motor comes first, as in the plain stage's dialog.
    types_[0].chooser->filterField()->setFocus();
}

StageEntry ComplexStageDialog::typedEntry() const {
    StageEntry entry = entry_;
    entry.complex = true;
    const auto read = [this](const MotorType& type) -> MotorGroupEntry {
        return {chosenRow(type.chooser, state_), readNumber(type.count), readNumber(type.delay)};
    };
    entry.core = read(types_[0]);
    for (int g = 0; g < kMotorGroups; ++g) entry.groups[g] = read(types_[g + 1]);
    fields_->read(entry);
    return entry;
}

void ComplexStageDialog::showDerivedWeight() {
    fields_->showDerivedWeight(
        derived_stage_weight(state_.document, state_.catalogues.motors, stage_, typedEntry()));
}

void ComplexStageDialog::accept() {
    const StageEntry entry = typedEntry();
    const EntryProblem problem =
        stage_entry_problem(state_.document, state_.catalogues.motors, stage_, entry);
    NumberEdit* field = fields_->field(problem.field);
    const MotorType& type = types_[static_cast<size_t>(std::clamp(problem.index, 0, 5))];
    if (problem.field == EntryField::count) field = type.count;
    if (problem.field == EntryField::delay) field = type.delay;
    if (refuseValue(notifier_, this, problem, field)) return;
    QDialog::accept();
    apply_stage(state_, stage_, entry, notifier_);
}

void ComplexStageDialog::done(int result) {
    fields_->hideBrowser();
    QDialog::done(result);
}

}  // namespace altiq
