#include "dialogs/dialog_parts.h"

#include <QButtonGroup>
#include <QHBoxLayout>

namespace altiq {

QButtonGroup* addRadioGroup(QBoxLayout* layout, QWidget* parent,
                            const std::vector<RadioChoice>& choices, int first_number) {
    auto* group = new QButtonGroup(parent);
    int number = first_number;
    for (const RadioChoice& choice : choices) {
        QRadioButton* radio = makeRadio(choice.id, choice.text, parent);
        group->addButton(radio, number++);
        layout->addWidget(radio);
    }
    return group;
}

void checkRadio(QButtonGroup* group, int number) {
    if (QAbstractButton* button = group->button(number)) button->setChecked(true);
}

QHBoxLayout* okCancelRow(QDialog* dialog, bool with_cancel) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton* ok = makeButton("1", QObject::tr("OK"), dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    row->addWidget(ok);
    if (with_cancel) {
        QPushButton* cancel = makeButton("2", QObject::tr("Cancel"), dialog);
        QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
        row->addWidget(cancel);
    }
    return row;
}

}  // namespace altiq
