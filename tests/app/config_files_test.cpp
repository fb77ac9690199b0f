// The configuration files as the window keeps them: Save As adds the extension, the File menu
// lists the recent files, a restart reopens the last one, and unsaved changes are asked about
// before a load or exit.
#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "flight_timer.h"
#include "shell/run_control.h"
#include "window_test_support.h"

using altiq::MainWindow;
using altiq::testing::BuiltinMotorWorkspace;
using altiq::testing::command;
using altiq::testing::kFixtures;
using altiq::testing::ModalRobot;
using altiq::testing::readAll;
using altiq::testing::StartedWindow;

// Drives a main window through its menu commands and checks which files, settings and recent-file
// entries result. A ModalRobot answers the dialogs: a test queues the file or button to choose
// before it triggers the command, because the dialog opens and closes inside trigger() or close(),
// and afterwards reads what the robot saw. A restart is played by ending one window's scope and
// building another window in the same workspace, so the blocks of that test depend on their order.
// The slot ending in _data supplies the rows for the test of the same name.
class ConfigFilesTest : public QObject {
    Q_OBJECT

  private slots:
    void saveAsAddsTheExtensionToANameWithoutOne();
    void restartReopensTheLastConfigurationAndTheFileMenuListsRecentOnes();
    void unsavedChangesAreAskedAboutBeforeALoadOrExit_data();
    void unsavedChangesAreAskedAboutBeforeALoadOrExit();
    void aFlightIsNoUnsavedChange();
};

namespace {

// Command ids written as plain numbers; they have to equal the ids the window gives its load and
// save commands, or the tests trigger something else.
constexpr int kLoad = 110;
constexpr int kSave = 111;

// The File menu's recent configuration items as shown.
QStringList recentItems(const MainWindow& window) {
    QStringList items;
    for (int i = 0; i < 5; ++i) {
        // All five slots exist as actions at any time and the unused ones are hidden, so the
        // length of the result is the number of files listed. The text includes the mnemonic
        // number, as in "&1 path".
        const QAction* item = command(window, altiq::kCmdRecentConfig + i);
        if (item->isVisible()) items << item->text();
    }
    return items;
}

// Data > Rocket, "2 Stages", OK: a change through the real dialog.
void makeTwoStages(MainWindow& window) {
    // Queued before trigger(), which returns only once the modal dialog has closed. The zero timer
    // fires in the dialog's own event loop, when the dialog is the active modal widget.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) return;
        // Button "102" chooses two stages and "1" is OK, which also ends the dialog's event loop.
        dialog->findChild<QAbstractButton*>("102")->click();
        dialog->findChild<QAbstractButton*>("1")->click();
    });
    command(window, altiq::kCmdRocket)->trigger();
}

void copyFixture(const QString& fixture, const QString& to) {
    // QFile::copy() does not overwrite, so an earlier file of that name has to go first.
    QFile::remove(to);
    QVERIFY(QFile::copy(kFixtures + fixture, to));
    // The copy takes over the fixture's permissions. From a read-only source tree it could not be
    // saved in place, which the "named, Yes" row needs.
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

void ConfigFilesTest::saveAsAddsTheExtensionToANameWithoutOne() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    // Drops whatever the start-up showed, so that the count of 1 and seen[0] below concern the
    // save dialog alone.
    robot.seen.clear();
    robot.chooseNextFile(workspace.path("twostage"));
    command(window, kSave)->trigger();
    QCOMPARE(robot.seen.size(), size_t(1));
    QVERIFY(robot.seen[0].save_dialog);
    QVERIFY(!QFile::exists(workspace.path("twostage")));
    QVERIFY(readAll(workspace.path("twostage.tvr")).startsWith("Altiq v2.0\nEstes Alpha III\n"));
    // Load's filter finds it; a name with an extension keeps it.
    QCOMPARE(QDir(workspace.path()).entryList({"*.tvr"}), QStringList{"twostage.tvr"});
    robot.chooseNextFile(workspace.path("alpha.cfg"));
    command(window, kSave)->trigger();
    QVERIFY(QFile::exists(workspace.path("alpha.cfg")));
    QVERIFY(!QFile::exists(workspace.path("alpha.cfg.tvr")));
}

