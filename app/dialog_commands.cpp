// The modal dialogs of the Data and Options menus and the database browser, each opened over the
// main window by its command. A dialog applies what the user confirmed through its apply_x in
// shell/, which also runs the command's follow-up work; the data dialogs tell whether that
// happened, so that MainWindow::finishCommand runs the follow-up only after a cancelled one. The
// database browser applies its entry however it is closed.
#include "dialogs/calculations_dialog.h"
#include "dialogs/complex_stage_dialog.h"
#include "dialogs/components_dialog.h"
#include "dialogs/display_dialog.h"
#include "dialogs/environment_dialog.h"
#include "dialogs/korvalin_dialog.h"
#include "dialogs/recovery_dialog.h"
#include "dialogs/rocket_browser_dialog.h"
#include "dialogs/rocket_dialog.h"
#include "dialogs/stage_dialog.h"
#include "dialogs/tracking_dialog.h"
#include "dialogs/units_dialog.h"
#include "main_window.h"

namespace altiq {

bool MainWindow::execRocketDialog() {
    return RocketDialog(*state_, notifier_, this).exec() == QDialog::Accepted;
}

bool MainWindow::execStageDialog(int stage) {
    if (state_->document.rocket.stages[stage].complex == 1) {
        return ComplexStageDialog(*state_, notifier_, stage, motor_browser_, this).exec() ==
               QDialog::Accepted;
    }
    return StageDialog(*state_, notifier_, stage, motor_browser_, this).exec() == QDialog::Accepted;
}

bool MainWindow::execEnvironmentDialog() {
    return EnvironmentDialog(*state_, notifier_, this).exec() == QDialog::Accepted;
}

bool MainWindow::execComponentsDialog() {
    return ComponentsDialog(*state_, notifier_, 0, this).exec() == QDialog::Accepted;
}

bool MainWindow::execRecoveryDialog() {
    return RecoveryDialog(*state_, notifier_, this).exec() == QDialog::Accepted;
}

void MainWindow::execDatabaseBrowser() {
    RocketBrowserDialog(*state_, notifier_, this).exec();
}

void MainWindow::execUnitsDialog() {
    UnitsDialog(*state_, notifier_, this).exec();
}

void MainWindow::execDisplayDialog() {
    DisplayDialog(*state_, notifier_, this).exec();
}

void MainWindow::execCalculationsDialog() {
    CalculationsDialog(*state_, notifier_, this).exec();
}

void MainWindow::execKorvalinDialog() {
    KorvalinDialog(*state_, notifier_, nullptr, this).exec();
}

void MainWindow::execTrackingDialog() {
    TrackingDialog(*state_, notifier_, this).exec();
}

}  // namespace altiq
