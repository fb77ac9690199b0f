#include "main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "app_locale.h"
#include "command_line.h"
#include "common/notifier.h"
#include "dialogs/import_summary_dialog.h"
#include "flight_timer.h"
#include "help_window.h"
#include "info_dialogs.h"
#include "model/rocket_config.h"
#include "motor_browser_view.h"
#include "motor_guide/motor_guide_window.h"
#include "motors/motor_table.h"
#include "page_view.h"
#include "plot_window/flight_plots.h"
#include "print_job.h"
#include "shell/config_document.h"
#include "shell/program_paths.h"
#include "shell/settings_file.h"
#include "shell/startup.h"
#include "shell/window_commands.h"
#include "trajectory_window/trajectory_window.h"

// The help pages live in the static library; its resources need registering by hand.
static void registerHelpResources() {
    Q_INIT_RESOURCE(help);
}

namespace altiq {

namespace {

constexpr const char* kFileCaption = "Oops!";
constexpr const char* kAllFilesFilter = "All files (*.*)";
constexpr const char* kMotorFilesFilter = "Motor files (*.eng *.rse)";
constexpr int kWindowedWidth = 640;
constexpr int kWindowedHeight = 480;
constexpr const char* kQuestionCaption = "TovaXP";
constexpr const char* kConfigFilter = "config files (*.tvr)";
constexpr int kRecentItemWidth = 420;  // pixels of the menu a recent file's path may take

QString toQString(const std::string& text) {
    return QString::fromLocal8Bit(text);
}
std::string toPath(const QString& path) {
    return path.toLocal8Bit().toStdString();
}

// What a drop brings: local motor files to import, or one configuration to open.
struct DroppedFiles {
    QStringList motor_files;
    QString config_file;
    bool acceptable() const { return !motor_files.isEmpty() || !config_file.isEmpty(); }
};

DroppedFiles droppedFiles(const QMimeData* data) {
    DroppedFiles dropped;
    if (data == nullptr || !data->hasUrls()) return dropped;
    QStringList motors;
    QStringList configs;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) return dropped;
        const QString path = url.toLocalFile();
        if (isMotorFileName(path)) {
            motors << path;
        } else if (QFileInfo(path).suffix().compare("tvr", Qt::CaseInsensitive) == 0) {
            configs << path;
        } else {
            return dropped;
        }
    }
    // Motor files and a configuration together leave it unclear what the drop asks for.
    if (configs.isEmpty()) {
        dropped.motor_files = motors;
    } else if (configs.size() == 1 && motors.isEmpty()) {
        dropped.config_file = configs.front();
    }
    return dropped;
}

}  // namespace

MainWindow::MainWindow(const QString& command_line, QWidget* parent)
    : QMainWindow(parent), state_(std::make_unique<ProgramState>()), notifier_(this) {
    registerHelpResources();
    setObjectName("TovaXP");
    setWindowTitle(toQString(state_->session.window_title));
    setWindowIcon(QIcon::fromTheme("altiq"));
    page_view_ = new PageView(*state_, this);
    setCentralWidget(page_view_);
    setAcceptDrops(true);
    page_view_->installEventFilter(this);
    flight_timer_ = std::make_unique<FlightTimer>(*state_, notifier_, *this);
    buildMenus();
    auto* plots = new FlightPlots(*state_, notifier_, this);
    plots->setObjectName("flight_plots_owner");
    connect(flight_timer_.get(), &FlightTimer::flightEnded, plots, &FlightPlots::recordFlight);
    connect(actions_.at(kCmdFlightPlots), &QAction::triggered, plots, &FlightPlots::showWindow);
    connect(actions_.at(kCmdAltimeterLog), &QAction::triggered, plots,
            &FlightPlots::compareWithAltimeterLog);
    connect(plots, &FlightPlots::rocketChanged, this, [this] {
        emit documentChanged();
        refresh();
    });
    trajectory_window_ = new TrajectoryWindow(*state_, notifier_, this);
    connect(flight_timer_.get(), &FlightTimer::flightEnded, trajectory_window_,
            &TrajectoryWindow::flightEnded);
    connect(actions_.at(kCmdTrajectory), &QAction::triggered, trajectory_window_,
            &TrajectoryWindow::showWindow);
    startProgram(command_line);
    createMotorBrowserWindow();
}

MainWindow::~MainWindow() {
    shutdown();
}

