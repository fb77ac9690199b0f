// A dispersion run on worker threads while the window stays responsive: the job flies a copy of
// the rocket (edits made meanwhile do not reach it) with the core's run over every core, so the
// result is the serial one for the seed. A timer on the window's thread reports the progress and
// the end; cancel() or the job's destruction stops the run after the flights under way.
#pragma once

#include <QObject>
#include <QTimer>
#include <memory>
#include <thread>

#include "shell/dispersion_run.h"

namespace altiq {

struct ProgramState;

class DispersionJob : public QObject {
    Q_OBJECT

  public:
    // `threads` 0: one per core.
    DispersionJob(const ProgramState& state, const DispersionQuery& query, int threads,
                  QObject* parent);
    ~DispersionJob() override;

    const DispersionQuery& query() const { return query_; }
    int flown() const { return progress_.flown.load(); }
    bool running() const { return thread_.joinable(); }
    void cancel();
    // The run once done() has been signalled.
    const DispersionRun& result() const { return result_; }

  signals:
    void progressed(int flown, int total);
    void done();

  private:
    void poll();
    void finish();

    std::unique_ptr<ProgramState> snapshot_;
    DispersionQuery query_;
    DispersionProgress progress_;
    DispersionRun result_;
    std::atomic<bool> finished_{false};
    std::thread thread_;
    QTimer poll_;
};

}  // namespace altiq
