#include "qt_notifier.h"

#include <QMessageBox>
#include <QString>

namespace altiq {

void QtNotifier::warn(const std::string& caption, const std::string& text) {
    QMessageBox::warning(parent_, QString::fromStdString(caption), QString::fromStdString(text));
}

void QtNotifier::inform(const std::string& caption, const std::string& text) {
    QMessageBox::information(parent_, QString::fromStdString(caption),
                             QString::fromStdString(text));
}

bool QtNotifier::ask(const std::string& caption, const std::string& text) {
    return QMessageBox::question(parent_, QString::fromStdString(caption),
                                 QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace altiq
