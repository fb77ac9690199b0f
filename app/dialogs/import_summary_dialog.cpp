#include "dialogs/import_summary_dialog.h"

#include <QColor>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "dialogs/dialog_parts.h"

namespace altiq {

namespace {

constexpr int kLargestWidth = 620;  // fits a 640 x 480 screen with the window's frame
constexpr int kLargestHeight = 440;
constexpr int kShortestHeight = 200;

}  // namespace

ImportRowsModel::ImportRowsModel(std::vector<ImportRow> rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::move(rows)) {}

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
    : QDialog(parent) {
    setObjectName(QStringLiteral("ImportSummary"));
    setWindowTitle(tr("Import Motor Files"));
    auto* layout = new QVBoxLayout(this);

    auto* closing =
        makeLabel("import-closing", qtext(import_closing_line(result, user_motor_path)), this);
    closing->setWordWrap(true);
    closing->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(closing);

    table_ = named(new QTableView(this), "import-rows");
    auto* model = new ImportRowsModel(result.import.rows, this);
    table_->setModel(model);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->setTextElideMode(Qt::ElideMiddle);
    table_->verticalHeader()->hide();
    // A long result wraps in its row rather than hiding behind a horizontal scroll bar.
    table_->setWordWrap(true);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->resizeColumnsToContents();
    const QFontMetrics metrics = table_->fontMetrics();
    const int widest_file = metrics.averageCharWidth() * 36;
    table_->setColumnWidth(ImportRowsModel::kFile,
                           std::min(table_->columnWidth(ImportRowsModel::kFile), widest_file));
    const int result_width = table_->columnWidth(ImportRowsModel::kResult);
    // The result takes the room the other columns leave, no more, so that it wraps.
    table_->horizontalHeader()->setSectionResizeMode(ImportRowsModel::kResult,
                                                     QHeaderView::Stretch);
    layout->addWidget(table_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("1"));
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // As wide as the rows need within a 640 x 480 screen, and as tall as the rows are once their
    // results wrap at that width (the table scrolls beyond).
    const int margins = layout->contentsMargins().left() + layout->contentsMargins().right();
    const int fixed_columns =
        table_->columnWidth(ImportRowsModel::kFile) + table_->columnWidth(ImportRowsModel::kMotor) +
        2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
    const int width = std::clamp(fixed_columns + result_width + margins, 360, kLargestWidth);
    const int result_room = std::max(1, width - margins - fixed_columns);
    const int line = metrics.height() + 6;
    int rows_height = table_->horizontalHeader()->sizeHint().height() + 2 * table_->frameWidth();
    for (const ImportRow& row : model->rows()) {
        const int advance = metrics.horizontalAdvance(qtext(import_row_result_text(row)));
        rows_height += line * (1 + advance / result_room);
        if (rows_height > kLargestHeight) break;
    }
    const int extra_height = sizeHint().height() - table_->sizeHint().height();
    resize(width, std::clamp(rows_height + extra_height, kShortestHeight, kLargestHeight));
}

}  // namespace altiq
