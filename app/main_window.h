// The main window: owns the program state for the whole run, builds it through the core's
// start-up operation, carries the menu bar with one slot per command, drives the animated flight
// from its timer and writes the settings back when it closes.
#pragma once

#include <QFileDialog>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "display/surface.h"
#include "qt_notifier.h"
#include "shell/program_state.h"

class QAction;
class QDialog;
class QDragEnterEvent;
class QDropEvent;
class QMenu;
class QPrinter;

namespace altiq {

class FlightTimer;
class HelpWindow;
class MotorGuideWindow;
class PageView;
class TrajectoryWindow;

// Menu command numbers; each menu item's objectName is its number, so tests find it.
enum Command : int {
    kCmdOutput = 101,
    kCmdPrint = 102,
    kCmdExit = 103,
    kCmdStage1 = 104,
    kCmdStage2 = 105,
    kCmdStage3 = 106,
    kCmdEnvironment = 107,
    kCmdLaunch = 108,
    kCmdMotorFile = 109,
    kCmdLoadConfig = 110,
    kCmdSaveConfig = 111,
    kCmdAbout = 112,
    kCmdRocket = 113,
    kCmdBrowseDatabase = 114,
    kCmdKorvalinMotorFiles = 115,
    kCmdPlotFile = 116,
    kCmdHelpContents = 117,
    kCmdHelpUsing = 118,
    kCmdUnits = 119,
    kCmdHelpRunning = 120,
    kCmdDragProfileFiles = 121,
    kCmdDisplay = 122,
    kCmdCalculations = 123,
    kCmdKorvalinOptions = 124,
    kCmdIgnoreMissingMotor = 125,
    kCmdSystemInfo = 126,
    kCmdTracking = 127,
    kCmdFlightPlots = 128,
    kCmdAltimeterLog = 129,
    kCmdComponents = 130,
    kCmdTrajectory = 131,
    kCmdImportMotors = 132,
    kCmdMotorGuide = 133,
    kCmdRecovery = 134,
    // The recent configurations of the File menu, most recent first: kCmdRecentConfig + 0 to 4.
    kCmdRecentConfig = 141,
};

class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // `command_line` names the configuration to open at start; it may name nothing. Paths come
    // from the environment (ALTIQ_PATH, ALTIQ_INI, XDG_CONFIG_HOME) and /proc/self/exe.
    explicit MainWindow(const QString& command_line = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    ProgramState& state() { return *state_; }
    Notifier& notifier() { return notifier_; }
    PageView* pageView() const { return page_view_; }
    // The motor data browser: created hidden with the main window, shown by the stage dialogs.
    QWidget* motorBrowserWindow() const { return motor_browser_; }
    // The menu item of a command number, or nullptr.
    QAction* commandAction(int command) const;
    FlightTimer& flightTimer() { return *flight_timer_; }
    // The "Trajectory" window, made hidden with the main window.
    TrajectoryWindow* trajectoryWindow() const { return trajectory_window_; }
    // The Motor Guide window, once Data > Motor Guide… has opened it; else nullptr.
    MotorGuideWindow* motorGuideWindow() const { return motor_guide_; }

    // Shows the window as the settings ask (maximised, or 640 x 480 centred on the screen).
    void showAsConfigured();

    // The follow-up work once a command's dialog has closed: for the stage dialogs, Environment,
    // Rocket and the database browser the second method's stage preparation, the consistency
    // pass and no stale flight result, unless the dialog's apply_x has already run them
    // (`applied`); the Stage 2/3 items after Rocket; for every command a refresh of the whole
    // window.
    void finishCommand(int command, bool applied = false);
    // Repaints the whole window, erasing.
    void refresh();
    // Repaints only these device rectangles of the page, without erasing.
    void repaintRects(const std::vector<DeviceRect>& rects);
    // "Stage &2..." enabled for two or more stages, "Stage &3..." for three.
    void updateStageMenuItems();
    // Imports motor files (.eng or .rse) into the user's catalogue, makes the program's table the
    // shipped catalogue followed by the user's, and shows the summary (not modally).
    void importMotorFiles(const QStringList& files);
    // The summary of the last import while it is open, else nullptr.
    QDialog* importSummary() const { return import_summary_; }
    // The File menu's recent configurations ("&1 <file>" to "&5 <file>") from the settings.
    void updateRecentConfigItems();
    // Before a command that replaces the rocket, or exit: with unsaved changes asks "Save changes
    // to <name>?"; Yes saves (through Save As without a name yet). False when the user cancelled,
    // or the save did not happen: the command must not go on.
    bool maybeSaveChanges();
    // Adjusts the printer just before the print dialog opens; tests print into a PDF file.
    void setPrinterSetup(std::function<void(QPrinter&)> setup) {
        printer_setup_ = std::move(setup);
    }

  signals:
    // A command may have changed the rocket, the launch site or the options.
    void documentChanged();
    // A print job was rendered under this name ("Altiq1", "Altiq2", ...).
    void printJobRendered(const QString& name);

  public slots:
    void onLoadRocketConfig();
    void onIgnoreMissingMotor();
    void onSaveRocketConfig();
    // Opens recent configuration `index` (0 is the most recent); a file no longer there is
    // taken off the list with a message.
    void onRecentConfig(int index);
    void onBrowseRocketDatabase();
    void onMotorDataFile();
    void onImportMotorFiles();
    void onOutputFile();
    void onPrint();
    void onPlotFile();
    void onExit();
    void onRocketData();
    void onStage1();
    void onStage2();
    void onStage3();
    void onEnvironment();
    void onComponents();
    void onMotorGuide();
    void onRecovery();
    void onLaunch();
    void onUnits();
    void onDisplayOptions();
    void onCalculations();
    void onKorvalinOptions();
    void onTracking();
    void onHelpContents();
    void onHelpRunning();
    void onHelpUsing();
    void onSystemInfo();
    void onAbout();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Local motor files (.eng, .rse) dropped on the window are imported; one configuration (.tvr)
    // is opened as Load Rocket Config opens it. Anything else is not accepted.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void startProgram(const QString& command_line);
    void buildMenus();
    QAction* addCommand(QMenu* menu, int command, const QString& text, void (MainWindow::*slot)());
    void createMotorBrowserWindow();
    // One third of the main window's size, in the screen's bottom right corner.
    void placeMotorBrowserWindow();
    // A file dialog with the filter pair and "All files (*.*)"; empty when cancelled.
    // A save dialog adds `default_suffix` to a name typed without one.
    QString chooseFile(QFileDialog::AcceptMode mode, QFileDialog::FileMode file_mode,
                       const QString& filter, const QString& start,
                       const QString& default_suffix = {});
    // The names chosen in a multi-file open dialog; empty when cancelled.
    QStringList chooseFiles(const QString& filter, const QString& directory);
    // Loads the configuration at `path` with its messages and the follow-up work (the caller has
    // asked about unsaved changes); an empty path (a cancelled dialog) runs only the follow-up.
    void loadRocketConfig(const QString& path);
    void openStageDialog(int stage);
    // Chooses the output or plot file name with a save dialog, which asks before an existing file
    // is overwritten.
    void chooseResultFile(std::string& path, const QString& filter);
    // Save As: the name chosen (".tvr" added without an extension), then saved; false when
    // cancelled or the save failed.
    bool saveConfigAs();
    bool saveConfigTo(const std::string& path);
    void showHelp(const QString& page);
    void shutdown();

    // The data-entry dialogs of the Data and Options menus; each opens its dialog modally over
    // this window (dialog_commands.cpp). The data dialogs return true when OK applied the entry.
    bool execRocketDialog();
    bool execStageDialog(int stage);
    bool execEnvironmentDialog();
    bool execComponentsDialog();
    bool execRecoveryDialog();
    void execDatabaseBrowser();
    void execUnitsDialog();
    void execDisplayDialog();
    void execCalculationsDialog();
    void execKorvalinDialog();
    void execTrackingDialog();

    std::unique_ptr<ProgramState> state_;
    QtNotifier notifier_;
    PageView* page_view_ = nullptr;
    QWidget* motor_browser_ = nullptr;
    HelpWindow* help_window_ = nullptr;
    TrajectoryWindow* trajectory_window_ = nullptr;
    MotorGuideWindow* motor_guide_ = nullptr;
    std::unique_ptr<FlightTimer> flight_timer_;
    std::map<int, QAction*> actions_;
    std::string config_path_;   // where Load and Save start: the configuration last chosen
    QString import_directory_;  // where the last imported motor files were
    QPointer<QDialog> import_summary_;
    QAction* recent_separator_ = nullptr;
    bool shut_down_ = false;
    std::function<void(QPrinter&)> printer_setup_;
};

}  // namespace altiq
