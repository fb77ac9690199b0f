#include "dialogs/motor_chooser.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"

namespace altiq {

MotorTableModel::MotorTableModel(const std::vector<MotorRow>& rows, const UnitChoice& units,
                                 QObject* parent)
    : QAbstractTableModel(parent), rows_(rows) {
    for (int c = 0; c < kMotorColumnCount; ++c) titles_ << qtext(motor_column_title(c, units));
}

int MotorTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MotorTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kMotorColumnCount;
}

QVariant MotorTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const MotorRow& row = rows_[index.row()];
    switch (role) {
        case Qt::DisplayRole:
            return qtext(row.cells[index.column()]);
        case Qt::ToolTipRole:
            return index.column() == kMotorMaker ? qtext(row.maker_code) : QVariant();
        case Qt::TextAlignmentRole:
            return index.column() >= kMotorDiameter && index.column() != kMotorDelays
                       ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                       : QVariant();
        default:
            return {};
    }
}

QVariant MotorTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section >= 0 && section < titles_.size() ? QVariant(titles_[section]) : QVariant();
}

MotorFilterModel::MotorFilterModel(const std::vector<MotorRow>& rows, QObject* parent)
    : QSortFilterProxyModel(parent), rows_(rows) {}

void MotorFilterModel::setRowFilter(const MotorRowFilter& filter) {
    filter_ = filter;
    invalidateFilter();
}

bool MotorFilterModel::filterAcceptsRow(int source_row, const QModelIndex&) const {
    return source_row >= 0 && source_row < static_cast<int>(rows_.size()) &&
           motor_row_passes(rows_[source_row], filter_);
}

bool MotorFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    return motor_row_before(rows_[left.row()], rows_[right.row()], left.column());
}

MotorFilterBar::MotorFilterBar(const QString& id, const std::vector<MotorRow>& rows, bool compact,
                               QWidget* parent)
    : QWidget(parent) {
    filter_ = new QLineEdit(this);
    filter_->setObjectName(id + "-filter");
    filter_->setPlaceholderText(tr("Find maker or designation"));
    connect(filter_, &QLineEdit::textChanged, this, &MotorFilterBar::filterChanged);

    const auto chooser = [&](const char* suffix) {
        auto* box = new QComboBox(this);
        box->setObjectName(id + suffix);
        box->addItem(tr("any"), QVariant());
        connect(box, &QComboBox::currentIndexChanged, this, &MotorFilterBar::filterChanged);
        return box;
    };
    class_ = chooser("-class");
    diameter_ = chooser("-diameter");
    maker_ = chooser("-maker");
    setChoices(rows);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // A short table (a motor group of the clustered stage) puts the choosers under the filter
    // field, so that three groups fit side by side.
    int column = compact ? 0 : 1;
    const int chooser_row = compact ? 1 : 0;
    grid->addWidget(filter_, 0, 0, 1, compact ? 3 : 1);
    for (QComboBox* box : {class_, diameter_, maker_}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(compact ? 4 : (box == maker_ ? 8 : 5));
        grid->addWidget(box, chooser_row, column++);
    }
    if (!compact) grid->setColumnStretch(0, 1);
    setTabOrder(filter_, class_);
    setTabOrder(class_, diameter_);
    setTabOrder(diameter_, maker_);
}

void MotorFilterBar::setChoices(const std::vector<MotorRow>& rows) {
    const auto refill = [this](QComboBox* box, const auto& fill) {
        const QVariant chosen = box->currentData();
        const QSignalBlocker quiet(box);
        while (box->count() > 1) box->removeItem(1);
        fill(box);
        const int again = chosen.isValid() ? box->findData(chosen) : 0;
        box->setCurrentIndex(again >= 0 ? again : 0);
    };
    refill(class_, [&](QComboBox* box) {
        for (const std::string& c : motor_class_choices(rows)) box->addItem(qtext(c), qtext(c));
    });
    refill(diameter_, [&](QComboBox* box) {
        for (int d : motor_diameter_choices(rows)) box->addItem(tr("%1 mm").arg(d), d);
    });
    refill(maker_, [&](QComboBox* box) {
        for (const auto& [code, maker] : motor_maker_choices(rows)) {
            box->addItem(qtext(maker), qtext(code));
        }
    });
    emit filterChanged();
}

