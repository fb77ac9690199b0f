#include "dialogs/calculations_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/number_field.h"
#include "common/text_format.h"
#include "dialogs/dialog_parts.h"
#include "shell/program_state.h"

namespace altiq {

CalculationsDialog::CalculationsDialog(ProgramState& state, QWidget* parent)
    : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("Calculations"));
    setWindowTitle(QStringLiteral("Calculations"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;

    auto* method_box = new QGroupBox(tr("Calculation Method"), this);
    auto* method_column = new QVBoxLayout(method_box);
    method_ = new QButtonGroup(this);
    const char* method_ids[3] = {"104", "105", "106"};
    const QString method_texts[3] = {tr("&Altiq"), tr("&Korvalin"), tr("R&SIM")};
    for (int i = 0; i < 3; ++i) {
        QRadioButton* radio = makeRadio(method_ids[i], method_texts[i], method_box);
        method_->addButton(radio, i);
        method_column->addWidget(radio);
    }
    method_column->addStretch(1);
    row->addWidget(method_box);

    auto* integration_box = new QGroupBox(tr("TOVA Integration Method"), this);
    auto* integration_column = new QVBoxLayout(integration_box);
    integration_ = new QButtonGroup(this);
    const char* integration_ids[3] = {"101", "102", "103"};
    const QString integration_texts[3] = {tr("&Rectangular"), tr("&Trapezoidal"), tr("Ada&ms'")};
    for (int i = 0; i < 3; ++i) {
        QRadioButton* radio = makeRadio(integration_ids[i], integration_texts[i], integration_box);
        integration_->addButton(radio, i);
        integration_column->addWidget(radio);
    }
    auto* dt_row = new QHBoxLayout;
    dt_ = named(new QLineEdit(integration_box), "136");
    dt_->setReadOnly(true);
    dt_->setFocusPolicy(Qt::NoFocus);
    dt_->setMaximumWidth(dt_->fontMetrics().horizontalAdvance(QStringLiteral("0000.0000")) + 12);
    dt_row->addWidget(new QLabel(tr("dt ="), integration_box));
    dt_row->addWidget(dt_);
    dt_row->addWidget(new QLabel(tr("sec"), integration_box));
    dt_row->addStretch(1);
    integration_column->addLayout(dt_row);
    row->addWidget(integration_box);
    layout->addLayout(row);
    layout->addLayout(okCancelRow(this));

    const Settings& settings = state.settings;
    if (QAbstractButton* b = method_->button(settings.calc_method)) b->setChecked(true);
    if (QAbstractButton* b = integration_->button(settings.integration)) b->setChecked(true);
    dt_->setText(qtext(format("%.3lf", settings.dt)));
}

void CalculationsDialog::accept() {
    Settings& settings = state_.settings;
    const int method = method_->checkedId();
    if (method >= 0) {
        if (method != settings.calc_method) state_.flight.flight_time = 0;
        settings.calc_method = method;
    }
    if (integration_->checkedId() >= 0) settings.integration = integration_->checkedId();
    // dt comes back from its three-decimal text.
    const NumberFieldRead dt = read_number_field(dt_->text().toStdString());
    if (dt.ok) settings.dt = dt.value;
    QDialog::accept();
}

}  // namespace altiq
