// The main window as a user meets it: start-up, the menu bar, the File menu's commands with their
// dialogs and messages, the information dialogs, help, and closing.
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QtTest>

#include "help_window.h"
#include "page_view.h"
#include "window_test_support.h"

using altiq::MainWindow;
using altiq::testing::command;
using altiq::testing::kFixtures;
using altiq::testing::ModalRobot;
using altiq::testing::showExposed;
using altiq::testing::StartedWindow;
using altiq::testing::Workspace;

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void menuBarMatchesTheCommandTable();
    void freshStartFindsTheShippedCatalogueAndShowsTheDefaultRocket();
    void missingMotorFileInTheSettingsStartsWithTheBuiltInMotor();
    void damagedStartupConfigurationsStartWithTheDefaultRocket();
    void loadingAConfigurationSetsTheStageItems();
    void loadErrorsShowTheirMessages();
    void motorFileCommandKeepsTheTableUsable();
    void resultFilesAreChosenWithASaveDialogThatAsksBeforeReplacing();
    void ignoreMissingMotorTogglesItsCheckMark();
    void rocketDialogFillsTheNewUpperStage();
    void aStageAddedByTheRocketDialogTakesTheMotorBelow();
    void exitAsksAndFrameCloseDoesNot();
    void systemInfoShowsTheMeasuredWindow();
    void recoveryAndWindFromTheDataMenuStoresTheWindAndEndsTheFlight();
    void aboutAndHelpOpen();
    void motorBrowserWaitsHiddenUntilShown();
};

namespace {

// One row of the menu bar as the user sees it: "-" for a separator; a leading "~" marks a grayed
// item, a trailing " [x]" a checked one; hidden items are left out.
QStringList describeMenu(const QMenu* menu) {
    QStringList rows;
    for (const QAction* action : menu->actions()) {
        if (!action->isVisible()) continue;
        if (action->isSeparator()) {
            rows << "-";
            continue;
        }
        QString row = action->text();
        if (!action->isEnabled()) row.prepend("~");
        if (action->isCheckable() && action->isChecked()) row += " [x]";
        rows << row;
    }
    return rows;
}

}  // namespace

void MainWindowTest::menuBarMatchesTheCommandTable() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    QStringList bar;
    for (const QAction* action : window.menuBar()->actions()) bar << action->text();
    QCOMPARE(bar, QStringList({"&File", "&Data", "&Launch", "&Options", "&Help"}));

    const QList<QAction*> top = window.menuBar()->actions();
    QCOMPARE(
        describeMenu(top[0]->menu()),
        QStringList(
            {"&Load Rocket Config...", "&Ignore missing motor in config", "&Save Rocket Config...",
             "&Browse Rocket Database...", "-", "&Motor Data File...", "Import Motor &Files\u2026",
             "~&Korvalin motor files...", "-", "~D&rag Profile files...", "-", "&Output...",
             "&Print...", "Plo&t file...", "Compare with &Altimeter Log\u2026", "-", "E&xit"}));
    QCOMPARE(describeMenu(top[1]->menu()),
             QStringList({"&Rocket...", "-", "Stage &1...", "~Stage &2...", "~Stage &3...",
                          "Motor &Guide\u2026", "-", "&Environment...",
                          "&Components and Stability\u2026", "Recovery and &Wind\u2026"}));
    QVERIFY(top[2]->menu() == nullptr);
    QCOMPARE(describeMenu(top[3]->menu()),
             QStringList({"&Units and Stuff...", "Display...", "&Calculations...", "&Korvalin...",
                          "&Tracking...", "Flight &Plots...", "T&rajectory..."}));
    QCOMPARE(describeMenu(top[4]->menu()),
             QStringList({"&Contents...", "&Running Altiq...", "-", "&Using Help...", "-",
                          "System Info", "&About Altiq..."}));
    QVERIFY(command(window, 125)->isCheckable());

    // Command numbers name the items.
    QCOMPARE(command(window, 108), top[2]);
    QCOMPARE(command(window, 110)->text(), QString("&Load Rocket Config..."));
    QCOMPARE(command(window, 127)->text(), QString("&Tracking..."));

    // The check mark follows the settings.
    workspace.writeSettings("[general]\nmtr_ignore=1\n");
    MainWindow ignoring;
    QCOMPARE(describeMenu(ignoring.menuBar()->actions()[0]->menu())[1],
             QString("&Ignore missing motor in config [x]"));
}