void MainWindow::startProgram(const QString& command_line) {
    keepNumericLocaleC();
    ProgramState& s = *state_;
    s.session.paths = program_paths_from_environment(toPath(command_line));
    open_message_log(s.session.message_log, s.session.paths);
    std::string error;
    if (!record_program_location(s.session.paths, error)) s.session.message_log.write(error + "\n");
    log_create_main_window(s.session.message_log);

    const StartupReport report = start_program(s, window_startup(s.session.paths), notifier_);
    // Load and Save start beside the configuration the program was started with. A configuration
    // named on the command line wins over the last one of the settings.
    config_path_ = s.session.paths.startup_config_path;
    if (config_path_.empty()) {
        if (reopen_last_config(s, notifier_) == ReopenResult::reopened) {
            config_path_ = s.session.config_file;
        }
    } else if (report.config == ConfigLoadResult::loaded) {
        mark_config_saved(s, config_path_);
    }
    // The rocket as started is what later changes are measured against.
    if (s.session.config_file.empty()) mark_config_saved(s, "");

    actions_.at(kCmdIgnoreMissingMotor)->setChecked(s.document.settings.ignore_missing_motor != 0);
    updateStageMenuItems();
    updateRecentConfigItems();
    setWindowTitle(toQString(s.session.window_title));
}

QAction* MainWindow::addCommand(QMenu* menu, int command, const QString& text,
                                void (MainWindow::*slot)()) {
    QAction* action = menu != nullptr ? menu->addAction(text) : menuBar()->addAction(text);
    action->setObjectName(QString::number(command));
    if (slot != nullptr) connect(action, &QAction::triggered, this, slot);
    actions_[command] = action;
    return action;
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    // The menu bar stays in the window on every desktop, as the page's layout expects.
    bar->setNativeMenuBar(false);

    QMenu* file = bar->addMenu("&File");
    file->setObjectName("file_menu");
    addCommand(file, kCmdLoadConfig, "&Load Rocket Config...", &MainWindow::onLoadRocketConfig);
    addCommand(file, kCmdIgnoreMissingMotor, "&Ignore missing motor in config",
               &MainWindow::onIgnoreMissingMotor)
        ->setCheckable(true);
    addCommand(file, kCmdSaveConfig, "&Save Rocket Config...", &MainWindow::onSaveRocketConfig);
    addCommand(file, kCmdBrowseDatabase, "&Browse Rocket Database...",
               &MainWindow::onBrowseRocketDatabase);
    file->addSeparator();
    addCommand(file, kCmdMotorFile, "&Motor Data File...", &MainWindow::onMotorDataFile);
    addCommand(file, kCmdImportMotors, "Import Motor &Files\u2026",
               &MainWindow::onImportMotorFiles);
    addCommand(file, kCmdKorvalinMotorFiles, "&Korvalin motor files...", nullptr)
        ->setEnabled(false);
    file->addSeparator();
    addCommand(file, kCmdDragProfileFiles, "D&rag Profile files...", nullptr)->setEnabled(false);
    file->addSeparator();
    addCommand(file, kCmdOutput, "&Output...", &MainWindow::onOutputFile);
    addCommand(file, kCmdPrint, "&Print...", &MainWindow::onPrint);
    addCommand(file, kCmdPlotFile, "Plo&t file...", &MainWindow::onPlotFile);
    addCommand(file, kCmdAltimeterLog, "Compare with &Altimeter Log\u2026", nullptr);
    recent_separator_ = file->addSeparator();
    for (int i = 0; i < static_cast<int>(kRecentConfigLimit); ++i) {
        QAction* recent = addCommand(file, kCmdRecentConfig + i, {}, nullptr);
        connect(recent, &QAction::triggered, this, [this, i] { onRecentConfig(i); });
    }
    file->addSeparator();
    addCommand(file, kCmdExit, "E&xit", &MainWindow::onExit);

    QMenu* data_menu = bar->addMenu("&Data");
    data_menu->setObjectName("data_menu");
    addCommand(data_menu, kCmdRocket, "&Rocket...", &MainWindow::onRocketData);
    data_menu->addSeparator();
    addCommand(data_menu, kCmdStage1, "Stage &1...", &MainWindow::onStage1);
    addCommand(data_menu, kCmdStage2, "Stage &2...", &MainWindow::onStage2)->setEnabled(false);
    addCommand(data_menu, kCmdStage3, "Stage &3...", &MainWindow::onStage3)->setEnabled(false);
    addCommand(data_menu, kCmdMotorGuide, "Motor &Guide\u2026", &MainWindow::onMotorGuide);
    data_menu->addSeparator();
    addCommand(data_menu, kCmdEnvironment, "&Environment...", &MainWindow::onEnvironment);
    addCommand(data_menu, kCmdComponents, "&Components and Stability\u2026",
               &MainWindow::onComponents);
    addCommand(data_menu, kCmdRecovery, "Recovery and &Wind\u2026", &MainWindow::onRecovery);

    addCommand(nullptr, kCmdLaunch, "&Launch", &MainWindow::onLaunch);

    QMenu* options_menu = bar->addMenu("&Options");
    options_menu->setObjectName("options_menu");
    addCommand(options_menu, kCmdUnits, "&Units and Stuff...", &MainWindow::onUnits);
    addCommand(options_menu, kCmdDisplay, "Display...", &MainWindow::onDisplayOptions);
    addCommand(options_menu, kCmdCalculations, "&Calculations...", &MainWindow::onCalculations);
    addCommand(options_menu, kCmdKorvalinOptions, "&Korvalin...", &MainWindow::onKorvalinOptions);
    addCommand(options_menu, kCmdTracking, "&Tracking...", &MainWindow::onTracking);
    addCommand(options_menu, kCmdFlightPlots, "Flight &Plots...", nullptr);
    addCommand(options_menu, kCmdTrajectory, "T&rajectory...", nullptr);

    QMenu* help = bar->addMenu("&Help");
    help->setObjectName("help_menu");
    addCommand(help, kCmdHelpContents, "&Contents...", &MainWindow::onHelpContents);
    addCommand(help, kCmdHelpRunning, "&Running Altiq...", &MainWindow::onHelpRunning);
    help->addSeparator();
    addCommand(help, kCmdHelpUsing, "&Using Help...", &MainWindow::onHelpUsing);
    help->addSeparator();
    addCommand(help, kCmdSystemInfo, "System Info", &MainWindow::onSystemInfo);
    addCommand(help, kCmdAbout, "&About Altiq...", &MainWindow::onAbout);
}

