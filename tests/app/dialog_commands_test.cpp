// The dialogs opened through the real main window's menu commands, and the work the window does
// once each has closed.
#include <QListWidget>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>
#include <functional>

#include "dialog_test_support.h"
#include "display/recording_surface.h"
#include "shell/display_inputs.h"
#include "shell/page_display.h"
#include "window_test_support.h"

using namespace altiq;
using altiq::testing::click;
using altiq::testing::command;
using altiq::testing::control;
using altiq::testing::ModalRobot;
using altiq::testing::showExposed;
using altiq::testing::StartedWindow;
using altiq::testing::text;
using altiq::testing::type;
using altiq::testing::Workspace;

namespace {

// Triggers a menu command and, once its dialog is open, hands it to `use`, which must close it.
// Returns the dialog's objectName ("" when no dialog opened).
QString runDialog(MainWindow& window, int number, const std::function<void(QDialog*)>& use) {
    QString seen;
    std::function<void()> poll;
    // The callback runs inside the dialog's own event loop, because trigger() returns after a
    // modal dialog has closed. That is why the poll is queued on a timer before the trigger, and
    // why it can capture these locals by reference.
    int tries = 0;
    poll = [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A message box is a QDialog too, so the cast alone would hand one to `use`. Skipping it
        // leaves the box to the test's ModalRobot while polling goes on for the real dialog.
        if (dialog != nullptr && qobject_cast<QMessageBox*>(dialog) == nullptr &&
            dialog->isVisible()) {
            seen = dialog->objectName();
            use(dialog);
            // A callback that leaves the dialog open would keep trigger() from returning and hang
            // the test, so the dialog is rejected here.
            if (dialog->isVisible()) dialog->reject();
            return;
        }
        // At most 400 polls with 5 ms between them, so the wait gives up after about two seconds
        // and leaves `seen` empty.
        if (++tries < 400) QTimer::singleShot(5, poll);
    };
    QTimer::singleShot(0, poll);
    command(window, number)->trigger();
    return seen;
}

// The texts the page painter writes for the window's state.
QStringList pageTexts(MainWindow& window) {
    ProgramState& state = window.state();
    RecordingSurface surface;
    const PaintTarget target{.client_width = 1200, .client_height = 800};
    // Painting onto a recording surface reads the page as text, straight from the current state
    // and at a fixed 1200 x 800, so neither the window's size nor its visibility matters.
    paint_page(surface, display_inputs(state), state.session.display, target);
    QStringList texts;
    for (const RecordedCall& call : surface.calls) {
        if (!call.text.empty()) texts << QString::fromStdString(call.text);
    }
    return texts;
}

}  // namespace

// Each test builds its own window and state, so edits made through one dialog can't leak into the
// next test. Several tests plant a flight time of 4 first: 0 afterwards shows that the flight
// result was dropped, 4 that it was kept.
class DialogCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void rocketDialogThenStageItemsAndUpperStage() {
        StartedWindow started;
        auto& [workspace, robot, window] = started;
        ProgramState& state = window.state();
        state.flight.state.flight_time = 4;
        QVERIFY(!command(window, 105)->isEnabled());
        // Button 102 picks two stages, field 118 takes the second stage's cd and button 1 is OK;
        // the checks below read these values back from the document.
        const QString name = runDialog(window, 113, [](QDialog* d) {
            click(d, "102");
            type(d, "118", "0.45");
            click(d, "1");
        });
        QCOMPARE(name, QString("NStageDlg"));
        QCOMPARE(state.document.rocket.stage_count, 2);
        QVERIFY(command(window, 105)->isEnabled());
        QVERIFY(!command(window, 106)->isEnabled());
        // No weight was typed for the new stage, so 0.001 is what it gets when the dialog is
        // accepted untouched.
        QCOMPARE(state.document.rocket.stages[1].empty_weight, 0.001);
        QCOMPARE(state.document.rocket.stages[1].cd, 0.45);
        QCOMPARE(state.flight.state.flight_time, 0.0);

