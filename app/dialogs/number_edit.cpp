#include "dialogs/number_edit.h"

#include "common/notifier.h"
#include "common/number_field.h"

namespace altiq {

NumberEdit::NumberEdit(const char* object_name, Kind kind, QWidget* parent)
    : QLineEdit(parent), kind_(kind) {
    setObjectName(QString::fromLatin1(object_name));
    connect(this, &QLineEdit::textChanged, this, [this] { check(); });
}

void NumberEdit::open(const QString& text, double exact) {
    opening_text_ = text;
    opening_value_ = exact;
    setText(text);
    check();
}

double NumberEdit::value() const {
    const std::string typed = text().toStdString();
    const std::string opening = opening_text_.toStdString();
    if (kind_ == Kind::whole) {
        return entered_whole_number(typed, opening, static_cast<int>(opening_value_));
    }
    return entered_number(typed, opening, opening_value_);
}

int NumberEdit::wholeValue() const {
    return static_cast<int>(value());
}

void NumberEdit::check() {
    const std::string typed = text().toStdString();
    const NumberFieldRead read =
        kind_ == Kind::whole ? read_whole_number_field(typed) : read_number_field(typed);
    const bool refused = text() != opening_text_ && !read.ok;
    if (refused == refused_ && !refused) return;
    refused_ = refused;
    if (refused) {
        setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid #d00000; }"));
        setToolTip(tr("%1: the value stays %2")
                       .arg(QString::fromStdString(read.reason), opening_text_.trimmed()));
    } else {
        setStyleSheet(QString());
        setToolTip(QString());
    }
}

void openNumber(NumberEdit* edit, const NumberField& field) {
    edit->open(QString::fromStdString(field.text), field.value);
}

NumberField readNumber(const NumberEdit* edit) {
    return {edit->text().toStdString(), edit->value(), edit->edited(), edit->refused()};
}

bool refuseValue(Notifier& notifier, const QWidget* dialog, const EntryProblem& problem,
                 QLineEdit* field) {
    if (problem.message.empty()) return false;
    notifier.warn(dialog->windowTitle().toStdString(), problem.message);
    if (field != nullptr) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
    return true;
}

}  // namespace altiq