void MainWindow::createMotorBrowserWindow() {
    // Owned by the main window, so it stays above it and closes with it; hidden until a stage
    // dialog shows it.
    motor_browser_ = new MotorBrowserView(*state_, this);
    motor_browser_->setObjectName("Motor");
    motor_browser_->setWindowTitle("Tova XP Motor Data Browser");
    motor_browser_->setAutoFillBackground(true);
    QPalette palette = motor_browser_->palette();
    palette.setColor(QPalette::Window, Qt::white);
    motor_browser_->setPalette(palette);
    placeMotorBrowserWindow();
    motor_browser_->hide();
}

void MainWindow::placeMotorBrowserWindow() {
    const QRect desktop = screen()->geometry();
    const int width = this->width() / 3;
    const int height = this->height() / 3;
    motor_browser_->setGeometry(desktop.left() + desktop.width() - width,
                                desktop.top() + desktop.height() - height, width, height);
}

void MainWindow::showAsConfigured() {
    const QRect desktop = screen()->geometry();
    if (state_->document.settings.full_screen == 0) {
        const int width = std::min(desktop.width(), kWindowedWidth);
        const int height = std::min(desktop.height(), kWindowedHeight);
        resize(width, height);
        move(desktop.left() + (desktop.width() - width) / 2,
             desktop.top() + (desktop.height() - height) / 2);
        show();
    } else {
        resize(desktop.size());
        showMaximized();
    }
    placeMotorBrowserWindow();
    log_start_message_loop(state_->session.message_log);
}

QAction* MainWindow::commandAction(int command) const {
    const auto found = actions_.find(command);
    return found != actions_.end() ? found->second : nullptr;
}

void MainWindow::refresh() {
    // Every command that may have replaced the rocket (a load, a kit, a tool) ends here.
    updateStageMenuItems();
    page_view_->repaintPage();
    if (trajectory_window_ != nullptr && trajectory_window_->isVisible()) {
        trajectory_window_->refreshPicture();
    }
}

void MainWindow::repaintRects(const std::vector<DeviceRect>& rects) {
    page_view_->repaintRects(rects);
}