void MainWindowTest::freshStartFindsTheShippedCatalogueAndShowsTheDefaultRocket() {
    Workspace workspace;
    QTemporaryDir config_home;
    unsetenv("ALTIQ_INI");
    qputenv("XDG_CONFIG_HOME", config_home.path().toLocal8Bit());
    ModalRobot robot;
    {
        MainWindow window;
        QVERIFY(robot.seen.empty());
        const altiq::ProgramState& state = window.state();
        QCOMPARE(QString::fromStdString(state.document.rocket.name), QString("Estes Alpha III"));
        QVERIFY2(motor_count(state.catalogues.motors) > 1,
                 "the shipped catalogue holds many motors");
        QCOMPARE(QString::fromStdString(
                     state.catalogues.motors.names[state.document.rocket.stages[0].core_motor]),
                 QString("ES  A8"));
        const QString catalogue = QDir(altiq::testing::kBinDir).absoluteFilePath("tova.eng");
        QCOMPARE(window.windowTitle(), catalogue + "  - Tova XP - Ascentor v3.0");
        QVERIFY(!command(window, 105)->isEnabled());
        window.close();
    }
    // The settings were written where a first start keeps them, with the program's location.
    const QByteArray settings = altiq::testing::readAll(config_home.path() + "/altiq/altiq.ini");
    QVERIFY2(settings.contains("[paths]"), settings.constData());
    QVERIFY(settings.contains("exe=" + QDir(altiq::testing::kBinDir).absolutePath().toLocal8Bit() +
                              "/"));
    QVERIFY(settings.contains("calc_engine=TOVA"));
    const QByteArray log = altiq::testing::readAll(workspace.path("altiq.msg"));
    QVERIFY2(log.startsWith("create main window...\n"), log.constData());
    QVERIFY(log.endsWith("main program end...\n"));
    unsetenv("XDG_CONFIG_HOME");
}

void MainWindowTest::missingMotorFileInTheSettingsStartsWithTheBuiltInMotor() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    QCOMPARE(robot.seen.size(), size_t(1));
    QCOMPARE(robot.seen[0].title, QString("Oops!"));
    QCOMPARE(robot.seen[0].icon, QMessageBox::Warning);
    QCOMPARE(robot.seen[0].text,
             "Motor file <" + workspace.path("no-such-motors.eng") + "> not found...");
    QCOMPARE(motor_count(window.state().catalogues.motors), 1);
    QCOMPARE(window.windowTitle(), QString(" - Tova XP - Ascentor v3.0"));
}

void MainWindowTest::damagedStartupConfigurationsStartWithTheDefaultRocket() {
    Workspace workspace;
    workspace.useBuiltinMotor();
    QByteArray huge(3 * 1024 * 1024, 'x');
    altiq::testing::writeText(workspace.path("huge.tvr"), "Altiq v2.0\n" + huge);
    altiq::testing::writeText(workspace.path("damaged.tvr"), "Altiq v2.0\nHalf\nsharp\n0.6 x\n");
    QDir(workspace.path()).mkdir("directory.tvr");
    for (const QString name :
         {"huge.tvr", "damaged.tvr", "directory.tvr", "missing.tvr", "\"quoted.tvr\""}) {
        ModalRobot robot;
        MainWindow window(workspace.path(name));
        QCOMPARE(QString::fromStdString(window.state().document.rocket.name),
                 QString("Estes Alpha III"));
        QCOMPARE(window.state().document.rocket.stage_count, 1);
    }
}

