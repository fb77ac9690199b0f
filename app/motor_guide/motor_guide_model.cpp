#include "motor_guide/motor_guide_model.h"

#include <QBrush>
#include <QColor>

#include "dialogs/dialog_parts.h"

namespace altiq {

MotorGuideModel::MotorGuideModel(const std::vector<MotorRow>& motor_rows, QObject* parent)
    : QAbstractTableModel(parent), motor_rows_(motor_rows) {
    restart(UnitChoice{}, kGuideWindowMinRodSpeed);
}

void MotorGuideModel::restart(const UnitChoice& units, double min_rod_speed) {
    beginResetModel();
    rows_.clear();
    units_ = units;
    min_rod_speed_ = min_rod_speed;
    titles_.clear();
    for (int c = 0; c < kGuideColumnCount; ++c) titles_ << qtext(guide_column_title(c, units));
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, kGuideColumnCount - 1);
}

void MotorGuideModel::append(const std::vector<MotorGuideRow>& figures) {
    if (figures.empty()) return;
    const int first = static_cast<int>(rows_.size());
    beginInsertRows({}, first, first + static_cast<int>(figures.size()) - 1);
    for (const MotorGuideRow& f : figures) {
        const bool known = f.motor >= 0 && f.motor < static_cast<int>(motor_rows_.size());
        rows_.push_back(
            guide_table_row(f, known ? motor_rows_[f.motor] : MotorRow{}, units_, min_rod_speed_));
    }
    endInsertRows();
}

void MotorGuideModel::setMinRodSpeed(double min_rod_speed) {
    min_rod_speed_ = min_rod_speed;
    for (GuideTableRow& r : rows_) reflag_guide_row(r, min_rod_speed);
    if (!rows_.empty()) {
        emit dataChanged(index(0, kGuideFlags), index(rowCount() - 1, kGuideFlags));
    }
}

int MotorGuideModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MotorGuideModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kGuideColumnCount;
}

QVariant MotorGuideModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const GuideTableRow& r = rows_[index.row()];
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            return qtext(r.cells[column]);
        case Qt::ToolTipRole:
            if (column == kGuideMaker) {
                return qtext(r.cells[kGuideMaker] + " (" + r.figures.manufacturer + ")");
            }
            return column == kGuideFlags && !r.cells[column].empty() ? qtext(r.cells[column])
                                                                     : QVariant();
        case Qt::ForegroundRole:
            return column == kGuideFlags ? QVariant(QBrush(QColor(0xb0, 0x20, 0x20))) : QVariant();
        case Qt::TextAlignmentRole:
            return column >= kGuideApogee && column < kGuideFlags
                       ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                       : QVariant();
        default:
            return {};
    }
}

QVariant MotorGuideModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::ToolTipRole) {
        switch (section) {
            case kGuideBestDelay:
                return tr("The motor's delay nearest apogee");
            case kGuideDelayDeviation:
                return tr(
                    "The best delay less the coast from burnout to apogee: above 0 the "
                    "charge fires after apogee");
            case kGuideThrustToWeight:
                return tr("Average thrust over the lift-off weight");
            case kGuideFlags:
                return tr(
                    "slow off rod: below the minimum rod-exit speed; T/W < 5; no fitting "
                    "delay: none within 2 s of apogee; no lift-off");
            default:
                return {};
        }
    }
    if (role != Qt::DisplayRole) return {};
    return section >= 0 && section < titles_.size() ? QVariant(titles_[section]) : QVariant();
}

MotorGuideFilterModel::MotorGuideFilterModel(const MotorGuideModel& rows,
                                             const std::vector<MotorRow>& motor_rows,
                                             QObject* parent)
    : QSortFilterProxyModel(parent), rows_(rows), motor_rows_(motor_rows) {}

void MotorGuideFilterModel::setRowFilter(const MotorRowFilter& filter) {
    filter_ = filter;
    invalidateFilter();
}

bool MotorGuideFilterModel::filterAcceptsRow(int source_row, const QModelIndex&) const {
    if (source_row < 0 || source_row >= rows_.rowCount()) return false;
    const int motor = rows_.row(source_row).figures.motor;
    return motor >= 0 && motor < static_cast<int>(motor_rows_.size()) &&
           motor_row_passes(motor_rows_[motor], filter_);
}

bool MotorGuideFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    return guide_row_before(rows_.row(left.row()), rows_.row(right.row()), left.column(),
                            motor_rows_);
}

}  // namespace altiq