void MainWindow::updateStageMenuItems() {
    const StageMenuItems items = stage_menu_items(state_->document.rocket);
    actions_.at(kCmdStage2)->setEnabled(items.stage2);
    actions_.at(kCmdStage3)->setEnabled(items.stage3);
}

void MainWindow::finishCommand(int command, bool applied) {
    // A cancelled data dialog changed nothing; the options dialogs may have.
    bool data_command = true;
    switch (command) {
        case kCmdStage1:
        case kCmdStage2:
        case kCmdStage3:
        case kCmdEnvironment:
        case kCmdRocket:
        case kCmdBrowseDatabase:
            if (!applied) {
                finish_data_command(*state_, static_cast<DataCommand>(command), notifier_);
            }
            break;
        // Their dialogs do their follow-up on OK; Cancel changes nothing, not even the flight.
        case kCmdComponents:
        case kCmdRecovery:
            break;
        default:
            data_command = false;
            break;
    }
    if (applied || !data_command) emit documentChanged();
    refresh();
}

void MainWindow::updateRecentConfigItems() {
    const std::vector<std::string>& recent = state_->document.settings.recent_configs;
    for (int i = 0; i < static_cast<int>(kRecentConfigLimit); ++i) {
        QAction* action = actions_.at(kCmdRecentConfig + i);
        const bool listed = static_cast<std::size_t>(i) < recent.size();
        action->setVisible(listed);
        if (!listed) continue;
        const QString path = toQString(recent[static_cast<std::size_t>(i)]);
        const QString shown =
            QFontMetrics(action->font()).elidedText(path, Qt::ElideMiddle, kRecentItemWidth);
        action->setText(QString("&%1 %2").arg(i + 1).arg(QString(shown).replace("&", "&&")));
        action->setStatusTip(path);
    }
    recent_separator_->setVisible(!recent.empty());
}

bool MainWindow::maybeSaveChanges() {
    ProgramState& s = *state_;
    if (!config_changed(s)) return true;
    const std::string question = "Save changes to " + config_display_name(s) + "?";
    switch (notifier_.askWithCancel(kQuestionCaption, question)) {
        case QtNotifier::Answer::yes:
            return s.session.config_file.empty() ? saveConfigAs()
                                                 : saveConfigTo(s.session.config_file);
        case QtNotifier::Answer::no:
            return true;
        case QtNotifier::Answer::cancel:
            break;
    }
    return false;
}

// ---- File menu