void MainWindowTest::loadingAConfigurationSetsTheStageItems() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    window.state().flight.state.flight_time = 3.5;  // a stale result the load must clear
    robot.chooseNextFile(kFixtures + "/app/three_stage.tvr");
    command(window, 110)->trigger();
    QCOMPARE(robot.seen.back().kind, QString("file"));
    QCOMPARE(robot.seen.back().text, QString("config files (*.tvr);;All files (*.*)"));
    QCOMPARE(window.state().document.rocket.stage_count, 3);
    QVERIFY(command(window, 105)->isEnabled());
    QVERIFY(command(window, 106)->isEnabled());
    QCOMPARE(window.state().flight.state.flight_time, 0.0);

    robot.chooseNextFile(kFixtures + "/config/default_rocket.tvr");
    command(window, 110)->trigger();
    QCOMPARE(window.state().document.rocket.stage_count, 1);
    QVERIFY(!command(window, 105)->isEnabled());
    QVERIFY(!command(window, 106)->isEnabled());
    QCOMPARE(robot.messageTexts().size(), 1);  // only the start-up motor message
}

void MainWindowTest::loadErrorsShowTheirMessages() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    robot.seen.clear();
    robot.chooseNextFile(kFixtures + "/config/not_a_config.tvr");
    command(window, 110)->trigger();
    QCOMPARE(robot.messageTexts().back(), QString("Config file ERROR found (not loaded)..."));
    QCOMPARE(robot.seen.back().title, QString("Oops!"));
    QCOMPARE(QString::fromStdString(window.state().document.rocket.name),
             QString("Estes Alpha III"));

    // A good save writes a configuration that loads back.
    robot.seen.clear();
    robot.chooseNextFile(workspace.path("saved.tvr"));
    command(window, 111)->trigger();
    QVERIFY(robot.messageTexts().isEmpty());
    QVERIFY(altiq::testing::readAll(workspace.path("saved.tvr")).startsWith("Altiq v2.0\nEstes"));
}

void MainWindowTest::motorFileCommandKeepsTheTableUsable() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    // A three-stage rocket on a catalogue of two motors, then a damaged file: nothing changes.
    altiq::testing::writeText(workspace.path("two.eng"),
                              "B6 18 70 0-4-6 0.0062 0.0193 ES\n0.05 5.0\n0.86 0.0\n"
                              "A8 18 70 0-3-5 0.0033 0.0162 ES\n0.15 8.3\n0.45 0.0\n");
    robot.chooseNextFile(workspace.path("two.eng"));
    command(window, 109)->trigger();
    const QString title = workspace.path("two.eng") + "  - Tova XP - Ascentor v3.0";
    QCOMPARE(window.windowTitle(), title);
    robot.chooseNextFile(kFixtures + "/app/three_stage.tvr");
    command(window, 110)->trigger();
    const altiq::ProgramState& state = window.state();
    const altiq::Rocket before = state.document.rocket;
    QCOMPARE(before.stages[2].core_motor, 1);  // ES A8, the second motor of the file

    robot.seen.clear();
    robot.chooseNextFile(kFixtures + "/app/damaged.eng");
    command(window, 109)->trigger();
    QCOMPARE(robot.messageTexts().size(), 1);
    QVERIFY2(robot.messageTexts()[0].startsWith("Problem with file <") &&
                 robot.messageTexts()[0].endsWith("the motor file in use is kept"),
             qPrintable(robot.messageTexts()[0]));
    QCOMPARE(motor_count(state.catalogues.motors), 2);
    QCOMPARE(state.document.rocket.stage_count, 3);
    QCOMPARE(state.document.rocket.name, before.name);
    for (int s = 0; s < 3; ++s) QCOMPARE(state.document.rocket.stages[s].core_motor, 1);
    QCOMPARE(QString::fromStdString(state.document.settings.motor_file), workspace.path("two.eng"));
    QCOMPARE(window.windowTitle(), title);

    // A good file of one other motor: the stages stay, their motor is replaced in one message.
    robot.seen.clear();
    robot.chooseNextFile(kFixtures + "/cli/weak.eng");
    command(window, 109)->trigger();
    QCOMPARE(robot.messageTexts(), QStringList{"Motor <ES  A8> not found... replaced by XX  W1"});
    QCOMPARE(state.document.rocket.stage_count, 3);
    QCOMPARE(state.document.rocket.name, before.name);
    for (int s = 0; s < 3; ++s) QCOMPARE(state.document.rocket.stages[s].core_motor, 0);
}