        // Back to one stage: the item grays again.
        runDialog(window, 113, [](QDialog* d) {
            click(d, "101");
            click(d, "1");
        });
        QVERIFY(!command(window, 105)->isEnabled());
    }

    void stageDialogThenThePreparedStage() {
        StartedWindow started;
        auto& [workspace, robot, window] = started;
        showExposed(window);
        ProgramState& state = window.state();
        // The expected weight and impulse below are worked out from this motor, so the test holds
        // only while the dialog keeps the stage's core motor and changes nothing but the count.
        const Motor& motor =
            state.catalogues.motors.motors[state.document.rocket.stages[0].core_motor];
        state.flight.state.flight_time = 4;
        QWidget* browser = window.motorBrowserWindow();
        bool browser_shown = false;
        const QString name = runDialog(window, 104, [&](QDialog* d) {
            type(d, "101", "2");
            click(d, "109");
            // Visibility has to be noted inside the callback: the browser is hidden again by the
            // time runDialog returns, which the second check below confirms.
            browser_shown = browser->isVisible();
            click(d, "1");
        });
        QCOMPARE(name, QString("Stage1Dialog"));
        QVERIFY(browser_shown);
        QVERIFY(!browser->isVisible());
        QCOMPARE(state.document.rocket.stages[0].core_count, 2);
        // With two core motors the loaded weight is the empty weight plus twice one motor's loaded
        // weight, and the impulse doubles in the same way.
        QVERIFY(qAbs(state.document.rocket.stages[0].loaded_weight -
                     (state.document.rocket.stages[0].empty_weight + 2 * motor.loaded_weight)) <
                1e-12);
        QVERIFY(qAbs(state.document.korvalin.impulse[0] - 2 * motor.total_impulse) < 1e-3);
        QCOMPARE(state.flight.state.flight_time, 0.0);

        // The same command 104 opens a different dialog once the stage is flagged complex, so the
        // flag is set directly and the dialog is just cancelled with button 2.
        state.document.rocket.stages[0].complex = 1;
        QCOMPARE(runDialog(window, 104, [](QDialog* d) { click(d, "2"); }), QString("Complex"));
    }

    void environmentDialogThenNoStaleFlight() {
        StartedWindow started;
        auto& [workspace, robot, window] = started;
        ProgramState& state = window.state();
        state.flight.state.flight_time = 4;
        const QString name = runDialog(window, 107, [](QDialog* d) {
            // This one choice sets both values checked below: model 1 brings its own sea-level
            // temperature of 25, with nothing typed.
            click(d, "102");
            click(d, "1");
        });
        QCOMPARE(name, QString("Environment"));
        QCOMPARE(state.document.environment.model, 1);
        QCOMPARE(state.document.environment.sea_level_temperature, 25.0f);
        QCOMPARE(state.flight.state.flight_time, 0.0);
    }

    void componentsDialogThenTheMarginOnThePage() {
        StartedWindow started;
        auto& [workspace, robot, window] = started;
        ProgramState& state = window.state();
        state.flight.state.flight_time = 4;
        // Repaints the page on every call, so the same lambda serves before and after the dialog.
        const auto margins = [&] {
            return pageTexts(window).filter(QStringLiteral(" cal at lift-off"));
        };
        QVERIFY(margins().isEmpty());
        const QString name = runDialog(window, 130, [](QDialog* d) {
            click(d, "301");
            type(d, "303", "0.1");
            type(d, "304", "0.4");
            click(d, "310");
            type(d, "311", "4");
            type(d, "312", "0.07");
            type(d, "313", "0.03");
            type(d, "314", "0.05");
            type(d, "315", "0.03");
            type(d, "316", "0.07");
            click(d, "1");
        });
        QCOMPARE(name, QString("Components"));
        QCOMPARE(state.document.rocket.stages[0].components.fins.count, 4);
        // The size check must come before margins()[0]: a failed QCOMPARE leaves the test, so an
        // empty list is never indexed.
        QCOMPARE(margins().size(), 1);
        QVERIFY2(margins()[0].startsWith("Margin "), qPrintable(margins()[0]));
        // The parts change no vertical flight: its result stays.
        QCOMPARE(state.flight.state.flight_time, 4.0);
    }

    // documentChanged is what makes the Motor Guide window offer "Run again".
    void dataDialogsTellOfAChangeOnOkOnly_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<int>("changes");
        const auto row = [](const char* name, int number, const char* button, int changes) {
            QTest::newRow(name) << number << QByteArray(button) << changes;
        };
        row("rocket cancel", altiq::kCmdRocket, "2", 0);
        row("stage 1 cancel", altiq::kCmdStage1, "2", 0);
        row("environment cancel", altiq::kCmdEnvironment, "2", 0);
        row("components cancel", altiq::kCmdComponents, "2", 0);
        // OK with no field edited still counts as one change, while Cancel must give none.
        row("components ok", altiq::kCmdComponents, "1", 1);
        row("recovery cancel", altiq::kCmdRecovery, "2", 0);
        row("recovery ok", altiq::kCmdRecovery, "1", 1);
    }

    void dataDialogsTellOfAChangeOnOkOnly() {
        QFETCH(int, number);
        QFETCH(QByteArray, button);
        QFETCH(int, changes);
        StartedWindow started;
        auto& [workspace, robot, window] = started;
        QSignalSpy changed(&window, &MainWindow::documentChanged);
        bool closed = false;
        runDialog(window, number, [&](QDialog* d) {
            click(d, button.constData());
            // Noted before control returns to runDialog, whose fallback reject would otherwise
            // hide a button that fails to close its dialog.
            closed = !d->isVisible();
        });
        QVERIFY(closed);
        QCOMPARE(changed.count(), changes);
    }

    void databaseKitShowsInTheRocketPanelAndGraysTheUpperStageItems() {
        // The workspace is built by hand here instead of through StartedWindow, so that the
        // database files are in place before the window is constructed.
        Workspace workspace;
        workspace.useBuiltinMotor();
        QFile::copy(ALTIQ_FIXTURES_DIR "/database/documented/rocket.dat",
                    workspace.path("rocket.dat"));
        // QFile::copy doesn't overwrite, so an existing vendor.dat has to go first or the copy
        // would fail and the old file would stay.
        QFile::remove(workspace.path("vendor.dat"));
        QFile::copy(ALTIQ_FIXTURES_DIR "/database/documented/vendor.dat",
                    workspace.path("vendor.dat"));
        ModalRobot robot;
        MainWindow window;
        // A kit loaded over a three-stage rocket (not saved: No to saving it) grays the Stage 2
        // and 3 items.
        runDialog(window, altiq::kCmdRocket, [](QDialog* d) {
            click(d, "103");
            click(d, "1");
        });
        QVERIFY(window.commandAction(altiq::kCmdStage3)->isEnabled());
        // The answer must be queued before the command runs, since the question appears while
        // runDialog is still blocked in trigger().
        robot.answerNext(QMessageBox::No);
        const QString name = runDialog(window, 114, [](QDialog* d) {
            // Rows count from 0, so this is the second kit in the list; button 104 then loads it.
            control<QListWidget>(d, "105")->setCurrentRow(1);
            click(d, "104");
        });
        QCOMPARE(name, QString("Browse"));
        // The two spaces in the name are part of the expected text, here and on the page.
        QCOMPARE(window.state().document.rocket.name, std::string("EST  Alpha III"));
        QCOMPARE(window.state().document.rocket.stage_count, 1);
        QVERIFY(!window.commandAction(altiq::kCmdStage2)->isEnabled());
        QVERIFY(!window.commandAction(altiq::kCmdStage3)->isEnabled());
        // The texts are joined so that the name may sit inside a longer one, and so that a failure
        // prints the whole page.
        QVERIFY2(pageTexts(window).join('|').contains("EST  Alpha III"),
                 qPrintable(pageTexts(window).join('|')));
    }

    void optionAndToolDialogsOpenFromTheirCommands_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::addRow("units") << 119 << "Options";
        QTest::addRow("display") << 122 << "UpdateTime";
        QTest::addRow("calculations") << 123 << "Calculations";
        QTest::addRow("korvalin") << 124 << "Korvalin";
        QTest::addRow("tracking") << 127 << "Tracking";
    }

    void optionAndToolDialogsOpenFromTheirCommands() {
        QFETCH(int, number);
        QFETCH(QString, name);
        StartedWindow started;
        auto& [workspace, robot, window] = started;
        // The whole state is compared as a snapshot, so opening a dialog and leaving it with
        // Escape must not alter any part the snapshot covers.
        const std::string before = altiq::testing::snapshot(window.state());
        QCOMPARE(runDialog(window, number, [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }),
                 name);
        QCOMPARE(altiq::testing::snapshot(window.state()), before);
    }
};

QTEST_MAIN(DialogCommandsTest)
#include "dialog_commands_test.moc"
