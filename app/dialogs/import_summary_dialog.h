// The summary of an import of motor files: one row per motor (imported, replaced, repaired how,
// refused why) and one per file that could not be read, in the columns file, motor and result,
// with the texts altiq-fly --import-motors prints, under the line that closes that summary. It
// is not modal; a long summary scrolls inside a dialog that fits a 640 x 480 screen.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <vector>

#include "shell/user_motors.h"

class QTableView;

namespace altiq {

// The import's rows as a table; the model keeps them, as the import itself is gone once the
// summary shows.
class ImportRowsModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { kFile, kMotor, kResult, kColumnCount };
    ImportRowsModel(std::vector<ImportRow> rows, QObject* parent);
    const std::vector<ImportRow>& rows() const { return rows_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<ImportRow> rows_;
};

class ImportSummaryDialog : public QDialog {
    Q_OBJECT

  public:
    // The closing line is named "import-closing", the table "import-rows", Close "1".
    ImportSummaryDialog(const UserMotorImport& result, const std::string& user_motor_path,
                        QWidget* parent);

    QTableView* table() const { return table_; }

  private:
    QTableView* table_ = nullptr;
};

}  // namespace altiq