void MainWindowTest::resultFilesAreChosenWithASaveDialogThatAsksBeforeReplacing() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    robot.seen.clear();
    altiq::testing::writeText(workspace.path("old.out"), "previous flight\n");
    robot.chooseNextFile(workspace.path("old.out"));
    robot.answerNext(QMessageBox::Yes);
    command(window, 101)->trigger();
    QCOMPARE(robot.seen.size(), size_t(2));
    QCOMPARE(robot.seen[0].kind, QString("file"));
    QCOMPARE(robot.seen[0].text, QString("output files (*.out);;All files (*.*)"));
    QVERIFY(robot.seen[0].save_dialog);
    // The save dialog's own question, with Yes and No: no "File Exists..." afterwards.
    QCOMPARE(robot.seen[1].kind, QString("message"));
    QVERIFY2(robot.seen[1].text.startsWith("old.out already exists."),
             qPrintable(robot.seen[1].text));
    QCOMPARE(robot.seen[1].buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(QString::fromStdString(window.state().session.paths.output_path),
             workspace.path("old.out"));
    QCOMPARE(altiq::testing::readAll(workspace.path("old.out")), QByteArray("previous flight\n"));

    // A new name is taken without a word; cancelling keeps the name in force.
    robot.seen.clear();
    robot.chooseNextFile(workspace.path("new.plt"));
    command(window, 116)->trigger();
    QCOMPARE(robot.messageTexts().size(), 0);
    QCOMPARE(QString::fromStdString(window.state().session.paths.plot_path),
             workspace.path("new.plt"));
    command(window, 116)->trigger();
    QCOMPARE(QString::fromStdString(window.state().session.paths.plot_path),
             workspace.path("new.plt"));
}

void MainWindowTest::ignoreMissingMotorTogglesItsCheckMark() {
    Workspace workspace;
    workspace.useBuiltinMotor();
    ModalRobot robot;
    {
        MainWindow window;
        QAction* ignore = command(window, 125);
        QVERIFY(!ignore->isChecked());
        ignore->trigger();
        QVERIFY(ignore->isChecked());
        QCOMPARE(window.state().document.settings.ignore_missing_motor, 1);
        // A configuration naming a motor the table lacks now loads.
        robot.seen.clear();
        robot.chooseNextFile(kFixtures + "/config/missing_motor.tvr");
        command(window, 110)->trigger();
        QVERIFY(!robot.messageTexts().contains("Config file ERROR found (not loaded)..."));
        // The box names the motor flown in its place.
        QVERIFY(!robot.messageTexts().isEmpty());
        for (const QString& text : robot.messageTexts()) {
            QVERIFY2(text.endsWith("not found... replaced by ES  A8"), qPrintable(text));
        }
        window.close();
    }
    QVERIFY(altiq::testing::readAll(workspace.settingsPath()).contains("mtr_ignore=1"));
}

