// The non-modal "Trajectory" window: the last flight's side view and top view (see
// TrajectoryPlot), its descent figures, and "Run dispersion…", which flies the rocket many times
// on worker threads and adds the landing points, their ellipses and figures. It opens from the
// Options menu and by itself after a flight with a recovery device; closing it during a run
// cancels the run.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "shell/trajectory_view.h"

class QLabel;
class QPushButton;

namespace altiq {

class DispersionDialog;
class DispersionJob;
class Notifier;
class TrajectoryPlot;
struct ProgramState;

class TrajectoryWindow : public QWidget {
    Q_OBJECT

  public:
    TrajectoryWindow(ProgramState& state, Notifier& notifier, QWidget* parent);
    ~TrajectoryWindow() override;

    TrajectoryPlot* sideView() const { return side_; }
    TrajectoryPlot* topView() const { return top_; }
    const TrajectoryPicture& picture() const { return picture_; }
    const std::optional<DispersionShown>& dispersion() const { return dispersion_; }
    // The dialog once "Run dispersion…" has been pressed.
    DispersionDialog* dispersionDialog() const { return dialog_; }
    bool dispersionRunning() const { return job_ != nullptr; }
    // Threads for the runs (0: one per core).
    void setDispersionThreads(int threads) { threads_ = threads; }

  public slots:
    void showWindow();
    // A flight ended: shown when it came down under a recovery device, else redrawn if open.
    void flightEnded();
    // The state changed (units, rocket): the picture is made again.
    void refreshPicture();
    void openDispersionDialog();

  signals:
    // A dispersion run ended with a result shown.
    void dispersionShown();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void startDispersion(const DispersionQuery& query);
    void cancelDispersion();
    void dispersionDone();

    ProgramState& state_;
    Notifier& notifier_;
    TrajectoryPicture picture_;
    std::optional<DispersionShown> dispersion_;
    DispersionQuery last_query_;
    TrajectoryPlot* side_ = nullptr;
    TrajectoryPlot* top_ = nullptr;
    QLabel* figures_ = nullptr;
    QPushButton* run_button_ = nullptr;
    DispersionDialog* dialog_ = nullptr;
    std::unique_ptr<DispersionJob> job_;
    int threads_ = 0;
};

}  // namespace altiq