MotorRowFilter MotorFilterBar::rowFilter() const {
    const QVariant size = diameter_->currentData();
    return motor_row_filter(
        filter_->text().toStdString(), class_->currentData().toString().toStdString(),
        size.isValid() ? size.toInt() : 0, maker_->currentData().toString().toStdString());
}

QWidget* MotorFilterBar::lastInTabOrder() const {
    return maker_;
}

MotorChooser::MotorChooser(const char* id, const std::vector<MotorRow>& rows,
                           const UnitChoice& units, int motor, int visible_rows, QWidget* parent)
    : QWidget(parent), rows_(rows) {
    // A short table (a motor group of the clustered stage) takes the compact filter bar.
    filters_ = new MotorFilterBar(QString::fromLatin1(id), rows, visible_rows < 8, this);
    filter_ = filters_->filterField();
    filter_->installEventFilter(this);

    model_ = new MotorTableModel(rows, units, this);
    proxy_ = new MotorFilterModel(rows, this);
    proxy_->setSourceModel(model_);
    table_ = named(new QTableView(this), id);
    table_->setModel(proxy_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->setSortingEnabled(true);
    table_->sortByColumn(kMotorDesignation, Qt::AscendingOrder);
    table_->resizeColumnsToContents();
    table_->setMinimumHeight(table_->horizontalHeader()->sizeHint().height() +
                             visible_rows * table_->verticalHeader()->defaultSectionSize() + 4);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(filters_);
    box->addWidget(table_);
    setTabOrder(filters_->lastInTabOrder(), table_);

    connect(filters_, &MotorFilterBar::filterChanged, this, [this] { applyFilter(); });
    connect(filter_, &QLineEdit::returnPressed, this, [this] { chooseFirstInView(); });
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Filtering moves the view's current row off a hidden motor: not a choice.
                if (!current.isValid() || filtering_) return;
                const int chosen = proxy_->mapToSource(current).row();
                if (chosen == chosen_) return;
                chosen_ = chosen;
                emit motorChosen(chosen_);
            });
    chooseMotor(motor);
}

int MotorChooser::fullTableWidth() const {
    return table_->horizontalHeader()->length() + 2 * table_->frameWidth() +
           table_->verticalScrollBar()->sizeHint().width();
}

QWidget* MotorChooser::firstInTabOrder() const {
    return filter_;
}

QWidget* MotorChooser::lastInTabOrder() const {
    return table_;
}

void MotorChooser::chooseMotor(int motor) {
    if (motor < 0 || motor >= static_cast<int>(rows_.size())) return;
    chosen_ = motor;
    showChosen();
}

void MotorChooser::showChosen() {
    const QModelIndex shown = proxy_->mapFromSource(model_->index(chosen_, kMotorDesignation));
    if (!shown.isValid()) return;
    if (table_->currentIndex().row() != shown.row()) {
        table_->setCurrentIndex(shown);
    }
    table_->scrollTo(shown.siblingAtColumn(kMotorMaker));
}

void MotorChooser::applyFilter() {
    filtering_ = true;
    proxy_->setRowFilter(filters_->rowFilter());
    const QModelIndex shown = proxy_->mapFromSource(model_->index(chosen_, kMotorDesignation));
    if (!shown.isValid()) table_->selectionModel()->clear();
    filtering_ = false;
    showChosen();
}

void MotorChooser::chooseFirstInView() {
    const QModelIndex current = table_->currentIndex();
    if (current.isValid()) return;
    if (proxy_->rowCount() > 0) table_->setCurrentIndex(proxy_->index(0, kMotorDesignation));
}

bool MotorChooser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == filter_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        chooseFirstInView();
        table_->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace altiq
