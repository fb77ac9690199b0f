// Small pieces every dialog is built from: controls named by their control number, the OK and
// Cancel buttons ("1" and "2") and texts formatted by the core's printf-style helper.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <string>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QHBoxLayout;

namespace altiq {

template <typename Control>
Control* named(Control* control, const char* object_name) {
    control->setObjectName(QString::fromLatin1(object_name));
    return control;
}

inline QRadioButton* makeRadio(const char* id, const QString& text, QWidget* parent) {
    return named(new QRadioButton(text, parent), id);
}

inline QCheckBox* makeCheck(const char* id, const QString& text, QWidget* parent) {
    return named(new QCheckBox(text, parent), id);
}

inline QPushButton* makeButton(const char* id, const QString& text, QWidget* parent) {
    return named(new QPushButton(text, parent), id);
}

inline QLabel* makeLabel(const char* id, const QString& text, QWidget* parent) {
    return named(new QLabel(text, parent), id);
}

inline QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

struct RadioChoice {
    const char* id;
    QString text;
};

// One radio button per choice, named by its id, made a child of `parent` and added to `layout` in
// order; together they form a new button group (owned by `parent`) in which they are numbered
// `first_number`, `first_number` + 1, ...
QButtonGroup* addRadioGroup(QBoxLayout* layout, QWidget* parent,
                            const std::vector<RadioChoice>& choices, int first_number = 0);

// Checks the group's button numbered `number`; a number without a button checks none.
void checkRadio(QButtonGroup* group, int number);

// A row with OK ("1", the default button) and, unless `with_cancel` is false, Cancel ("2"),
// wired to accept() and reject().
QHBoxLayout* okCancelRow(QDialog* dialog, bool with_cancel = true);

}  // namespace altiq
