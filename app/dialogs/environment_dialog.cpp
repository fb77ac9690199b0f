#include "dialogs/environment_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"
#include "dialogs/number_edit.h"
#include "shell/program_state.h"

namespace altiq {

EnvironmentDialog::EnvironmentDialog(ProgramState& state, Notifier& notifier, QWidget* parent)
    : QDialog(parent),
      state_(state),
      notifier_(notifier),
      entry_(open_environment(state.document)) {
    setObjectName(QStringLiteral("Environment"));
    setWindowTitle(QStringLiteral("Environment"));
    setModal(true);

    auto* layout = new QHBoxLayout(this);
    auto* model_box = new QGroupBox(tr("Atmosphere"), this);
    auto* model_column = new QVBoxLayout(model_box);
    models_ = addRadioGroup(model_column, model_box,
                            {{"101", tr("&Standard Day (ICAO)")},
                             {"102", tr("&Hot Day")},
                             {"103", tr("C&old day")},
                             {"104", tr("Original &TOVA data")}});
    model_column->addStretch(1);
    connect(models_, &QButtonGroup::idClicked, this, [this](int model) {
        choose_environment_preset(entry_, model, state_.document.settings.units);
        showFigures();
    });
    layout->addWidget(model_box);

    auto* right = new QVBoxLayout;
    auto* grid = new QGridLayout;
    rod_ = new NumberEdit("111", NumberEdit::Kind::real, this);
    altitude_ = new NumberEdit("105", NumberEdit::Kind::real, this);
    temperature_ = new NumberEdit("106", NumberEdit::Kind::real, this);
    pressure_ = new NumberEdit("107", NumberEdit::Kind::real, this);
    density_ = named(new QLineEdit(this), "108");
    sound_ = named(new QLineEdit(this), "109");
    density_->setReadOnly(true);
    sound_->setReadOnly(true);
    density_->setFocusPolicy(Qt::ClickFocus);
    sound_->setFocusPolicy(Qt::ClickFocus);
    const QString labels[6] = {tr("Launch &Rod Length"),     tr("&Base Altitude"),
                               tr("Sea Level T&emperature"), tr("Sea Level &Pressure"),
                               tr("density (rho)"),          tr("Mach 1")};
    QLineEdit* edits[6] = {rod_, altitude_, temperature_, pressure_, density_, sound_};
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(labels[i], this);
        label->setBuddy(edits[i]);
        edits[i]->setMinimumWidth(
            edits[i]->fontMetrics().horizontalAdvance(QStringLiteral("0000000.00000  kg/m3")) + 12);
        grid->addWidget(label, i, 0);
        grid->addWidget(edits[i], i, 1);
    }
    right->addLayout(grid);
    QPushButton* recalculate = makeButton("110", tr("Re&Calculate"), this);
    recalculate->setAutoDefault(false);
    connect(recalculate, &QPushButton::clicked, this, [this] {
        readFields();
        if (refuseTypedValue()) return;
        recalculate_environment(entry_, state_.document.settings.units);
        openNumber(rod_, entry_.rod_length);
        openNumber(altitude_, entry_.base_altitude);
        showFigures();
        showModel();
    });
    auto* recalc_row = new QHBoxLayout;
    recalc_row->addStretch(1);
    recalc_row->addWidget(recalculate);
    right->addLayout(recalc_row);
    right->addStretch(1);
    right->addLayout(okCancelRow(this));
    layout->addLayout(right);

    showFigures();
    showModel();
    openNumber(rod_, entry_.rod_length);
    openNumber(altitude_, entry_.base_altitude);
    setTabOrder(models_->button(3), rod_);
    setTabOrder(rod_, altitude_);
    setTabOrder(altitude_, temperature_);
    setTabOrder(temperature_, pressure_);
    setTabOrder(pressure_, recalculate);
    altitude_->setFocus();
    altitude_->selectAll();
}

void EnvironmentDialog::showFigures() {
    density_->setText(qtext(entry_.density));
    sound_->setText(qtext(entry_.speed_of_sound));
    openNumber(temperature_, entry_.temperature);
    openNumber(pressure_, entry_.pressure);
}

void EnvironmentDialog::showModel() {
    checkRadio(models_, std::clamp<int>(entry_.pending.model, kIcaoModel, kConstantAirModel));
}

void EnvironmentDialog::readFields() {
    entry_.rod_length = readNumber(rod_);
    entry_.base_altitude = readNumber(altitude_);
    entry_.temperature = readNumber(temperature_);
    entry_.pressure = readNumber(pressure_);
}

bool EnvironmentDialog::refuseTypedValue() {
    const EntryProblem problem = environment_entry_problem(entry_, state_.document.settings.units);
    NumberEdit* field = nullptr;
    switch (problem.field) {
        case EntryField::rod_length:
            field = rod_;
            break;
        case EntryField::base_altitude:
            field = altitude_;
            break;
        case EntryField::temperature:
            field = temperature_;
            break;
        case EntryField::pressure:
            field = pressure_;
            break;
        default:
            break;
    }
    return refuseValue(notifier_, this, problem, field);
}

void EnvironmentDialog::accept() {
    readFields();
    if (refuseTypedValue()) return;
    QDialog::accept();
    apply_environment(state_, entry_, notifier_);
}

}  // namespace altiq
