/*
 * Edits a dispersion query in a form and follows the run it starts, without flying anything
 * itself. The owner calls fill() first; pressing Run stores the fields in the kept query and emits
 * it, after which the owner feeds in progress and finally reports the end. The running flag ties
 * these together: it locks the inputs, lets progress through and decides whether closing the
 * dialog also asks for the run to be cancelled.
 */
#include "trajectory_window/dispersion_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/notifier.h"
#include "dialogs/dialog_parts.h"
#include "dialogs/number_edit.h"

namespace altiq {

DispersionDialog::DispersionDialog(Notifier& notifier, QWidget* parent)
    : QDialog(parent), notifier_(notifier) {
    setObjectName("dispersion_dialog");
    setWindowTitle(tr("Run Dispersion"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* counts = new QFormLayout;
    flights_ = new NumberEdit("flights", NumberEdit::Kind::whole, this);
    seed_ = new NumberEdit("seed", NumberEdit::Kind::whole, this);
    counts->addRow(tr("&Flights:"), flights_);
    counts->addRow(tr("S&eed:"), seed_);
    layout->addLayout(counts);
    auto* deviations = new QGroupBox(tr("Standard deviations"), this);
    auto* form = new QFormLayout(deviations);
    // Index i means the same quantity in the rows, in sigmas_ and in an entry's sigmas; fill() and
    // run() rely on this order.
    for (std::size_t i = 0; i < kDispersionSigmaRows.size(); ++i) {
        const DispersionSigmaRow& row = kDispersionSigmaRows[i];
        sigmas_[i] = new NumberEdit(row.id, NumberEdit::Kind::real, deviations);
        form->addRow(QString::fromUtf8(row.caption) + ":", sigmas_[i]);
    }
    layout->addWidget(deviations);
    progress_ = named(new QProgressBar(this), "progress");
    // A range of 0 to 0 would make the bar show a moving busy indicator, so an idle bar gets 0 to
    // 1 and stands empty.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    layout->addWidget(progress_);
    status_ = makeLabel("status", QString(), this);
    layout->addWidget(status_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    run_ = makeButton("run", tr("&Run"), this);
    run_->setDefault(true);
    connect(run_, &QPushButton::clicked, this, &DispersionDialog::run);
    buttons->addWidget(run_);
    QPushButton* cancel = makeButton("cancel", tr("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &DispersionDialog::reject);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

// The query is kept because run() stores the typed values into it. Any running state is left
// without emitting cancelRequested.
void DispersionDialog::fill(const DispersionQuery& query) {
    query_ = query;
    const DispersionEntry entry = open_dispersion(query);
    openNumber(flights_, entry.flights);
    openNumber(seed_, entry.seed);
    for (std::size_t i = 0; i < sigmas_.size(); ++i) openNumber(sigmas_[i], entry.sigmas[i]);
    progress_->setRange(0, 1);
    progress_->setValue(0);
    status_->clear();
    setRunning(false);
}

void DispersionDialog::run() {
    DispersionEntry entry;
    entry.flights = readNumber(flights_);
    entry.seed = readNumber(seed_);
    for (std::size_t i = 0; i < sigmas_.size(); ++i) entry.sigmas[i] = readNumber(sigmas_[i]);
    // A non-empty text is the reason for refusing the values; the dialog then stays open and
    // editable, and no run is requested.
    const std::string refusal = store_dispersion_entry(query_, entry);
    if (!refusal.empty()) {
        notifier_.warn(kDispersionCaption, refusal);
        return;
    }
    progress_->setRange(0, query_.flights);
    progress_->setValue(0);
    status_->setText(tr("Flying %1 flights\u2026").arg(query_.flights));
    // Set before the signal: a directly connected slot may report progress or the end at once, and
    // setting it afterwards would drop that progress or lock the fields again after the end.
    setRunning(true);
    emit runRequested(query_);
}

void DispersionDialog::showProgress(int flown, int total) {
    // Reports arriving after a cancel or the end are dropped.
    if (!running_) return;
    progress_->setRange(0, total);
    progress_->setValue(flown);
    status_->setText(tr("%1 of %2 flights flown").arg(flown).arg(total));
}

// Accepting bypasses reject(), so the end of a run is not signalled as a cancellation.
void DispersionDialog::runEnded() {
    setRunning(false);
    QDialog::accept();
}

// Cancel, Escape and closing the window all arrive here. The flag is cleared before the signal, so
// a slot that closes the dialog again cannot trigger a second cancelRequested.
void DispersionDialog::reject() {
    if (running_) {
        setRunning(false);
        emit cancelRequested();
    }
    QDialog::reject();
}

void DispersionDialog::setRunning(bool running) {
    running_ = running;
    flights_->setEnabled(!running);
    seed_->setEnabled(!running);
    for (NumberEdit* edit : sigmas_) edit->setEnabled(!running);
    run_->setEnabled(!running);
}

}  // namespace altiq
