#include "dialogs/display_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"
#include "shell/program_state.h"

namespace altiq {

DisplayDialog::DisplayDialog(ProgramState& state, QWidget* parent)
    : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("UpdateTime"));
    setWindowTitle(QStringLiteral("Display Appearance"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* update_box = new QGroupBox(tr("Display Update"), this);
    auto* update_column = new QVBoxLayout(update_box);
    update_ = new QButtonGroup(this);
    const char* update_ids[3] = {"101", "102", "103"};
    const QString update_texts[3] = {tr("&Normal - every 1/10 second"),
                                     tr("&Slower - every second"), tr("Only at &Completion")};
    for (int i = 0; i < 3; ++i) {
        QRadioButton* radio = makeRadio(update_ids[i], update_texts[i], update_box);
        update_->addButton(radio, i);
        update_column->addWidget(radio);
    }
    layout->addWidget(update_box);

    full_screen_ = makeCheck("104", tr("Use &full screen size"), this);
    layout->addWidget(full_screen_);

    auto* placement_box = new QGroupBox(tr("Extra Data"), this);
    auto* placement_column = new QVBoxLayout(placement_box);
    placement_ = new QButtonGroup(this);
    QRadioButton* right = makeRadio("105", tr("to the &right"), placement_box);
    QRadioButton* below = makeRadio("106", tr("&below main screen"), placement_box);
    placement_->addButton(right, 0);
    placement_->addButton(below, 1);
    placement_column->addWidget(right);
    placement_column->addWidget(below);
    layout->addWidget(placement_box);
    layout->addLayout(okCancelRow(this));

    const Settings& settings = state.settings;
    if (QAbstractButton* b = update_->button(settings.update_mode)) b->setChecked(true);
    full_screen_->setChecked(settings.full_screen != 0);
    if (QAbstractButton* b = placement_->button(settings.data_below)) b->setChecked(true);
}

void DisplayDialog::accept() {
    Settings& settings = state_.settings;
    if (update_->checkedId() >= 0) settings.update_mode = update_->checkedId();
    settings.full_screen = full_screen_->isChecked() ? 1 : 0;
    if (placement_->checkedId() >= 0) settings.data_below = placement_->checkedId();
    QDialog::accept();
}

}  // namespace altiq
