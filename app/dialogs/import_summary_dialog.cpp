#include "dialogs/import_summary_dialog.h"

#include <QColor>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/dialog_parts.h"

namespace altiq {

namespace {

constexpr int kLargestWidth = 620;  // fits a 640 x 480 screen with the window's frame
constexpr int kLargestHeight = 440;
constexpr int kShortestHeight = 200;

}  // namespace

ImportRowsModel::ImportRowsModel(const std::vector<ImportRow>& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows) {}

int ImportRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ImportRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ImportRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const ImportRow& row = rows_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
            case kFile:
                return role == Qt::ToolTipRole ? qtext(row.file) : qtext(import_row_file_text(row));
            case kMotor:
                return qtext(import_row_motor_text(row));
            case kResult:
                return qtext(import_row_result_text(row));
            default:
                return {};
        }
    }
    // A refused motor or file stands out from the imported ones.
    if (role == Qt::ForegroundRole && index.column() == kResult && !is_imported(row)) {
        return QColor(Qt::darkRed);
    }
    return {};
}

QVariant ImportRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case kFile:
            return tr("File");
        case kMotor:
            return tr("Motor");
        case kResult:
            return tr("Result");
        default:
            return {};
    }
}

ImportSummaryDialog::ImportSummaryDialog(const UserMotorImport& result,
                                         const std::string& user_motor_path, QWidget* parent)
    : QDialog(parent), rows_(result.import.rows) {
    setObjectName(QStringLiteral("ImportSummary"));
    setWindowTitle(tr("Import Motor Files"));
    auto* layout = new QVBoxLayout(this);

    auto* closing =
        makeLabel("import-closing", qtext(import_closing_line(result, user_motor_path)), this);
    closing->setWordWrap(true);
    closing->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(closing);

    table_ = named(new QTableView(this), "import-rows");
    table_->setModel(new ImportRowsModel(rows_, this));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideMiddle);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->resizeColumnsToContents();
    int content_width = 2 * table_->frameWidth();
    for (int column = 0; column < ImportRowsModel::kColumnCount; ++column) {
        content_width += table_->columnWidth(column);
    }
    table_->horizontalHeader()->setStretchLastSection(true);
    // The file and motor columns never crowd the result out of a narrow dialog.
    const int narrow = table_->fontMetrics().averageCharWidth() * 24;
    for (int column : {ImportRowsModel::kFile, ImportRowsModel::kMotor}) {
        table_->setColumnWidth(column, std::min(table_->columnWidth(column), narrow));
    }
    layout->addWidget(table_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("1"));
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // As wide as the rows need and as tall as they are, within a 640 x 480 screen.
    const int rows_height =
        table_->horizontalHeader()->sizeHint().height() +
        table_->verticalHeader()->defaultSectionSize() * static_cast<int>(rows_.size()) +
        2 * table_->frameWidth();
    const int extra_height = sizeHint().height() - table_->sizeHint().height();
    resize(std::clamp(content_width + 2 * layout->contentsMargins().left(), 360, kLargestWidth),
           std::clamp(rows_height + extra_height, kShortestHeight, kLargestHeight));
}

}  // namespace altiq