// Each block is one run of the program in the same workspace and starts from the files and
// settings the block before left. The first builds the list, the second reopens from it, the third
// is given a file by name and the fourth finds the last file damaged.
void ConfigFilesTest::restartReopensTheLastConfigurationAndTheFileMenuListsRecentOnes() {
    BuiltinMotorWorkspace workspace;
    const QString three = workspace.path("three.tvr");
    const QString alpha = workspace.path("alpha.tvr");
    copyFixture("/app/three_stage.tvr", three);
    {
        ModalRobot robot;
        MainWindow window;
        QVERIFY(recentItems(window).isEmpty());
        robot.chooseNextFile(kFixtures + "/config/default_rocket.tvr");
        command(window, kLoad)->trigger();
        robot.chooseNextFile(three);
        command(window, kLoad)->trigger();
        // Save As counts as using a file: after loading the default rocket and then three.tvr,
        // saving to alpha.tvr puts alpha first and moves the others down to 2 and 3.
        robot.chooseNextFile(alpha);
        command(window, kSave)->trigger();
        QCOMPARE(recentItems(window),
                 QStringList({"&1 " + alpha, "&2 " + three,
                              "&3 " + kFixtures + "/config/default_rocket.tvr"}));
        // The list sits above Exit, between separators.
        const QList<QAction*> file = window.menuBar()->actions()[0]->menu()->actions();
        QCOMPARE(file.last()->text(), QString("E&xit"));
        QVERIFY(file[file.size() - 2]->isSeparator());
        // Hidden slots stay in the menu's action list, so the third action from the end is the
        // fifth slot even though three files are listed.
        QCOMPARE(file[file.size() - 3], command(window, altiq::kCmdRecentConfig + 4));
        // Closing writes the settings that the next block starts from. Nothing is unsaved after
        // Save As, so no question is asked and the message count stays at 1.
        QVERIFY(window.close());
        QVERIFY(robot.messageTexts().size() == 1);  // the start-up motor message alone
    }
    const QByteArray settings = readAll(workspace.settingsPath());
    QVERIFY2(settings.contains("[recent]\nconfig1=" + alpha.toLocal8Bit() +
                               "\nconfig2=" + three.toLocal8Bit() + "\n"),
             settings.constData());

    {
        ModalRobot robot;
        MainWindow window;
        const altiq::ProgramState& state = window.state();
        // alpha.tvr was saved while three.tvr was loaded, so it carries that rocket's name and its
        // three stages.
        QCOMPARE(QString::fromStdString(state.document.rocket.name), QString("Three Stager"));
        QCOMPARE(QString::fromStdString(state.session.config_file), alpha);
        QVERIFY(command(window, altiq::kCmdStage3)->isEnabled());
        QCOMPARE(recentItems(window).size(), 3);

        // A listed file that is gone is taken off the list when chosen; the rocket stays.
        QVERIFY(QFile::remove(three));
        robot.seen.clear();
        // Slots count from 0, so + 1 is the second item, the three.tvr just deleted.
        command(window, altiq::kCmdRecentConfig + 1)->trigger();
        QCOMPARE(robot.messageTexts(),
                 QStringList{"Config file <" + three + "> not found... taken off the list"});
        QCOMPARE(robot.seen[0].title, QString("Oops!"));
        QCOMPARE(recentItems(window),
                 QStringList({"&1 " + alpha, "&2 " + kFixtures + "/config/default_rocket.tvr"}));
        QCOMPARE(state.document.rocket.stage_count, 3);

        // Choosing a listed file loads it and makes it the first.
        command(window, altiq::kCmdRecentConfig + 1)->trigger();
        // With three.tvr off the list the second slot is now the default rocket. It has one stage,
        // so the Stage 2 command must go grey.
        QCOMPARE(state.document.rocket.stage_count, 1);
        QVERIFY(!command(window, altiq::kCmdStage2)->isEnabled());
        QCOMPARE(recentItems(window).first(), "&1 " + kFixtures + "/config/default_rocket.tvr");
        window.close();
    }
    {
        // A configuration named on the command line wins over the last one.
        ModalRobot robot;
        // The run before left the one-stage default rocket at the head of the list, so three
        // stages can only come from the file named here.
        MainWindow window(alpha);
        QCOMPARE(window.state().document.rocket.stage_count, 3);
        QCOMPARE(recentItems(window).first(), "&1 " + alpha);
    }
    {
        // The last one gone or damaged: the default rocket, no message, one line in the log.
        altiq::testing::writeText(alpha, "Altiq v2.0\nHalf\nsharp\n0.6 x\n");
        // Puts the damaged file back at the head of the list and names a motor file that does not
        // exist, which accounts for the one message expected below.
        workspace.writeSettings(
            "[paths]\nengine=" + workspace.path("no-such-motors.eng").toLocal8Bit() +
            "\n[recent]\nconfig1=" + alpha.toLocal8Bit() + "\n");
        ModalRobot robot;
        {
            // The inner scope ends the window before the log is read, so a second line written on
            // the way out would be counted too.
            MainWindow window;
            QCOMPARE(QString::fromStdString(window.state().document.rocket.name),
                     QString("Estes Alpha III"));
            QCOMPARE(robot.messageTexts().size(), 1);  // the motor file's message alone
        }
        const QByteArray log = readAll(workspace.path("altiq.msg"));
        QVERIFY2(log.count("last configuration <" + alpha.toLocal8Bit() + "> not reopened") == 1,
                 log.constData());
    }
}