void MainWindowTest::rocketDialogFillsTheNewUpperStage() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    altiq::Rocket& rocket = window.state().document.rocket;
    // What the General Rocket Data dialog leaves when the user asks for two stages.
    rocket.stage_count = 2;
    rocket.stages[1].cd = 0.45;
    window.finishCommand(altiq::kCmdRocket);
    QCOMPARE(rocket.stages[1].empty_weight, 0.001);
    QCOMPARE(rocket.stages[1].diameter, rocket.stages[0].diameter);
    QCOMPARE(rocket.stages[1].cd, 0.45);
    QVERIFY(command(window, 105)->isEnabled());
    QVERIFY(!command(window, 106)->isEnabled());
}

// Data > Rocket > 2 Stages, OK: the new stage flies the booster's motor, and no later OK warns
// about a motor wider than the body.
void MainWindowTest::aStageAddedByTheRocketDialogTakesTheMotorBelow() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    robot.chooseNextFile(QStringLiteral(ALTIQ_SOURCE_DIR "/data/tova.eng"));
    command(window, 109)->trigger();
    // What a start leaves in the unused stage: some other motor of the catalogue.
    window.state().document.rocket.stages[1].core_motor = 1;
    robot.seen.clear();
    const auto pressInRocketDialog = [](const char* control) {
        QTimer::singleShot(0, [control] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr) return;
            if (auto* stages = dialog->findChild<QAbstractButton*>("102")) stages->click();
            if (auto* ok = dialog->findChild<QAbstractButton*>(control)) ok->click();
        });
    };
    pressInRocketDialog("1");
    command(window, altiq::kCmdRocket)->trigger();
    const altiq::Rocket& rocket = window.state().document.rocket;
    QCOMPARE(rocket.stage_count, 2);
    QCOMPARE(rocket.stages[1].core_motor, rocket.stages[0].core_motor);
    pressInRocketDialog("1");
    command(window, altiq::kCmdRocket)->trigger();
    QVERIFY2(robot.messageTexts().isEmpty(), qPrintable(robot.messageTexts().join("|")));
}

// With no unsaved changes: the frame's close asks nothing (unsaved changes: config_files_test).
void MainWindowTest::exitAsksAndFrameCloseDoesNot() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showExposed(window);
    robot.seen.clear();
    robot.answerNext(QMessageBox::No);
    command(window, 103)->trigger();
    QCOMPARE(robot.seen.size(), size_t(1));
    QCOMPARE(robot.seen[0].title, QString("TovaXP"));
    QCOMPARE(robot.seen[0].text, QString("Exit, Are You Sure?"));
    QCOMPARE(robot.seen[0].icon, QMessageBox::Question);
    QCOMPARE(robot.seen[0].buttons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(window.isVisible());
    QFile::remove(workspace.settingsPath());

    robot.answerNext(QMessageBox::Yes);
    command(window, 103)->trigger();
    QVERIFY(!window.isVisible());
    QVERIFY(QFile::exists(workspace.settingsPath()));

    // From the frame: no question, the settings written all the same.
    MainWindow second;
    showExposed(second);
    QFile::remove(workspace.settingsPath());
    robot.seen.clear();
    QVERIFY(second.close());
    QVERIFY(robot.seen.empty());
    QVERIFY(altiq::testing::readAll(workspace.settingsPath()).contains("fullscreen=0"));
}

// Data > Recovery and Wind, a wind typed in the window's ft/sec, OK: stored in m/s, and the flight
// shown is gone.
void MainWindowTest::recoveryAndWindFromTheDataMenuStoresTheWindAndEndsTheFlight() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showExposed(window);
    window.state().flight.results.apogee_time = 3.9;
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->windowTitle(), QString("Recovery and Wind"));
        dialog->findChild<QLineEdit*>("402")->setText("32.8084");
        dialog->findChild<QAbstractButton*>("1")->click();
    });
    command(window, altiq::kCmdRecovery)->trigger();
    QCOMPARE(window.state().document.recovery.wind_speed, 10.0);
    QCOMPARE(window.state().flight.results.apogee_time, 0.0);
}

