/*
 * Flies a dispersion on a background thread against a private snapshot, while a timer on the
 * owner's thread polls the shared progress. The thread writes the result before it raises the
 * finished flag; the poll that sees the flag joins the thread and then signals done().
 */
#include "trajectory_window/dispersion_job.h"

#include "shell/program_state.h"

namespace altiq {

namespace {

constexpr int kPollMilliseconds = 40;

}  // namespace

DispersionJob::DispersionJob(const ProgramState& state, const DispersionQuery& query, int threads,
                             QObject* parent)
    : QObject(parent), snapshot_(std::make_unique<ProgramState>()), query_(query) {
    snapshot_->document = state.document;
    snapshot_->catalogues = state.catalogues;
    poll_.setInterval(kPollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, &DispersionJob::poll);
    thread_ = std::thread([this, threads] {
        result_ = run_dispersion(*snapshot_, query_, threads, &progress_);
        finished_.store(true);
    });
    poll_.start();
}

DispersionJob::~DispersionJob() {
    cancel();
    // The thread uses this object's members, and destroying a joinable std::thread would terminate
    // the program.
    if (thread_.joinable()) thread_.join();
}

void DispersionJob::cancel() {
    progress_.cancel.store(true);
}

void DispersionJob::poll() {
    emit progressed(flown(), query_.flights);
    if (finished_.load()) finish();
}

void DispersionJob::finish() {
    poll_.stop();
    if (thread_.joinable()) thread_.join();
    emit done();
}

}  // namespace altiq
