// The modal dialogs of the Data and Options menus and the database browser, each opened over the
// main window by its command. The command itself does the follow-up work once the dialog closes
// (MainWindow::finishCommand), so a dialog only edits its pending copy and stores it on OK.
#include "main_window.h"

namespace altiq {

void MainWindow::execRocketDialog() {}

void MainWindow::execStageDialog(int) {}

void MainWindow::execEnvironmentDialog() {}

void MainWindow::execDatabaseBrowser() {}

void MainWindow::execUnitsDialog() {}

void MainWindow::execDisplayDialog() {}

void MainWindow::execCalculationsDialog() {}

void MainWindow::execKorvalinDialog() {}

void MainWindow::execTrackingDialog() {}

}  // namespace altiq
