#include "motor_guide/motor_guide_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>

#include "common/notifier.h"
#include "dialogs/dialog_parts.h"
#include "dialogs/motor_chooser.h"
#include "display/units.h"
#include "motor_guide/motor_guide_model.h"
#include "shell/motor_guide_entry.h"
#include "shell/program_state.h"

namespace altiq {

MotorGuideWindow::MotorGuideWindow(ProgramState& state, Notifier& notifier, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), notifier_(notifier) {
    setObjectName("motor_guide");
    setWindowTitle(tr("Motor Guide"));

    summary_ = new QLabel(this);
    summary_->setObjectName("guide-summary");
    summary_->setWordWrap(true);

    offer_ = new QFrame(this);
    offer_->setObjectName("guide-offer");
    static_cast<QFrame*>(offer_)->setFrameShape(QFrame::StyledPanel);
    offer_->setAutoFillBackground(true);
    QPalette offer_colours = offer_->palette();
    offer_colours.setColor(QPalette::Window, QColor(0xff, 0xf4, 0xc8));
    offer_->setPalette(offer_colours);
    offer_text_ = new QLabel(offer_);
    auto* run_again = new QPushButton(tr("Run again"), offer_);
    run_again->setObjectName("guide-run-again");
    auto* offer_row = new QHBoxLayout(offer_);
    offer_row->addWidget(offer_text_, 1);
    offer_row->addWidget(run_again);
    offer_->hide();

    candidates_ = new QComboBox(this);
    candidates_->setObjectName("guide-candidates");
    candidates_->addItem(tr("Stage 1's mount"));
    candidates_->addItem(tr("Every diameter"));
    filters_ = new MotorFilterBar("guide", motor_rows_, false, this);
    min_rod_speed_ = new QDoubleSpinBox(this);
    min_rod_speed_->setObjectName("guide-min-rod-speed");
    min_rod_speed_->setDecimals(1);
    min_rod_speed_->setRange(0, 10000);
    auto* min_rod_label = new QLabel(tr("Flag rod exits slower than"), this);
    min_rod_label->setBuddy(min_rod_speed_);

    model_ = new MotorGuideModel(motor_rows_, this);
    proxy_ = new MotorGuideFilterModel(*model_, motor_rows_, this);
    proxy_->setSourceModel(model_);
    table_ = new QTableView(this);
    table_->setObjectName("guide-table");
    table_->setModel(proxy_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setSortingEnabled(true);
    table_->sortByColumn(kGuideApogee, Qt::DescendingOrder);

    progress_ = new QProgressBar(this);
    progress_->setObjectName("guide-progress");
    progress_->setFormat(tr("%v of %m motors"));
    progress_->setTextVisible(true);
    cancel_ = new QPushButton(tr("Cancel"), this);
    cancel_->setObjectName("guide-cancel");
    use_ = new QPushButton(tr("&Use this motor"), this);
    use_->setObjectName("guide-use");
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName("guide-close");

    auto* options_row = new QHBoxLayout;
    options_row->addWidget(candidates_);
    options_row->addWidget(filters_, 1);
    options_row->addSpacing(12);
    options_row->addWidget(min_rod_label);
    options_row->addWidget(min_rod_speed_);
    auto* bottom_row = new QHBoxLayout;
    bottom_row->addWidget(progress_, 1);
    bottom_row->addWidget(cancel_);
    bottom_row->addSpacing(12);
    bottom_row->addWidget(use_);
    bottom_row->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(offer_);
    layout->addLayout(options_row);
    layout->addWidget(table_, 1);
    layout->addLayout(bottom_row);

    connect(&job_, &MotorGuideJob::rowsArrived, this, &MotorGuideWindow::rowsArrived);
    connect(&job_, &MotorGuideJob::finished, this, &MotorGuideWindow::runFinished);
    connect(run_again, &QPushButton::clicked, this, &MotorGuideWindow::runGuide);
    connect(cancel_, &QPushButton::clicked, &job_, &MotorGuideJob::cancel);
    connect(use_, &QPushButton::clicked, this, &MotorGuideWindow::useChosenMotor);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(table_, &QTableView::doubleClicked, this, &MotorGuideWindow::useChosenMotor);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &MotorGuideWindow::updateButtons);
    connect(filters_, &MotorFilterBar::filterChanged, this,
            [this] { proxy_->setRowFilter(filters_->rowFilter()); });
    connect(candidates_, &QComboBox::currentIndexChanged, this, &MotorGuideWindow::runGuide);
    connect(min_rod_speed_, &QDoubleSpinBox::valueChanged, this,
            [this] { model_->setMinRodSpeed(minRodSpeed()); });

    sizeColumns();
    resize(1240, 600);
    updateButtons();
}

MotorGuideWindow::~MotorGuideWindow() {
    // The workers read the job's snapshot only, but their rows are handed to this window.
    job_.wait();
    // The view and its models go before the motor rows they read.
    delete table_;
    delete proxy_;
    delete model_;
}

void MotorGuideWindow::open() {
    show();
    raise();
    activateWindow();
    if (!complete_ && !job_.isRunning()) runGuide();
}

void MotorGuideWindow::sizeColumns() {
    // From the headings and the widest text a cell can hold, not from the rows: measuring every
    // cell as the rows arrive would hold up the window's thread.
    const QFontMetrics cells = table_->fontMetrics();
    const QFontMetrics headings = table_->horizontalHeader()->fontMetrics();
    const int padding = 2 * cells.horizontalAdvance('0') + 8;
    for (int c = 0; c < kGuideColumnCount - 1; ++c) {
        const char* widest = c == kGuideMaker         ? "Public Missiles Ltd"
                             : c == kGuideDesignation ? "H128W-14A"
                             : c == kGuideClass       ? "1/2A"
                                                      : "0000.0";
        const QString heading = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        table_->setColumnWidth(c, std::max(cells.horizontalAdvance(QString::fromLatin1(widest)),
                                           headings.horizontalAdvance(heading)) +
                                      padding);
    }
}

double MotorGuideWindow::minRodSpeed() const {
    return velocity_factor_ > 0 ? min_rod_speed_->value() / velocity_factor_
                                : kGuideWindowMinRodSpeed;
}

void MotorGuideWindow::runGuide() {
    const double min_rod_speed =
        flown_ > 0 || complete_ || job_.isRunning() ? minRodSpeed() : kGuideWindowMinRodSpeed;
    MotorGuideQuery query = guide_window_query(min_rod_speed);
    if (candidates_->currentIndex() == 1) query.candidates = GuideCandidates::all;
    // The window's own thread keeps a core to itself while the workers fly.
    const int threads = threads_ > 0 ? threads_ : std::max(1, QThread::idealThreadCount() - 1);
    // The workers start first and fly while the table is made ready: their rows reach it only
    // when this function has returned to the event loop.
    const MotorGuidePlan& plan = job_.start(state_, query, threads);

    const UnitChoice& units = state_.document.settings.units;
    model_->restart(units, min_rod_speed);
    sizeColumns();
    motor_rows_ = motor_rows(state_.catalogues.motors, state_.catalogues.vendors, units);
    velocity_factor_ = to_display(Quantity::velocity, units, 1.0);
    {
        const QSignalBlocker quiet(min_rod_speed_);
        min_rod_speed_->setSuffix(qtext(unit_suffix(Quantity::velocity, units)));
        min_rod_speed_->setValue(min_rod_speed * velocity_factor_);
    }
    flown_ = 0;
    complete_ = false;
    offer_->hide();

    std::vector<MotorRow> candidates;
    for (int motor : plan.motors) candidates.push_back(motor_rows_[motor]);
    filters_->setChoices(candidates);
    const int count = static_cast<int>(plan.motors.size());
    setProgress(0, std::max(count, 1));
    if (!plan.refusal.empty()) {
        summary_->setText(qtext(plan.refusal));
    } else if (!plan.empty_reason.empty()) {
        summary_->setText(qtext(plan.empty_reason));
    } else {
        const Rocket& rocket = state_.document.rocket;
        const Motor& mount = state_.catalogues.motors.motors[rocket.stages[0].core_motor];
        const QString motors =
            query.candidates == GuideCandidates::all
                ? tr("every motor of the catalogue")
                : tr("every %1 mm motor of the catalogue").arg(mount.diameter_mm);
        summary_->setText(
            tr("%1 flown on %2 in stage 1: %3 motors").arg(qtext(rocket.name), motors).arg(count));
    }
    progress_->setFormat(count > 0 ? tr("%v of %m motors") : QString());
    updateButtons();
}

void MotorGuideWindow::rowsArrived(const std::vector<MotorGuideRow>& rows) {
    model_->append(rows);
    flown_ += static_cast<int>(rows.size());
    setProgress(flown_, progress_->maximum());
}

void MotorGuideWindow::setProgress(int value, int maximum) {
    // QProgressBar::setValue repaints at once, and a repaint at once paints every part of the
    // window waiting to be painted, the table with its new rows included: once per batch, that
    // held the window's thread for longer than a frame. With its updates held the bar is only
    // marked for the next paint, which draws the rows and the bar together.
    progress_->setUpdatesEnabled(false);
    progress_->setRange(0, maximum);
    progress_->setValue(value);
    progress_->setUpdatesEnabled(true);
}

void MotorGuideWindow::runFinished(bool cancelled) {
    complete_ = !cancelled;
    if (cancelled) {
        showOffer(tr("Cancelled after %1 of %2 motors.").arg(flown_).arg(progress_->maximum()));
    }
    updateButtons();
}

void MotorGuideWindow::noteDocumentChanged() {
    if (using_motor_) return;
    complete_ = false;
    showOffer(tr("The rocket or its options have changed since this run."));
}

void MotorGuideWindow::showOffer(const QString& text) {
    offer_text_->setText(text);
    offer_->show();
}

void MotorGuideWindow::useChosenMotor() {
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid()) return;
    const MotorGuideRow& row = model_->row(proxy_->mapToSource(current).row()).figures;
    // The guide's rows hold for any motor of the same mount: choosing one is no change to offer
    // a new run for.
    using_motor_ = true;
    const bool used = use_guide_motor(state_, row, notifier_);
    if (used) emit motorUsed();
    using_motor_ = false;
    if (!used) {
        notifier_.warn("Motor Guide",
                       "The motor " + row.manufacturer + " " + row.designation +
                           " is no longer in the motor catalogue. Run the guide again.");
    }
}

void MotorGuideWindow::updateButtons() {
    cancel_->setEnabled(job_.isRunning());
    use_->setEnabled(table_->currentIndex().isValid());
}

void MotorGuideWindow::closeEvent(QCloseEvent* event) {
    if (job_.isRunning()) {
        job_.wait();
        showOffer(tr("Cancelled after %1 of %2 motors.").arg(flown_).arg(progress_->maximum()));
        updateButtons();
    }
    QWidget::closeEvent(event);
}

}  // namespace altiq
