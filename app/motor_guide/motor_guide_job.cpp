#include "motor_guide/motor_guide_job.h"

#include <QMetaObject>
#include <QRunnable>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <iterator>
#include <mutex>

#include "guide/parallel_runs.h"
#include "shell/program_state.h"

namespace altiq {

// What the workers of one run share with the window's thread.
struct MotorGuideJob::Run {
    std::unique_ptr<ProgramState> snapshot;
    MotorGuideQuery query;
    std::vector<int> motors;
    std::atomic<int> next{0};
    std::atomic<bool> cancelled{false};
    std::atomic<int> workers_left{0};
    std::mutex mutex;
    std::vector<MotorGuideRow> arrived;  // under mutex: flown, not yet handed over
    bool delivery_posted = false;        // under mutex: a deliver() call is queued
    bool flushing = false;               // window's thread: every worker has stopped
    bool finished = false;               // window's thread: finished() was emitted
};

MotorGuideJob::MotorGuideJob(QObject* parent) : QObject(parent) {}

MotorGuideJob::~MotorGuideJob() {
    wait();
}

const MotorGuidePlan& MotorGuideJob::start(const ProgramState& state, const MotorGuideQuery& query,
                                           int threads) {
    wait();
    auto run = std::make_shared<Run>();
    run->snapshot = motor_guide_snapshot(state);
    run->query = query;
    plan_ = plan_motor_guide(*run->snapshot, query);
    run->motors = plan_.motors;
    run_ = run;
    since_batch_.invalidate();
    const int count = static_cast<int>(run->motors.size());
    if (count == 0) {
        run->workers_left = 1;
        post(run, &MotorGuideJob::workerStopped);
        return plan_;
    }

    const int workers = parallel_worker_count(threads, count);
    pool_.setMaxThreadCount(workers);
    run->workers_left = workers;
    for (int w = 0; w < workers; ++w) {
        pool_.start(QRunnable::create([this, run] {
            fly(run);
            this->post(run, &MotorGuideJob::workerStopped);
        }));
    }
    return plan_;
}

void MotorGuideJob::fly(const std::shared_ptr<Run>& run) {
    // On a worker thread. The flyer's copy of the state goes before the worker reports it stopped.
    MotorGuideFlyer flyer(*run->snapshot);
    while (!run->cancelled.load()) {
        const int item = run->next.fetch_add(1);
        if (item >= static_cast<int>(run->motors.size())) break;
        MotorGuideRow row = flyer.fly(run->motors[item], run->query);
        bool notify = false;
        {
            const std::lock_guard<std::mutex> lock(run->mutex);
            run->arrived.push_back(std::move(row));
            notify = !run->delivery_posted;
            run->delivery_posted = true;
        }
        if (notify) post(run, &MotorGuideJob::deliver);
    }
}

void MotorGuideJob::cancel() {
    if (run_) run_->cancelled = true;
}

void MotorGuideJob::wait() {
    cancel();
    pool_.waitForDone();
    // What the stopped workers posted belongs to a run no one waits for any more.
    run_.reset();
}

bool MotorGuideJob::isRunning() const {
    return run_ && !run_->finished;
}

bool MotorGuideJob::wasCancelled() const {
    return run_ && run_->cancelled.load();
}

void MotorGuideJob::post(const std::shared_ptr<Run>& run, void (MotorGuideJob::*call)(Run&)) {
    // Queued to this object's thread; dropped if the object is gone first.
    QMetaObject::invokeMethod(
        this,
        [this, weak = std::weak_ptr<Run>(run), call] {
            const std::shared_ptr<Run> current = weak.lock();
            if (current && current == run_) (this->*call)(*current);
        },
        Qt::QueuedConnection);
}

void MotorGuideJob::deliver(Run& run) {
    if (run.finished) return;
    // While the workers fly, one batch a frame; once they have all stopped, the rest at once.
    if (!run.flushing && since_batch_.isValid() && since_batch_.elapsed() < kBatchIntervalMs) {
        const auto wait = static_cast<int>(kBatchIntervalMs - since_batch_.elapsed());
        QTimer::singleShot(wait, this, [this, weak = std::weak_ptr<Run>(run_)] {
            const std::shared_ptr<Run> current = weak.lock();
            if (current && current == run_) deliver(*current);
        });
        return;
    }
    std::vector<MotorGuideRow> batch;
    bool more = false;
    {
        const std::lock_guard<std::mutex> lock(run.mutex);
        const auto take =
            static_cast<std::ptrdiff_t>(std::min<std::size_t>(run.arrived.size(), kRowsPerBatch));
        batch.assign(std::make_move_iterator(run.arrived.begin()),
                     std::make_move_iterator(run.arrived.begin() + take));
        run.arrived.erase(run.arrived.begin(), run.arrived.begin() + take);
        more = !run.arrived.empty();
        run.delivery_posted = more;
    }
    if (more) post(run_, &MotorGuideJob::deliver);
    if (!batch.empty()) {
        since_batch_.start();
        emit rowsArrived(batch);
    }
    // A receiver of the rows may have started another run.
    if (run.flushing && !more && &run == run_.get()) {
        run.finished = true;
        emit finished(run.cancelled.load());
    }
}

void MotorGuideJob::workerStopped(Run& run) {
    if (--run.workers_left > 0) return;
    // Every worker has posted its last rows before this call; hand them over and finish.
    run.flushing = true;
    deliver(run);
}

}  // namespace altiq
