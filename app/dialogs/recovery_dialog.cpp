#include "dialogs/recovery_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"
#include "dialogs/number_edit.h"
#include "shell/program_state.h"

namespace altiq {

namespace {

NumberEdit* numberEdit(const char* id, const NumberField& field, QWidget* parent) {
    auto* edit = new NumberEdit(id, NumberEdit::Kind::real, parent);
    edit->setMinimumWidth(
        edit->fontMetrics().horizontalAdvance(QStringLiteral("00000.000  ft/sec")) + 12);
    openNumber(edit, field);
    return edit;
}

double defaultCd(RecoveryKind kind) {
    return kind == RecoveryKind::streamer ? kDefaultStreamerCd : kDefaultParachuteCd;
}

}  // namespace

RecoveryDialog::RecoveryDialog(ProgramState& state, Notifier& notifier, QWidget* parent)
    : QDialog(parent),
      state_(state),
      notifier_(notifier),
      entry_(open_recovery(state.document, state.catalogues)) {
    setObjectName(QStringLiteral("RecoveryAndWind"));
    setWindowTitle(QString::fromLatin1(kRecoveryCaption));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    auto* rod_box = new QGroupBox(tr("Launch rod"), this);
    auto* rod_form = new QFormLayout(rod_box);
    rod_angle_ = numberEdit("400", entry_.rod_angle, rod_box);
    rod_azimuth_ = numberEdit("401", entry_.rod_azimuth, rod_box);
    rod_form->addRow(tr("Ti&lt from vertical (degrees)"), rod_angle_);
    rod_form->addRow(tr("Tilted t&oward (degrees from north)"), rod_azimuth_);
    top->addWidget(rod_box);

    auto* wind_box = new QGroupBox(tr("Wind"), this);
    auto* wind_form = new QFormLayout(wind_box);
    wind_speed_ = numberEdit("402", entry_.wind_speed, wind_box);
    wind_from_ = numberEdit("403", entry_.wind_from, wind_box);
    wind_exponent_ = numberEdit("404", entry_.wind_exponent, wind_box);
    wind_form->addRow(tr("&Speed at 10 m"), wind_speed_);
    wind_form->addRow(tr("Blows &from (degrees from north)"), wind_from_);
    wind_form->addRow(tr("Height e&xponent (0 even, 1/7 open ground)"), wind_exponent_);
    top->addWidget(wind_box);
    layout->addLayout(top);

    auto* devices = new QHBoxLayout;
    auto* first_box = new QGroupBox(tr("First device (opens at ejection)"), this);
    auto* first_column = new QVBoxLayout(first_box);
    static const char* const kFirstIds[7] = {"410", "411", "412", "413", "414", "415", "416"};
    first_column->addWidget(deviceBox(first_, entry_.first, kFirstIds, true));
    devices->addWidget(first_box);

    auto* main_box = new QGroupBox(tr("Main device (dual deployment)"), this);
    auto* main_column = new QVBoxLayout(main_box);
    auto* dual_row = new QHBoxLayout;
    dual_ = makeCheck("420", tr("&Dual deployment: main opens at"), main_box);
    dual_->setChecked(entry_.dual);
    main_altitude_ = numberEdit("427", entry_.main_altitude, main_box);
    dual_row->addWidget(dual_);
    dual_row->addWidget(main_altitude_);
    main_column->addLayout(dual_row);
    static const char* const kMainIds[7] = {"", "421", "422", "423", "424", "425", "426"};
    main_column->addWidget(deviceBox(main_, entry_.main, kMainIds, false));
    devices->addWidget(main_box);
    layout->addLayout(devices);

    auto* bottom = new QHBoxLayout;
    auto* deploy_box = new QGroupBox(tr("Deployment"), this);
    auto* deploy_grid = new QGridLayout(deploy_box);
    deploy_ = new QButtonGroup(deploy_box);
    QRadioButton* at_delay = makeRadio("430", tr("At the motor's &ejection delay"), deploy_box);
    QRadioButton* at_apogee = makeRadio("432", tr("At &apogee (altimeter)"), deploy_box);
    deploy_->addButton(at_delay, static_cast<int>(DeployAt::delay));
    deploy_->addButton(at_apogee, static_cast<int>(DeployAt::apogee));
    checkRadio(deploy_, static_cast<int>(entry_.deploy));
    delay_ = named(new QComboBox(deploy_box), "431");
    for (const std::string& text : entry_.delay_texts) delay_->addItem(qtext(text));
    delay_->setCurrentIndex(entry_.delay_choice);
    deploy_grid->addWidget(at_delay, 0, 0);
    deploy_grid->addWidget(delay_, 0, 1);
    deploy_grid->addWidget(at_apogee, 1, 0, 1, 2);
    bottom->addWidget(deploy_box);

    auto* field_box = new QGroupBox(tr("Field"), this);
    auto* field_row = new QHBoxLayout(field_box);
    field_limit_ = makeCheck("440", tr("Field &radius"), field_box);
    field_limit_->setChecked(entry_.field_limit);
    field_radius_ = numberEdit("441", entry_.field_radius, field_box);
    field_row->addWidget(field_limit_);
    field_row->addWidget(field_radius_);
    bottom->addWidget(field_box, 0, Qt::AlignTop);
    layout->addLayout(bottom);
    layout->addLayout(okCancelRow(this));

    connect(dual_, &QCheckBox::toggled, this, [this] { enableControls(); });
    connect(field_limit_, &QCheckBox::toggled, this, [this] { enableControls(); });
    connect(deploy_, &QButtonGroup::idClicked, this, [this] { enableControls(); });
    enableControls();
    rod_angle_->setFocus();
    rod_angle_->selectAll();
}

QWidget* RecoveryDialog::deviceBox(DeviceControls& c, const RecoveryDeviceEntry& entry,
                                   const char* const ids[7], bool with_none) {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* kinds = new QHBoxLayout;
    std::vector<RadioChoice> choices;
    if (with_none) choices.push_back({ids[0], tr("&None")});
    choices.push_back({ids[1], with_none ? tr("&Parachute") : tr("Parach&ute")});
    choices.push_back({ids[2], with_none ? tr("Strea&mer") : tr("S&treamer")});
    c.kind = addRadioGroup(kinds, box, choices, with_none ? 0 : 1);
    kinds->addStretch(1);
    column->addLayout(kinds);
    auto* form = new QFormLayout;
    c.diameter = numberEdit(ids[3], entry.diameter, box);
    c.length = numberEdit(ids[4], entry.length, box);
    c.width = numberEdit(ids[5], entry.width, box);
    c.cd = numberEdit(ids[6], entry.cd, box);
    form->addRow(tr("Canopy diameter"), c.diameter);
    form->addRow(tr("Streamer length"), c.length);
    form->addRow(tr("Streamer width"), c.width);
    form->addRow(tr("Cd"), c.cd);
    column->addLayout(form);
    c.opened_kind = entry.kind;
    c.opened_cd = entry.cd.value;
    checkRadio(c.kind, static_cast<int>(entry.kind));
    connect(c.kind, &QButtonGroup::idClicked, this, [this, &c] { kindChosen(c); });
    return box;
}

// A Cd left as it was follows the device: the stored one for the device opened with, else the
// new device's usual value.
void RecoveryDialog::kindChosen(DeviceControls& c) {
    const auto kind = static_cast<RecoveryKind>(c.kind->checkedId());
    if (!c.cd->edited() && kind != RecoveryKind::none) {
        const double cd = kind == c.opened_kind ? c.opened_cd : defaultCd(kind);
        c.cd->open(QString::asprintf("%.2f", cd), cd);
    }
    enableControls();
}

void RecoveryDialog::enableControls() {
    const auto enable = [](const DeviceControls& c, bool on) {
        const auto kind = static_cast<RecoveryKind>(c.kind->checkedId());
        for (QAbstractButton* button : c.kind->buttons()) button->setEnabled(on);
        c.diameter->setEnabled(on && kind == RecoveryKind::parachute);
        c.length->setEnabled(on && kind == RecoveryKind::streamer);
        c.width->setEnabled(on && kind == RecoveryKind::streamer);
        c.cd->setEnabled(on && kind != RecoveryKind::none);
    };
    enable(first_, true);
    enable(main_, dual_->isChecked());
    main_altitude_->setEnabled(dual_->isChecked());
    delay_->setEnabled(deploy_->checkedId() == static_cast<int>(DeployAt::delay));
    field_radius_->setEnabled(field_limit_->isChecked());
}

RecoveryDeviceEntry RecoveryDialog::readDevice(const DeviceControls& c) const {
    RecoveryDeviceEntry e;
    e.kind = static_cast<RecoveryKind>(std::max(c.kind->checkedId(), 0));
    e.diameter = readNumber(c.diameter);
    e.length = readNumber(c.length);
    e.width = readNumber(c.width);
    e.cd = readNumber(c.cd);
    return e;
}

void RecoveryDialog::readFields() {
    entry_.rod_angle = readNumber(rod_angle_);
    entry_.rod_azimuth = readNumber(rod_azimuth_);
    entry_.wind_speed = readNumber(wind_speed_);
    entry_.wind_from = readNumber(wind_from_);
    entry_.wind_exponent = readNumber(wind_exponent_);
    entry_.first = readDevice(first_);
    entry_.dual = dual_->isChecked();
    entry_.main = readDevice(main_);
    entry_.main_altitude = readNumber(main_altitude_);
    entry_.deploy = deploy_->checkedId() == static_cast<int>(DeployAt::apogee) ? DeployAt::apogee
                                                                               : DeployAt::delay;
    entry_.delay_choice = delay_->currentIndex();
    entry_.field_limit = field_limit_->isChecked();
    entry_.field_radius = readNumber(field_radius_);
}

void RecoveryDialog::accept() {
    readFields();
    // A bad value is shown by apply_recovery and keeps the dialog open.
    if (apply_recovery(state_, entry_, notifier_)) QDialog::accept();
}

}  // namespace altiq
