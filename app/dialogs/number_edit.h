// A line edit for one number of a dialog. It remembers the text and exact value it was opened
// with; value() is the number typed, or the opening value while the text is unchanged or gives no
// number. Text that gives no number is framed in red and the tooltip says which value stays.
#pragma once

#include <QLineEdit>

#include "shell/entry_units.h"

namespace altiq {

class Notifier;

class NumberEdit : public QLineEdit {
    Q_OBJECT

  public:
    enum class Kind { real, whole };

    NumberEdit(const char* object_name, Kind kind, QWidget* parent);

    // Shows `text` and makes it, with `exact`, the opening value.
    void open(const QString& text, double exact);
    double value() const;
    int wholeValue() const;
    // True while the text gives no number (and differs from the opening text).
    bool refused() const { return refused_; }
    // True once the text differs from the text it was opened with.
    bool edited() const { return text() != opening_text_; }
    Kind kind() const { return kind_; }

  private:
    void check();

    Kind kind_;
    QString opening_text_;
    double opening_value_ = 0;
    bool refused_ = false;
};

// Opens the edit with a field of an entry (its text and exact value).
void openNumber(NumberEdit* edit, const NumberField& field);
// What the edit gives back for its entry: text, value, edited and refused.
NumberField readNumber(const NumberEdit* edit);

// A value refused at OK: shows the problem with the dialog's title as caption, then puts the
// focus on `field` with its text selected, so that the dialog stays open on the value. False,
// showing nothing, when `problem` has no message.
bool refuseValue(Notifier& notifier, const QWidget* dialog, const EntryProblem& problem,
                 QLineEdit* field);

}  // namespace altiq