void ConfigFilesTest::unsavedChangesAreAskedAboutBeforeALoadOrExit_data() {
    QTest::addColumn<bool>("named");    // the rocket was loaded from a file first
    QTest::addColumn<bool>("exiting");  // close the window; else Load
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goesOn");  // the window closed or the load happened
    // The workspace file that must hold the changed rocket afterwards; empty means that nothing
    // may be written. The untitled rows expect "saved.tvr" because the robot types "saved" and
    // Save As adds the extension.
    QTest::addColumn<QString>("savedIn");
    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    const int cancel = QMessageBox::Cancel;
    QTest::newRow("exit, untitled, Yes: Save As") << false << true << yes << true << "saved.tvr";
    QTest::newRow("exit, untitled, No") << false << true << no << true << "";
    QTest::newRow("exit, untitled, Cancel") << false << true << cancel << false << "";
    QTest::newRow("exit, named, Yes: saved in place") << true << true << yes << true << "named.tvr";
    QTest::newRow("load, named, Cancel") << true << false << cancel << false << "";
    QTest::newRow("load, named, No") << true << false << no << true << "";
    QTest::newRow("load, untitled, Yes") << false << false << yes << true << "saved.tvr";
}

void ConfigFilesTest::unsavedChangesAreAskedAboutBeforeALoadOrExit() {
    QFETCH(bool, named);
    QFETCH(bool, exiting);
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    QFETCH(QString, savedIn);
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    // The window has to be on screen, since the exit rows tell a closed window from one that
    // stayed by isVisible().
    altiq::testing::showExposed(window);
    if (named) {
        // Works on a copy in the workspace, because the row that saves in place would otherwise
        // write over the fixture.
        copyFixture("/config/default_rocket.tvr", workspace.path("named.tvr"));
        robot.chooseNextFile(workspace.path("named.tvr"));
        command(window, kLoad)->trigger();
    }
    makeTwoStages(window);
    QCOMPARE(window.state().document.rocket.stage_count, 2);
    // Taken after the rocket changed but before the question, so the rows that save nothing can
    // show that the file kept these bytes.
    const QByteArray named_before = readAll(workspace.path("named.tvr"));

    robot.seen.clear();
    // Answers are queued in the order the dialogs come: the question, then the Save As name if an
    // untitled rocket is to be saved, then the file to load. The row "load, untitled, Yes" uses
    // all three.
    robot.answerNext(static_cast<QMessageBox::StandardButton>(answer));
    if (answer == QMessageBox::Yes && !named) robot.chooseNextFile(workspace.path("saved"));
    if (!exiting) robot.chooseNextFile(kFixtures + "/app/three_stage.tvr");
    if (exiting) {
        QCOMPARE(window.close(), goesOn);
    } else {
        command(window, kLoad)->trigger();
    }
    QVERIFY(!robot.seen.empty());
    QCOMPARE(robot.seen[0].title, QString("TovaXP"));
    QCOMPARE(robot.seen[0].text,
             named ? QString("Save changes to named.tvr?") : QString("Save changes to Untitled?"));
    QCOMPARE(robot.seen[0].icon, QMessageBox::Question);
    QCOMPARE(robot.seen[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);

    if (exiting) {
        QCOMPARE(window.isVisible(), !goesOn);
        // The settings are written only by a window that really closes.
        QCOMPARE(QFile::exists(workspace.settingsPath()) &&
                     readAll(workspace.settingsPath()).contains("calc_engine"),
                 goesOn);
    } else {
        // The loaded fixture has three stages. After Cancel the rocket still has the two from
        // makeTwoStages().
        QCOMPARE(window.state().document.rocket.stage_count, goesOn ? 3 : 2);
    }
    if (!savedIn.isEmpty()) {
        QVERIFY2(readAll(workspace.path(savedIn)).contains("\n2 stage\n"),
                 readAll(workspace.path(savedIn)).constData());
    } else {
        QVERIFY(!QFile::exists(workspace.path("saved.tvr")));
        QCOMPARE(readAll(workspace.path("named.tvr")), named_before);
    }
    // A file to load was queued, yet after Cancel the robot may have met only the question.
    if (!goesOn && !exiting) QCOMPARE(robot.seen.size(), size_t(1));  // no file dialog
}

// A launch changes the flight's results but not the rocket, so closing afterwards must ask
// nothing.
void ConfigFilesTest::aFlightIsNoUnsavedChange() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    altiq::testing::showExposed(window);
    command(window, altiq::kCmdLaunch)->trigger();
    // Lets the flight run out, for up to 30 seconds, so that the window is closed when idle and
    // not in mid-flight.
    QVERIFY(QTest::qWaitFor(
        [&] { return window.flightTimer().runControl().run_state == altiq::RunState::idle; },
        30000));
    robot.seen.clear();
    QVERIFY(window.close());
    QVERIFY(robot.seen.empty());
}

QTEST_MAIN(ConfigFilesTest)
#include "config_files_test.moc"
