/*
 * Shows messages and questions as Qt message boxes over one parent widget and turns the button
 * pressed into the caller's answer. The public methods differ in icon and buttons and share one
 * helper, whose exec() runs a nested event loop, so a caller goes on only once the box is closed.
 */
#include "qt_notifier.h"

#include <QMessageBox>
#include <QString>

namespace altiq {

namespace {

// Texts are shown as they are: a file name holding "<" or "&" must not turn into markup.
int showBox(QWidget* parent, QMessageBox::Icon icon, const std::string& caption,
            const std::string& text, QMessageBox::StandardButtons buttons,
            QMessageBox::StandardButton default_button) {
    // Both strings are decoded with the system's local 8-bit encoding, so callers must pass them
    // in that encoding.
    QMessageBox box(icon, QString::fromLocal8Bit(caption), QString::fromLocal8Bit(text), buttons,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(default_button);
    return box.exec();
}

}  // namespace

void QtNotifier::warn(const std::string& caption, const std::string& text) {
    showBox(parent_, QMessageBox::Warning, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtNotifier::inform(const std::string& caption, const std::string& text) {
    showBox(parent_, QMessageBox::Information, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtNotifier::ask(const std::string& caption, const std::string& text) {
    // Escape counts as No, the box's only button with a reject-like role.
    return showBox(parent_, QMessageBox::Question, caption, text,
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

QtNotifier::Answer QtNotifier::askWithCancel(const std::string& caption, const std::string& text) {
    switch (showBox(parent_, QMessageBox::Question, caption, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
        case QMessageBox::Yes:
            return Answer::yes;
        case QMessageBox::No:
            return Answer::no;
        // Qt takes the Cancel button as the escape button, so Escape ends up here too.
        default:
            return Answer::cancel;
    }
}

}  // namespace altiq
