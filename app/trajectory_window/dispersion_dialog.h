// "Run Dispersion": the number of flights, the seed and the standard deviations of the varied
// quantities, a progress bar while the run goes on and Cancel, which stops it. Non-modal, so the
// program stays usable during a run; the Trajectory window runs the flights and shows the result.
#pragma once

#include <QDialog>
#include <array>

#include "shell/dispersion_entry.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace altiq {

class Notifier;
class NumberEdit;

// The caption of the messages about a dispersion run, from the dialog and the Trajectory window.
inline constexpr const char* kDispersionCaption = "Dispersion";

class DispersionDialog : public QDialog {
    Q_OBJECT

  public:
    DispersionDialog(Notifier& notifier, QWidget* parent);

    // Fills the fields from a query and leaves the running state.
    void fill(const DispersionQuery& query);
    bool running() const { return running_; }

    void showProgress(int flown, int total);
    // The run ended (finished, refused or cancelled): the dialog closes.
    void runEnded();

    void reject() override;

  signals:
    // Run was pressed with values in their ranges.
    void runRequested(const altiq::DispersionQuery& query);
    void cancelRequested();

  private:
    void run();
    void setRunning(bool running);

    Notifier& notifier_;
    DispersionQuery query_;
    NumberEdit* flights_ = nullptr;
    NumberEdit* seed_ = nullptr;
    std::array<NumberEdit*, kDispersionSigmaRows.size()> sigmas_{};
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* run_ = nullptr;
    bool running_ = false;
};

}  // namespace altiq
