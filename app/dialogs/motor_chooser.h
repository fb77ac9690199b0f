// The motor table of the stage dialogs: a filter field and class, diameter and maker choosers
// ("any" at first) above a sortable table of the core's motor rows. The chosen motor is a motor
// table index; it stays chosen while the filter hides it. Down in the filter field moves into the
// table; Return chooses the row in view and lets the dialog take its default button.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QWidget>
#include <vector>

#include "shell/motor_rows.h"

class QComboBox;
class QLineEdit;
class QTableView;

namespace altiq {

// The rows as a table; the rows stay in the dialog's entry.
class MotorTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    MotorTableModel(const std::vector<MotorRow>& rows, const UnitChoice& units, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const std::vector<MotorRow>& rows_;
    QStringList titles_;
};

// Sorts by the core's column order and keeps the rows the core's filter passes.
class MotorFilterModel : public QSortFilterProxyModel {
    Q_OBJECT

  public:
    MotorFilterModel(const std::vector<MotorRow>& rows, QObject* parent);
    void setRowFilter(const MotorRowFilter& filter);

  protected:
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

  private:
    const std::vector<MotorRow>& rows_;
    MotorRowFilter filter_;
};

// The filter field and the class, diameter and maker choosers ("any" at first) over a set of
// motor rows: what the motor table and the motor guide filter by. The field is named
// `id`-filter, the choosers `id`-class, `id`-diameter and `id`-maker. A compact bar puts the
// choosers under the field.
class MotorFilterBar : public QWidget {
    Q_OBJECT

  public:
    MotorFilterBar(const QString& id, const std::vector<MotorRow>& rows, bool compact,
                   QWidget* parent);

    // The choosers' entries from these rows; a choice the rows still offer stays chosen.
    void setChoices(const std::vector<MotorRow>& rows);
    MotorRowFilter rowFilter() const;
    QLineEdit* filterField() const { return filter_; }
    QWidget* lastInTabOrder() const;

  signals:
    void filterChanged();

  private:
    QLineEdit* filter_ = nullptr;
    QComboBox* class_ = nullptr;
    QComboBox* diameter_ = nullptr;
    QComboBox* maker_ = nullptr;
};

class MotorChooser : public QWidget {
    Q_OBJECT

  public:
    // The table is named `id` (the control number of the motor list it replaces), the filter
    // field `id`-filter, the choosers `id`-class, `id`-diameter and `id`-maker. `rows` must
    // outlive the chooser. `visible_rows` sets the table's height.
    MotorChooser(const char* id, const std::vector<MotorRow>& rows, const UnitChoice& units,
                 int motor, int visible_rows, QWidget* parent);

    int chosenMotor() const { return chosen_; }
    void chooseMotor(int motor);
    QLineEdit* filterField() const { return filter_; }
    QTableView* table() const { return table_; }
    // The width that shows every column without a scroll bar.
    int fullTableWidth() const;
    // The first and last widget of the chooser in the tab order.
    QWidget* firstInTabOrder() const;
    QWidget* lastInTabOrder() const;

  signals:
    void motorChosen(int motor);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void applyFilter();
    void showChosen();
    void chooseFirstInView();

    const std::vector<MotorRow>& rows_;
    MotorTableModel* model_ = nullptr;
    MotorFilterModel* proxy_ = nullptr;
    MotorFilterBar* filters_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QTableView* table_ = nullptr;
    int chosen_ = -1;
    bool filtering_ = false;
};

}  // namespace altiq
