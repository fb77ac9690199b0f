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

// A row with OK ("1", the default button) and, unless `with_cancel` is false, Cancel ("2"),
// wired to accept() and reject().
QHBoxLayout* okCancelRow(QDialog* dialog, bool with_cancel = true);

}  // namespace altiq
