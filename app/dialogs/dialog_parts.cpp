#include "dialogs/dialog_parts.h"

#include <QHBoxLayout>

namespace altiq {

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