void MainWindowTest::systemInfoShowsTheMeasuredWindow() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showExposed(window);
    QStringList fields;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->windowTitle(), QString("System Information"));
        for (const char* id : {"4001", "4003", "4004", "4005", "4006", "4007", "4008"}) {
            fields << dialog->findChild<QLabel*>(id)->text();
        }
        QVERIFY(!dialog->findChild<QLabel*>("4002")->isVisible());
        dialog->findChild<QPushButton*>("1")->click();
    });
    command(window, 126)->trigger();
    QCOMPARE(fields.size(), 7);
    QCOMPARE(fields[0], QString("altiq " ALTIQ_PROJECT_VERSION));
    const QRect screen = window.screen()->geometry();
    QCOMPARE(fields[1], QString("%1 x %2").arg(screen.width()).arg(screen.height()));
    const QRect frame = window.frameGeometry();
    QCOMPARE(fields[2], QString("%1 x %2").arg(frame.width() + 1).arg(frame.height() + 1));
    QCOMPARE(fields[3], QString("(%1,%2)  (%3,%4)")
                            .arg(frame.left())
                            .arg(frame.top())
                            .arg(frame.left() + frame.width())
                            .arg(frame.top() + frame.height()));
    QRegularExpression version("^\\d+\\.\\d+$");
    QVERIFY2(version.match(fields[5]).hasMatch(), qPrintable(fields[5]));
    QVERIFY2(version.match(fields[6]).hasMatch(), qPrintable(fields[6]));
    QVERIFY(fields[6] != "0.0");
}

void MainWindowTest::aboutAndHelpOpen() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    QString about_title;
    QString about_text;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        about_title = dialog->windowTitle();
        for (const QLabel* label : dialog->findChildren<QLabel*>()) about_text += label->text();
        dialog->findChild<QPushButton*>("1")->click();
    });
    command(window, 112)->trigger();
    QCOMPARE(about_title, QString("About Tova XP"));
    QVERIFY(about_text.contains("Tova XP Version 3.0"));
    QVERIFY(about_text.contains("altiq " ALTIQ_PROJECT_VERSION));
    QVERIFY(about_text.contains("Altiq"));

    const struct {
        int command;
        QString page;
        QString heading;
    } pages[] = {{117, "index.html", "Altiq Help"},
                 {120, "running.html", "Running Altiq"},
                 {118, "using_help.html", "Using this help window"}};
    for (const auto& page : pages) {
        command(window, page.command)->trigger();
        auto* help = window.findChild<altiq::HelpWindow*>();
        QVERIFY(help != nullptr && help->isVisible());
        QCOMPARE(help->browser()->source().fileName(), page.page);
        QVERIFY2(help->browser()->toPlainText().startsWith(page.heading),
                 qPrintable(help->browser()->toPlainText().left(80)));
    }
    // Every link of the contents leads to a page that exists.
    command(window, 117)->trigger();
    auto* help = window.findChild<altiq::HelpWindow*>();
    const QString html = help->browser()->toHtml();
    QRegularExpression link("href=\"([a-z_]+\\.html)\"");
    int links = 0;
    for (auto it = link.globalMatch(html); it.hasNext();) {
        const QString target = it.next().captured(1);
        QVERIFY2(QFile::exists(":/help/" + target), qPrintable(target));
        ++links;
    }
    QVERIFY(links >= 7);
}

void MainWindowTest::motorBrowserWaitsHiddenUntilShown() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showExposed(window);
    QWidget* browser = window.motorBrowserWindow();
    QCOMPARE(browser->windowTitle(), QString("Tova XP Motor Data Browser"));
    QVERIFY(!browser->isVisible());
    QCOMPARE(browser->size(), window.size() / 3);
    QTRY_VERIFY(window.state().session.display.layout.valid);  // the main page has been painted

    browser->show();
    QVERIFY(QTest::qWaitForWindowExposed(browser));
    // Its close box only hides it.
    browser->close();
    QVERIFY(!browser->isVisible());
    QCOMPARE(window.motorBrowserWindow(), browser);
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
