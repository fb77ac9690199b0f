// The motor guide's rows as a table (the core's cells in the display units, flags included) and
// the proxy in front of it that keeps the rows the motor table's filter passes and sorts each
// column as the core orders it (numbers as numbers, designations naturally).
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <vector>

#include "shell/motor_guide_entry.h"

namespace altiq {

class MotorGuideModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // `motor_rows` (by motor table index) must outlive the model.
    MotorGuideModel(const std::vector<MotorRow>& motor_rows, QObject* parent);

    // A new run: no rows, the headings in these units.
    void restart(const UnitChoice& units, double min_rod_speed);
    // Rows of finished flights, appended in one insertion.
    void append(const std::vector<MotorGuideRow>& figures);
    // Flags every row again against a new minimum rod-exit speed (m/s).
    void setMinRodSpeed(double min_rod_speed);
    const GuideTableRow& row(int source_row) const { return rows_[source_row]; }
    const std::vector<GuideTableRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const std::vector<MotorRow>& motor_rows_;
    std::vector<GuideTableRow> rows_;
    UnitChoice units_;
    double min_rod_speed_ = kGuideWindowMinRodSpeed;
    QStringList titles_;
};

class MotorGuideFilterModel : public QSortFilterProxyModel {
    Q_OBJECT

  public:
    MotorGuideFilterModel(const MotorGuideModel& rows, const std::vector<MotorRow>& motor_rows,
                          QObject* parent);
    void setRowFilter(const MotorRowFilter& filter);

  protected:
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

  private:
    const MotorGuideModel& rows_;
    const std::vector<MotorRow>& motor_rows_;
    MotorRowFilter filter_;
};

}  // namespace altiq
