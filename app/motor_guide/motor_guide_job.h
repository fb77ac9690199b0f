// The motor guide flown on a thread pool of its own: a snapshot of the program state taken at the
// start, the candidates handed one at a time to the pool's workers (each with its own copy of the
// snapshot, through the core's MotorGuideFlyer, so the rows equal the serial run's), and the rows
// handed back to the window's thread in batches as they arrive. Cancel stops the workers from
// taking further motors; the flights already in the air end within one flight's time. The
// destructor cancels and waits, so a job can go away at any time.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QThreadPool>
#include <memory>
#include <vector>

#include "guide/motor_guide.h"
#include "shell/motor_guide_run.h"

namespace altiq {

struct ProgramState;

class MotorGuideJob : public QObject {
    Q_OBJECT

  public:
    // At most this many rows are handed over at once, so that inserting them into a sorted view
    // keeps each turn of the event loop short (a few microseconds a row); more wait for the next
    // turn. The shipped catalogue's rows come in a few batches, not in one a frame for each 64.
    static constexpr int kRowsPerBatch = 512;
    // Batches after the first follow at most once a frame, so that the window repaints once for
    // many rows rather than once for each.
    static constexpr int kBatchIntervalMs = 16;

    explicit MotorGuideJob(QObject* parent = nullptr);
    ~MotorGuideJob() override;

    // Cancels and waits for any run in progress, then flies `state` as it is now on `threads`
    // workers (0: one per core). The plan says what will be flown; when it holds no motor,
    // nothing runs and finished() follows.
    const MotorGuidePlan& start(const ProgramState& state, const MotorGuideQuery& query,
                                int threads = 0);
    void cancel();
    // Cancels and returns once every worker has stopped.
    void wait();
    bool isRunning() const;
    bool wasCancelled() const;
    const MotorGuidePlan& plan() const { return plan_; }

  signals:
    // Rows of finished flights, in the order they finished.
    void rowsArrived(const std::vector<MotorGuideRow>& rows);
    // Every worker has stopped and every row has been handed over.
    void finished(bool cancelled);

  private:
    struct Run;
    // Both run on the window's thread, posted by the workers of `run`; a run that is no longer
    // the current one (waited for, replaced) is ignored.
    // A worker's loop: motors taken one at a time until none is left or the run is cancelled.
    void fly(const std::shared_ptr<Run>& run);
    void post(const std::shared_ptr<Run>& run, void (MotorGuideJob::*call)(Run&));
    void deliver(Run& run);
    void workerStopped(Run& run);

    QThreadPool pool_;
    std::shared_ptr<Run> run_;
    MotorGuidePlan plan_;
    QElapsedTimer since_batch_;  // since the last batch was handed over; invalid before the first
};

}  // namespace altiq