QString MainWindow::chooseFile(QFileDialog::AcceptMode mode, QFileDialog::FileMode file_mode,
                               const QString& filter, const QString& start,
                               const QString& default_suffix) {
    QFileDialog dialog(this, mode == QFileDialog::AcceptSave ? "Save As" : "Open");
    dialog.setAcceptMode(mode);
    dialog.setFileMode(file_mode);
    dialog.setDefaultSuffix(default_suffix);
    dialog.setNameFilters({filter, kAllFilesFilter});
    if (!start.isEmpty()) {
        const QFileInfo info(start);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

void MainWindow::onLoadRocketConfig() {
    if (!maybeSaveChanges()) return;
    loadRocketConfig(chooseFile(QFileDialog::AcceptOpen, QFileDialog::ExistingFile, kConfigFilter,
                                toQString(config_path_)));
}

void MainWindow::loadRocketConfig(const QString& path) {
    ProgramState& s = *state_;
    if (path.isEmpty()) {
        // The follow-up of a load runs after a cancelled dialog too.
        finish_config_load(s, notifier_);
    } else {
        config_path_ = toPath(path);
        open_config_file(s, config_path_, notifier_);
    }
    updateRecentConfigItems();
    if (!path.isEmpty()) emit documentChanged();
    refresh();
}

void MainWindow::onRecentConfig(int index) {
    std::vector<std::string>& recent = state_->document.settings.recent_configs;
    if (index < 0 || static_cast<std::size_t>(index) >= recent.size()) return;
    const std::string path = recent[static_cast<std::size_t>(index)];
    if (!QFileInfo(toQString(path)).isFile()) {
        forget_recent_config(recent, path);
        updateRecentConfigItems();
        notifier_.warn(kFileCaption, "Config file <" + path + "> not found... taken off the list");
        return;
    }
    if (!maybeSaveChanges()) return;
    loadRocketConfig(toQString(path));
}

void MainWindow::onIgnoreMissingMotor() {
    int& ignore = state_->document.settings.ignore_missing_motor;
    ignore = ignore != 0 ? 0 : 1;
    actions_.at(kCmdIgnoreMissingMotor)->setChecked(ignore != 0);
}

void MainWindow::onSaveRocketConfig() {
    saveConfigAs();
    refresh();
}

bool MainWindow::saveConfigAs() {
    const QString chosen = chooseFile(QFileDialog::AcceptSave, QFileDialog::AnyFile, kConfigFilter,
                                      toQString(config_path_), "tvr");
    if (chosen.isEmpty()) return false;
    return saveConfigTo(with_config_extension(toPath(chosen)));
}

bool MainWindow::saveConfigTo(const std::string& path) {
    config_path_ = path;
    const bool saved = save_config_file(*state_, path, notifier_);
    updateRecentConfigItems();
    return saved;
}

void MainWindow::onBrowseRocketDatabase() {
    // "Load Data" there replaces the rocket.
    if (!maybeSaveChanges()) return;
    // The browser applies its entry with the follow-up work however it is closed.
    execDatabaseBrowser();
    finishCommand(kCmdBrowseDatabase, true);
}

void MainWindow::onMotorDataFile() {
    const QString chosen =
        chooseFile(QFileDialog::AcceptOpen, QFileDialog::ExistingFile, "Motor files (*.eng *.rse)",
                   toQString(state_->document.settings.motor_file));
    if (chosen.isEmpty()) return;
    change_motor_file(*state_, toPath(chosen), notifier_);
    setWindowTitle(toQString(state_->session.window_title));
    emit documentChanged();
    refresh();
}

QStringList MainWindow::chooseFiles(const QString& filter, const QString& directory) {
    QFileDialog dialog(this, "Open");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters({filter, kAllFilesFilter});
    if (!directory.isEmpty()) dialog.setDirectory(directory);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

void MainWindow::onImportMotorFiles() {
    // Downloads are where new motor files usually are.
    QString start = import_directory_;
    if (start.isEmpty()) start = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    const QStringList chosen = chooseFiles(kMotorFilesFilter, start);
    if (chosen.isEmpty()) return;
    import_directory_ = QFileInfo(chosen.front()).absolutePath();
    importMotorFiles(chosen);
}

void MainWindow::importMotorFiles(const QStringList& files) {
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(files.size()));
    for (const QString& file : files) paths.push_back(toPath(file));
    const UserMotorImport result = import_motor_files_command(*state_, paths, notifier_);
    setWindowTitle(toQString(state_->session.window_title));
    emit documentChanged();
    refresh();
    if (import_summary_ != nullptr) import_summary_->close();
    auto* summary = new ImportSummaryDialog(result, state_->session.paths.user_motor_path, this);
    summary->setAttribute(Qt::WA_DeleteOnClose);
    import_summary_ = summary;
    summary->show();
}

void MainWindow::chooseResultFile(std::string& path, const QString& filter) {
    // The dialog asks before an existing file is taken; it is replaced at the end of the next
    // flight.
    const QString chosen = QFileDialog::getSaveFileName(this, "Save As", toQString(path),
                                                        filter + ";;" + kAllFilesFilter);
    if (chosen.isEmpty()) return;
    path = toPath(chosen);
}

void MainWindow::onOutputFile() {
    chooseResultFile(state_->session.paths.output_path, "output files (*.out)");
}

void MainWindow::onPlotFile() {
    chooseResultFile(state_->session.paths.plot_path, "plot files (*.plt)");
}

void MainWindow::onPrint() {
    const QString job = printWithDialog(this, *state_, printer_setup_);
    if (!job.isEmpty()) emit printJobRendered(job);
    refresh();
}

void MainWindow::onExit() {
    if (notifier_.ask(kQuestionCaption, "Exit, Are You Sure?")) close();
}

// ---- Data menu

void MainWindow::onRocketData() {
    finishCommand(kCmdRocket, execRocketDialog());
}

void MainWindow::openStageDialog(int stage) {
    finishCommand(kCmdStage1 + stage, execStageDialog(stage));
}

void MainWindow::onStage1() {
    openStageDialog(0);
}
void MainWindow::onStage2() {
    openStageDialog(1);
}
void MainWindow::onStage3() {
    openStageDialog(2);
}

void MainWindow::onEnvironment() {
    finishCommand(kCmdEnvironment, execEnvironmentDialog());
}

// The parts change no vertical flight: OK stores them and the window shows the new margin.
void MainWindow::onComponents() {
    finishCommand(kCmdComponents, execComponentsDialog());
}

void MainWindow::onMotorGuide() {
    if (motor_guide_ == nullptr) {
        motor_guide_ = new MotorGuideWindow(*state_, notifier_, this);
        connect(this, &MainWindow::documentChanged, motor_guide_,
                &MotorGuideWindow::noteDocumentChanged);
        connect(motor_guide_, &MotorGuideWindow::motorUsed, this,
                [this] { finishCommand(kCmdStage1, true); });
    }
    motor_guide_->open();
}

// OK stores the rod, wind and recovery and ends the flight shown; Cancel changes nothing.
void MainWindow::onRecovery() {
    finishCommand(kCmdRecovery, execRecoveryDialog());
}

void MainWindow::onLaunch() {
    flight_timer_->launch();
}

// ---- Options menu

void MainWindow::onUnits() {
    execUnitsDialog();
    finishCommand(kCmdUnits);
}

void MainWindow::onDisplayOptions() {
    execDisplayDialog();
    finishCommand(kCmdDisplay);
}

void MainWindow::onCalculations() {
    execCalculationsDialog();
    finishCommand(kCmdCalculations);
}

void MainWindow::onKorvalinOptions() {
    execKorvalinDialog();
    finishCommand(kCmdKorvalinOptions);
}

void MainWindow::onTracking() {
    execTrackingDialog();
    finishCommand(kCmdTracking);
}

// ---- Help menu

void MainWindow::showHelp(const QString& page) {
    if (help_window_ == nullptr) help_window_ = new HelpWindow(this);
    help_window_->showPage(page);
}

void MainWindow::onHelpContents() {
    showHelp("index.html");
}
void MainWindow::onHelpRunning() {
    showHelp("running.html");
}
void MainWindow::onHelpUsing() {
    showHelp("using_help.html");
}

void MainWindow::onSystemInfo() {
    SystemMeasures measures;
    const QRect desktop = screen()->geometry();
    measures.screen_width = desktop.width();
    measures.screen_height = desktop.height();
    const QRect frame = frameGeometry();
    measures.window = {frame.left(), frame.top(), frame.left() + frame.width(),
                       frame.top() + frame.height()};
    const QRect client = page_view_->clientRect();
    measures.client_width = client.width();
    measures.client_height = client.height();
    measure_system_versions(measures);
    SystemInfoDialog dialog(system_info_text(appVersionLine().toStdString(), measures), this);
    dialog.exec();
}

void MainWindow::onAbout() {
    AboutDialog dialog(this);
    dialog.exec();
}

// ---- Mouse and closing

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_view_ && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            flight_timer_->selectAt(mouse->position().toPoint().x());
            return true;
        }
        if (mouse->button() == Qt::RightButton) {
            flight_timer_->stepBatch();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (droppedFiles(event->mimeData()).acceptable()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const DroppedFiles dropped = droppedFiles(event->mimeData());
    if (!dropped.acceptable()) return;
    event->acceptProposedAction();
    // The drag's source waits for the drop to end: the import and its messages come after it.
    QTimer::singleShot(0, this, [this, dropped] {
        if (!dropped.motor_files.isEmpty()) {
            importMotorFiles(dropped.motor_files);
        } else if (maybeSaveChanges()) {
            loadRocketConfig(dropped.config_file);
        }
    });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing from the frame asks only about unsaved changes; Exit has asked whether to leave.
    if (!shut_down_ && !maybeSaveChanges()) {
        event->ignore();
        return;
    }
    shutdown();
    event->accept();
}

void MainWindow::shutdown() {
    if (shut_down_) return;
    shut_down_ = true;
    flight_timer_->stop();
    // The guide's flights end before the state they were copied from goes.
    if (motor_guide_ != nullptr) motor_guide_->job().wait();
    ProgramState& s = *state_;
    std::string error;
    if (!write_settings_file(s.session.paths.settings_path, s.document.settings,
                             s.document.environment, error)) {
        s.session.message_log.write("settings not written: " + error + "\n");
    }
    log_main_program_end(s.session.message_log);
    s.session.message_log.close();
}

}  // namespace altiq
