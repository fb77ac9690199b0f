// The Motor Guide window (Data > Motor Guide…): the current rocket flown on every motor that fits
// stage 1's mount (or every motor, when chosen), with the current method, environment and options,
// one row per motor filling in as the flights finish on worker threads. Above the table the motor
// table's filter bar and the minimum rod-exit speed below which a row is flagged; below it the
// progress, Cancel and "Use this motor" (a double click does the same), which makes the chosen
// motor stage 1's motor as the Stage dialog would. When the document changes, a bar offers "Run
// again". The window is not modal; closing it cancels the run and waits for the flights in the air.
#pragma once

#include <QWidget>
#include <vector>

#include "motor_guide/motor_guide_job.h"
#include "shell/motor_rows.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace altiq {

class MotorFilterBar;
class MotorGuideFilterModel;
class MotorGuideModel;
class Notifier;
struct ProgramState;

class MotorGuideWindow : public QWidget {
    Q_OBJECT

  public:
    MotorGuideWindow(ProgramState& state, Notifier& notifier, QWidget* parent);
    ~MotorGuideWindow() override;

    // Shows the window; runs the guide when it has no complete run of the current document.
    void open();
    // Flies the guide again from the document as it is now.
    void runGuide();
    // The main window's document changed: offer "Run again".
    void noteDocumentChanged();

    // The number of worker threads of the next run; 0 (the default) one per core but one.
    void setWorkerThreads(int threads) { threads_ = threads; }
    MotorGuideJob& job() { return job_; }
    const MotorGuideModel& model() const { return *model_; }
    QTableView* table() const { return table_; }

  signals:
    // "Use this motor" changed stage 1's motor: the main window refreshes.
    void motorUsed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void rowsArrived(const std::vector<MotorGuideRow>& rows);
    void runFinished(bool cancelled);
    void useChosenMotor();
    void showOffer(const QString& text);
    double minRodSpeed() const;  // m/s
    void updateButtons();
    void sizeColumns();
    // The progress bar's count, painted with the window's next frame rather than at once.
    void setProgress(int value, int maximum);

    ProgramState& state_;
    Notifier& notifier_;
    MotorGuideJob job_;
    std::vector<MotorRow> motor_rows_;  // every motor of the catalogue, by motor table index
    MotorGuideModel* model_ = nullptr;
    MotorGuideFilterModel* proxy_ = nullptr;
    MotorFilterBar* filters_ = nullptr;
    QLabel* summary_ = nullptr;
    QWidget* offer_ = nullptr;
    QLabel* offer_text_ = nullptr;
    QComboBox* candidates_ = nullptr;
    QDoubleSpinBox* min_rod_speed_ = nullptr;
    QTableView* table_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* use_ = nullptr;
    double velocity_factor_ = 1;  // display velocity per m/s at the last run
    int threads_ = 0;
    int flown_ = 0;
    bool complete_ = false;  // the last run flew every candidate of the current document
    bool using_motor_ = false;
};

}  // namespace altiq
