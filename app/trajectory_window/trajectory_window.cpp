#include "trajectory_window/trajectory_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/notifier.h"
#include "shell/program_state.h"
#include "trajectory_window/dispersion_dialog.h"
#include "trajectory_window/dispersion_job.h"
#include "trajectory_window/trajectory_plot.h"

namespace altiq {

namespace {

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;

QString swatch(const QColor& colour, const QString& glyph, const QString& text) {
    return QStringLiteral("<span style=\"color:%1\">%2</span>&nbsp;%3")
        .arg(colour.name(), glyph, text);
}

QString joinedLines(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& line : lines) out << QString::fromStdString(line);
    return out.join('\n');
}

bool cameDownUnderADevice(const ProgramState& state) {
    const FlightPath& path = state.flight.path;
    return path.phase == PathPhase::landed &&
           (has_device(path.conditions.first) || has_device(path.conditions.main));
}

}  // namespace

TrajectoryWindow::TrajectoryWindow(ProgramState& state, Notifier& notifier, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), notifier_(notifier) {
    setObjectName("trajectory_window");
    setWindowTitle(tr("Trajectory"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* views = new QHBoxLayout;
    side_ = new TrajectoryPlot(TrajectoryPlot::View::side, this);
    top_ = new TrajectoryPlot(TrajectoryPlot::View::top, this);
    views->addWidget(side_, 1);
    views->addWidget(top_, 1);
    layout->addLayout(views, 1);

    auto* row = new QHBoxLayout;
    const QString square = QStringLiteral("&#9632;");
    const QString dot = QStringLiteral("&#9679;");
    auto* legend = new QLabel(
        QStringList{
            swatch(TrajectoryPlot::ascentColour(), square, tr("ascent")),
            swatch(TrajectoryPlot::descentColour(), square, tr("descent")),
            swatch(TrajectoryPlot::deploymentColour(), dot, tr("deployment")),
            swatch(TrajectoryPlot::landingColour(), QStringLiteral("&#10005;"), tr("landing")),
            swatch(TrajectoryPlot::scatterColour(), dot, tr("dispersion"))}
            .join(QStringLiteral("&nbsp;&nbsp; ")),
        this);
    legend->setObjectName("legend");
    legend->setTextFormat(Qt::RichText);
    row->addWidget(legend, 1);
    run_button_ = new QPushButton(tr("Run &dispersion\u2026"), this);
    run_button_->setObjectName("run_dispersion");
    connect(run_button_, &QPushButton::clicked, this, &TrajectoryWindow::openDispersionDialog);
    row->addWidget(run_button_);
    layout->addLayout(row);

    figures_ = new QLabel(this);
    figures_->setObjectName("figures");
    figures_->setWordWrap(true);
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    figures_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(figures_);
    resize(kWindowWidth, kWindowHeight);
    side_->setPicture(&picture_);
    top_->setPicture(&picture_);
}

TrajectoryWindow::~TrajectoryWindow() = default;

void TrajectoryWindow::showWindow() {
    // A hidden window builds its picture as it is shown, in showEvent.
    if (isVisible()) refreshPicture();
    show();
    raise();
    activateWindow();
}

void TrajectoryWindow::flightEnded() {
    if (cameDownUnderADevice(state_)) {
        showWindow();
    } else if (isVisible()) {
        refreshPicture();
    }
}

void TrajectoryWindow::refreshPicture() {
    picture_ = trajectory_picture(state_, dispersion_ ? &*dispersion_ : nullptr);
    std::vector<std::string> lines = picture_.flight_lines;
    lines.insert(lines.end(), picture_.dispersion_lines.begin(), picture_.dispersion_lines.end());
    figures_->setText(joinedLines(lines));
    side_->update();
    top_->update();
}

void TrajectoryWindow::openDispersionDialog() {
    if (dialog_ == nullptr) {
        dialog_ = new DispersionDialog(notifier_, this);
        connect(dialog_, &DispersionDialog::runRequested, this, &TrajectoryWindow::startDispersion);
        connect(dialog_, &DispersionDialog::cancelRequested, this,
                &TrajectoryWindow::cancelDispersion);
    }
    if (!dialog_->running()) dialog_->fill(last_query_);
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void TrajectoryWindow::startDispersion(const DispersionQuery& query) {
    if (job_ != nullptr) return;
    last_query_ = query;
    job_ = std::make_unique<DispersionJob>(state_, query, threads_, nullptr);
    connect(job_.get(), &DispersionJob::progressed, dialog_, &DispersionDialog::showProgress);
    connect(job_.get(), &DispersionJob::done, this, &TrajectoryWindow::dispersionDone);
    run_button_->setEnabled(false);
}

void TrajectoryWindow::cancelDispersion() {
    // The job's end waits for the flights under way: a few milliseconds.
    job_.reset();
    run_button_->setEnabled(true);
}

void TrajectoryWindow::dispersionDone() {
    const DispersionQuery query = job_->query();
    const DispersionRun run = job_->result();
    // Not deleted from its own signal: later, once this call has returned.
    job_.release()->deleteLater();
    run_button_->setEnabled(true);
    if (dialog_ != nullptr) dialog_->runEnded();
    if (!run.refusal.empty()) {
        notifier_.warn(kDispersionCaption, run.refusal);
        return;
    }
    if (run.cancelled) return;
    dispersion_ = DispersionShown{query, run};
    refreshPicture();
    emit dispersionShown();
}

void TrajectoryWindow::closeEvent(QCloseEvent* event) {
    if (dialog_ != nullptr) dialog_->reject();  // cancels a run under way
    cancelDispersion();
    QWidget::closeEvent(event);
}

void TrajectoryWindow::showEvent(QShowEvent* event) {
    refreshPicture();
    QWidget::showEvent(event);
}

}  // namespace altiq
