// The animated flight in the real window: Launch through the menu, the timer flying the rocket to
// its end, pausing, continuing and abandoning, right-click stepping, left-click selection and the
// launch checks, with the files the end of a flight writes.
#include <QAction>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <cmath>

#include "common/atomic_file.h"
#include "common/text_format.h"
#include "display/recording_surface.h"
#include "flight_timer.h"
#include "page_view.h"
#include "shell/page_display.h"
#include "shell/run_control.h"
#include "shell/window_commands.h"
#include "window_test_support.h"

using altiq::MainWindow;
using altiq::RunState;
using altiq::testing::kFixtures;
using altiq::testing::readAll;
using altiq::testing::showExposed;
using altiq::testing::StartedWindow;

// Plays whole flights in a real main window and checks what they leave in the program state, in
// the message boxes and on disk. Each test builds its own StartedWindow and unpacks it into a
// scratch workspace for the files, a robot that records and answers message boxes, and the window.
// The usual path is to show the window, change state if the case needs it, launch, and wait in the
// event loop until the run control is idle again. Changes to the rocket, settings or output paths
// therefore have to come before the launch. Results are judged against golden files or against the
// flight's own history.
class FlightRunTest : public QObject {
    Q_OBJECT

  private slots:
    void launchFliesTheReferenceRocketToTheGoldenFiles();
    void launchPausesThenAsksAndNoAbandonsWithoutFiles();
    void continuingResumesTheTimer();
    void rightClicksStepAPausedFlightAndWriteOnlyTheTextFile();
    void rightClicksMoveTheChartsReadoutsAndMarkersWithTheStatePanel();
    void leftClicksSelectMomentsOfTheFinishedFlight();
    void failedChecksShowEveryMessageAndDoNotStart();
    void aModalDialogDoesNotStopTheFlight();
    void unwritableOutputKeepsTheResultAndSaysSoOnce();
    void aFullDiskKeepsThePreviousFilesAndTheFlight();
    void anEditWhilePausedEndsTheFlightAndTheNextLaunchFliesFromZero();
    void tenTimesRealTimePlaysAtTheScreensRateToTheGoldenFiles();
    void anEmptyDragTableFliesOnTheTypedCdAndSaysSoOnce();
    void aFirstStageLeftOnThePadSaysSoOnceAndShowsNoFlight_data();
    void aFirstStageLeftOnThePadSaysSoOnceAndShowsNoFlight();
};

namespace {

// Ends in a slash because file names are appended to it directly.
const QString kGolden = kFixtures + "/output/reference/";

// The window as a user starts it, shown and active so that menu mnemonics reach it.
void showWindow(MainWindow& window) {
    // The window must be on the screen before it can be activated, and activation is waited for
    // because the window system grants it later.
    showExposed(window);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Read afresh from the window on every call, so a polling loop sees the state change.
RunState runState(MainWindow& window) {
    return window.flightTimer().runControl().run_state;
}

// Launch as the user gives it: Alt+L on the menu bar.
void pressLaunch(MainWindow& window) {
    // The key event is delivered before keyClick returns, so callers can check the run state on
    // the very next line.
    QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);
}

// Waits by running the event loop, which is what lets the flight timer tick. A timeout gives false
// and fails nothing by itself, so callers wrap the call in QVERIFY. A window that is already idle
// gives true at once, so a true result alone does not prove that a flight took place.
bool waitUntilIdle(MainWindow& window, int timeout_ms = 30000) {
    return QTest::qWaitFor([&] { return runState(window) == RunState::idle; }, timeout_ms);
}

// Launch, and Launch again at once: the flight pauses in its first steps.
void launchAndPause(MainWindow& window) {
    // The action is triggered directly instead of by Alt+L. Nothing here waits in the event loop
    // between the two triggers, so the flight has hardly begun when it is paused.
    QAction* launch = window.commandAction(altiq::kCmdLaunch);
    launch->trigger();
    launch->trigger();
    QCOMPARE(runState(window), RunState::paused);
}

}  // namespace

void FlightRunTest::launchFliesTheReferenceRocketToTheGoldenFiles() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showWindow(window);
    // Boxes recorded while the program started must not count in the check for an empty list after
    // the flight.
    robot.seen.clear();

    pressLaunch(window);
    QCOMPARE(runState(window), RunState::running);
    QVERIFY(window.flightTimer().timerActive());
    // The exact interval depends on the machine, so only a range is required. Zero is excluded
    // because a Qt timer set to 0 fires on every pass of the event loop.
    const int interval = window.flightTimer().timerInterval();
    QVERIFY2(interval >= 1 && interval <= 200, qPrintable(QString::number(interval)));
    QVERIFY(waitUntilIdle(window));
    QVERIFY(!window.flightTimer().timerActive());
    QVERIFY(robot.seen.empty());

    // Read as soon as the run is idle, so both files have to be complete by the time the state
    // changes.
    QCOMPARE(readAll(workspace.path("altiq.out")), readAll(kGolden + "altiq.out"));
    QCOMPARE(readAll(workspace.path("altiq.plt")), readAll(kGolden + "altiq.plt"));
    const altiq::ProgramState& state = window.state();
    // The end of a flight selects its last sample, index count - 1, but the selected time is that
    // of the flight state and not the one stored with the sample.
    QCOMPARE(state.session.display.selected_index, state.flight.history.count - 1);
    QCOMPARE(state.session.display.selected_time, state.flight.state.flight_time);
}

void FlightRunTest::launchPausesThenAsksAndNoAbandonsWithoutFiles() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showWindow(window);
    // With an old text file in place, the test can tell "left alone" from "never written". The
    // plot file is not prepared, so for that one its absence is the proof.
    altiq::testing::writeText(workspace.path("altiq.out"), "previous flight\n");
    robot.seen.clear();

    QAction* launch = window.commandAction(altiq::kCmdLaunch);
    launch->trigger();
    launch->trigger();
    QCOMPARE(runState(window), RunState::paused);
    // While paused the timer stays set and its ticks do nothing.
    QVERIFY(window.flightTimer().timerActive());
    // The wait below runs the event loop, so ticks that fall due are delivered. The times must
    // then be equal, since a single step would already move the flight time.
    const double paused_at = window.state().flight.state.flight_time;
    QTest::qWait(100);
    QCOMPARE(window.state().flight.state.flight_time, paused_at);

    // The answer is queued before the trigger because the question is asked and answered inside
    // it: the checks that follow find the box already recorded.
    robot.answerNext(QMessageBox::No);
    launch->trigger();
    QCOMPARE(robot.seen.size(), size_t(1));
    QCOMPARE(robot.seen[0].title, QString("TovaXP"));
    QCOMPARE(robot.seen[0].text, QString("Continue flight?"));
    QCOMPARE(robot.seen[0].icon, QMessageBox::Question);
    QCOMPARE(robot.seen[0].buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(runState(window), RunState::idle);
    QVERIFY(!window.flightTimer().timerActive());
    QCOMPARE(readAll(workspace.path("altiq.out")), QByteArray("previous flight\n"));
    QVERIFY(!QFile::exists(workspace.path("altiq.plt")));
    // The partial flight stays on the screen.
    QCOMPARE(window.state().flight.state.flight_time, paused_at);
}

void FlightRunTest::continuingResumesTheTimer() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showWindow(window);
    QAction* launch = window.commandAction(altiq::kCmdLaunch);
    launch->trigger();
    launch->trigger();
    // The third trigger is the one that asks. The three take the run from idle to running, to
    // paused and, with Yes, back to running.
    robot.answerNext(QMessageBox::Yes);
    launch->trigger();
    QCOMPARE(runState(window), RunState::running);
    QVERIFY(waitUntilIdle(window));
    // Equality with the golden plot shows that a pause leaves no trace in the recorded flight.
    QCOMPARE(readAll(workspace.path("altiq.plt")), readAll(kGolden + "altiq.plt"));
}

void FlightRunTest::rightClicksStepAPausedFlightAndWriteOnlyTheTextFile() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showWindow(window);
    launchAndPause(window);

    QWidget* page = window.pageView();
    const double before = window.state().flight.state.flight_time;
    QTest::mouseClick(page, Qt::RightButton, {}, page->rect().center());
    // One click flies a batch of about 0.1 s. The limit of 0.09 leaves room for a batch that ends
    // slightly short.
    QVERIFY(window.state().flight.state.flight_time > before + 0.09);
    QCOMPARE(runState(window), RunState::paused);
    int clicks = 1;
    // The click that reaches the end of the flight turns the state to idle and ends the loop. The
    // cap of 1000 keeps a flight that never ends from hanging the test; the idle check below then
    // fails instead.
    while (runState(window) == RunState::paused && clicks < 1000) {
        QTest::mouseClick(page, Qt::RightButton, {}, page->rect().center());
        ++clicks;
    }
    QCOMPARE(runState(window), RunState::idle);
    // 5.45 s in batches of 0.1 s takes about 55 clicks, so more than 40 shows that the flight was
    // really stepped and no click ran it to the end.
    QVERIFY(clicks > 40);  // 5.45 s of flight in 0.1 s batches
    QVERIFY(!window.flightTimer().timerActive());
    // Stepping by hand gives the same text file as the timer does, but this way of ending a flight
    // writes no plot.
    QCOMPARE(readAll(workspace.path("altiq.out")), readAll(kGolden + "altiq.out"));
    QVERIFY(!QFile::exists(workspace.path("altiq.plt")));
}

void FlightRunTest::rightClicksMoveTheChartsReadoutsAndMarkersWithTheStatePanel() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showWindow(window);
    launchAndPause(window);

    QWidget* page = window.pageView();
    const altiq::ProgramState& state = window.state();
    // 19 batches of 0.1 s add 1.9 s to the short flight before the pause. That passes the 1.85 s
    // checked below and stays well short of the end at about 5.45 s, so the flight is still
    // paused.
    for (int click = 0; click < 19; ++click) {
        QTest::mouseClick(page, Qt::RightButton, {}, page->rect().center());
    }
    QCOMPARE(runState(window), RunState::paused);
    const double now = state.flight.state.flight_time;
    QVERIFY2(now > 1.85, qPrintable(QString::number(now)));
    // The chart reads the last sample and marks the present moment, as the state panel shows it.
    const int last = state.flight.history.count - 1;
    QCOMPARE(state.session.display.selected_index, last);
    QCOMPARE(state.session.display.selected_time, now);
    // Painting on a recording surface lets the test look for drawn text instead of pixels. The
    // page size is given here and does not depend on the window's.
    altiq::RecordingSurface surface;
    altiq::paint_program_page(surface, window.state(), {}, 1280, 1024);
    // The two numbers are looked up separately because the last sample's time and the present
    // flight time need not be equal. Both patterns have to follow the painted format to the
    // character, including the three leading spaces of the readout.
    const std::string readout = altiq::format("   %.3lf sec", state.flight.history.time[last]);
    QVERIFY2(surface.find_text(readout) != nullptr, readout.c_str());
    const std::string panel = altiq::format("%.3lf", now);
    QVERIFY2(surface.find_text(panel) != nullptr, panel.c_str());
}

void FlightRunTest::leftClicksSelectMomentsOfTheFinishedFlight() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showWindow(window);
    QWidget* page = window.pageView();
    altiq::ProgramState& state = window.state();

    // Before any flight a click selects nothing.
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(5, 5));
    // -1 stands for no selection; real selections start at index 0.
    QCOMPARE(state.session.display.selected_index, -1);

    pressLaunch(window);
    QVERIFY(waitUntilIdle(window));
    QTest::qWait(50);  // the last repaint lays out the chart for the clicks
    // Taken only after the repaint, since painting is what fills in the rectangle. The check below
    // stops the test if the chart is too narrow for clicks at its two ends to mean different
    // moments.
    const altiq::DeviceRect chart = state.session.display.rects.chart_rect;
    QVERIFY2(chart.right > chart.left + 10, "the page has painted its chart");

    // A click left of the chart selects the start of the flight. The x position is held at 0 or
    // more so that the click still lands on the page: a chart starting at x = 3 gives max(-2, 0) =
    // 0.
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(std::max(chart.left - 5, 0), 10));
    QCOMPARE(state.session.display.selected_time, 0.0);
    QCOMPARE(state.session.display.selected_index, 0);

    // A click on the chart's right edge selects the last sample. The selected time is now the one
    // stored with that sample, unlike at the end of a flight, where it comes from the flight
    // state.
    QTest::mouseClick(page, Qt::LeftButton, {},
                      QPoint(chart.right, (chart.top + chart.bottom) / 2));
    const int last = state.flight.history.count - 1;
    QCOMPARE(state.session.display.selected_index, last);
    QCOMPARE(state.session.display.selected_time, state.flight.history.time[last]);
}

void FlightRunTest::failedChecksShowEveryMessageAndDoNotStart() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showWindow(window);
    // Two values are spoiled at once to show that the checks go on after the first failure. Index
    // 0 is the stage the messages call Stage 1.
    window.state().document.rocket.stages[0].empty_weight = 0;
    window.state().document.rocket.stages[0].cd = 0;
    robot.seen.clear();
    pressLaunch(window);
    QStringList launch_messages;
    for (const altiq::testing::SeenModal& seen : robot.seen) {
        // Only boxes with this title are counted, so a box with another title does not disturb the
        // comparison. The order of the messages matters: weight first, then drag coefficient.
        if (seen.title == "TovaXP") {
            QCOMPARE(seen.icon, QMessageBox::Warning);
            launch_messages << seen.text;
        }
    }
    QCOMPARE(launch_messages,
             QStringList({"Weight for Stage 1 needed!", "Stage 1 Drag Coefficient needed!"}));
    QCOMPARE(runState(window), RunState::idle);
    QVERIFY(!window.flightTimer().timerActive());
    QVERIFY(!QFile::exists(workspace.path("altiq.out")));
}

void FlightRunTest::aModalDialogDoesNotStopTheFlight() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showWindow(window);
    QAction* launch = window.commandAction(altiq::kCmdLaunch);
    bool ended_behind_the_dialog = false;
    // Queued before the dialog opens, because triggering About does not return until the dialog is
    // closed. The timer fires inside the dialog's own event loop, while the captured locals are
    // still alive.
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        // Both parts are needed: the flight has reached its end, and the dialog was still open
        // when it did.
        ended_behind_the_dialog = waitUntilIdle(window) && about != nullptr && about->isVisible();
        // Closing the dialog is what lets the About trigger below return.
        if (about != nullptr) about->close();
    });
    launch->trigger();
    window.commandAction(altiq::kCmdAbout)->trigger();
    QVERIFY(ended_behind_the_dialog);
    QCOMPARE(readAll(workspace.path("altiq.out")), readAll(kGolden + "altiq.out"));
}

void FlightRunTest::unwritableOutputKeepsTheResultAndSaysSoOnce() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showWindow(window);
    // /proc accepts no new files, even from root, so this write fails whoever runs the test. The
    // plot path fails for another reason: its directory does not exist.
    window.state().session.paths.output_path = "/proc/altiq.out";
    const QString plot = workspace.path("gone/altiq.plt");
    window.state().session.paths.plot_path = plot.toStdString();
    robot.seen.clear();
    pressLaunch(window);
    QVERIFY(waitUntilIdle(window));
    // The box may come up after the run has gone idle, so it is waited for. The further 50 ms give
    // a second box time to appear, which would make the count below fail.
    QVERIFY(QTest::qWaitFor([&] { return !robot.seen.empty(); }, 5000));
    QTest::qWait(50);
    // One box for both files, each named with the system's reason.
    QCOMPARE(robot.seen.size(), std::size_t{1});
    QCOMPARE(robot.seen[0].title, QString("Oops!"));
    QCOMPARE(robot.seen[0].icon, QMessageBox::Warning);
    const QStringList lines = robot.seen[0].text.split('\n');
    QCOMPARE(lines.size(), 2);
    // Only the start of this line is fixed, as the reason the system gives for /proc is left open.
    // A missing directory has one known reason, so the other line is compared whole.
    QVERIFY2(lines[0].startsWith("/proc/altiq.out was not written: "), qPrintable(lines[0]));
    QCOMPARE(lines[1], plot + " was not written: No such file or directory");
    QVERIFY(!QFile::exists(workspace.path("gone")));
    const altiq::ProgramState& state = window.state();
    // A failed write must not cost the user the flight: the results and the selection of the last
    // sample are still there.
    QVERIFY(state.flight.results.apogee_altitude_ft > 300);
    QCOMPARE(state.session.display.selected_index, state.flight.history.count - 1);
}

void FlightRunTest::anEditWhilePausedEndsTheFlightAndTheNextLaunchFliesFromZero() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showWindow(window);
    QAction* launch = window.commandAction(altiq::kCmdLaunch);
    launch->trigger();
    // Lets the timer fly for a moment, so that there is progress to lose when the edit resets the
    // flight to 0.
    QTest::qWait(50);
    launch->trigger();
    QCOMPARE(runState(window), RunState::paused);
    robot.seen.clear();
    // Data > Rocket, OK as the user presses it.
    QTimer::singleShot(0, [] {
        // Runs inside the Rocket dialog's event loop. The OK button is found by its object name,
        // the control number "1".
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) return;
        auto* ok = dialog->findChild<QPushButton*>("1");
        if (ok != nullptr) QTest::mouseClick(ok, Qt::LeftButton);
    });
    window.commandAction(altiq::kCmdRocket)->trigger();
    // OK was pressed without changing a value, and that alone ends the paused flight and clears
    // its time and results.
    QCOMPARE(runState(window), RunState::idle);
    QCOMPARE(window.state().flight.state.flight_time, 0.0);
    QCOMPARE(window.state().flight.results.max_velocity, 0.0);
    // Gives a leftover timer tick the chance to show itself before the timer and the files are
    // checked.
    QTest::qWait(50);
    QVERIFY(!window.flightTimer().timerActive());
    QVERIFY(!QFile::exists(workspace.path("altiq.out")));
    QVERIFY(!QFile::exists(workspace.path("altiq.plt")));

    // Launch asks nothing and flies the whole flight from 0 again.
    launch->trigger();
    // Since the run is idle and no longer paused, this launch does not ask whether to continue; no
    // answer has been queued for it either.
    QVERIFY(robot.seen.empty());
    QVERIFY(waitUntilIdle(window));
    QCOMPARE(readAll(workspace.path("altiq.out")), readAll(kGolden + "altiq.out"));
    QCOMPARE(readAll(workspace.path("altiq.plt")), readAll(kGolden + "altiq.plt"));
}

void FlightRunTest::aFullDiskKeepsThePreviousFilesAndTheFlight() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showWindow(window);
    altiq::testing::writeText(workspace.path("altiq.out"), "previous flight\n");
    altiq::testing::writeText(workspace.path("altiq.plt"), "previous plot\n");
    robot.seen.clear();
    {
        // The fault lasts as long as this object, so it needs a name and a block of its own. The
        // block covers the flight and its message, and ends before the files are read back.
        const altiq::AtomicWriteFault full_disk;
        pressLaunch(window);
        QVERIFY(waitUntilIdle(window));
        QVERIFY(QTest::qWaitFor([&] { return !robot.seen.empty(); }, 5000));
    }
    // One box reports both failures, the text file first and the plot second.
    QCOMPARE(
        robot.messageTexts(),
        QStringList{workspace.path("altiq.out") + " was not written: No space left on device\n" +
                    workspace.path("altiq.plt") + " was not written: No space left on device"});
    QCOMPARE(readAll(workspace.path("altiq.out")), QByteArray("previous flight\n"));
    QCOMPARE(readAll(workspace.path("altiq.plt")), QByteArray("previous plot\n"));
    // No temporary file is left beside them.
    QCOMPARE(QDir(workspace.path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp"),
             QStringList());
    QCOMPARE(window.state().session.display.selected_index,
             window.state().flight.history.count - 1);
    QVERIFY(window.state().flight.results.apogee_altitude_ft > 300);
}

void FlightRunTest::tenTimesRealTimePlaysAtTheScreensRateToTheGoldenFiles() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    // Set before the launch, as the timer interval is checked straight after it.
    window.state().document.settings.playback_speed = altiq::kPlaybackTenTimes;
    showWindow(window);

    QElapsedTimer wall;
    wall.start();
    pressLaunch(window);
    QCOMPARE(runState(window), RunState::running);
    const double rate = window.screen()->refreshRate();
    // One tick per screen refresh, rounded up to whole milliseconds: at 60 Hz, 1000 / 60 = 16.67
    // gives 17. Rounding down would tick faster than the screen can show.
    QCOMPARE(window.flightTimer().timerInterval(), static_cast<int>(std::ceil(1000.0 / rate)));
    QVERIFY(waitUntilIdle(window));
    // The flight's time never runs ahead of ten times the wall clock.
    const double flight_ms = window.state().flight.state.flight_time * 1000;
    // A flight of 5.45 s is 5450 ms and must take at least 545 ms. The clock was started before
    // the launch, so it can only read too much, never too little.
    QVERIFY2(static_cast<double>(wall.elapsed()) >= flight_ms / 10,
             qPrintable(QString::number(wall.elapsed())));
    // The playback speed changes only how fast the flight is shown; the files match those of a
    // flight at the default speed.
    QCOMPARE(readAll(workspace.path("altiq.out")), readAll(kGolden + "altiq.out"));
    QCOMPARE(readAll(workspace.path("altiq.plt")), readAll(kGolden + "altiq.plt"));
}

QTEST_MAIN(FlightRunTest)
#include "flight_run_test.moc"

// The second method on a stage whose drag table holds nothing (a profile named, none read): the
// flight uses the typed Cd, says so in one message, and flies as the stage's Cd flies.
void FlightRunTest::anEmptyDragTableFliesOnTheTypedCdAndSaysSoOnce() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showWindow(window);
    altiq::ProgramState& state = window.state();
    state.document.settings.calc_method = altiq::kKorvalinMethod;
    // An all-zero table together with a profile marked as used and a file name makes up the case
    // of a profile that was named but not read.
    state.document.korvalin.drag_table[0].fill(0.0f);
    state.document.korvalin.drag_profile_used[0] = 1;
    state.document.korvalin.drag_profile_file[0] = "nosuch.drg";
    robot.seen.clear();
    pressLaunch(window);
    QVERIFY(waitUntilIdle(window));
    QCOMPARE(robot.seen.size(), std::size_t{1});
    QCOMPARE(robot.seen[0].title, QString("TovaXP"));
    QCOMPARE(robot.seen[0].text,
             QString("Stage 1 has no drag table (its drag profile file <nosuch.drg> is not read): "
                     "the flight uses its drag coefficient 0.600."));
    // The 255.6 ft belong to this method with the typed Cd; the reference flight under the default
    // method goes above 300 ft.
    QVERIFY(qAbs(state.flight.results.apogee_altitude_ft - 255.6) < 0.05);
    // Adding 0.0 turns 0.6f into a double that keeps the float's rounding, about 0.60000002. A
    // plain 0.6 would differ from the stored float by more than QCOMPARE allows.
    QCOMPARE(static_cast<double>(state.document.korvalin.drag_table[0][100]), 0.6f + 0.0);

    // The table now holds the Cd: the next flight says nothing.
    robot.seen.clear();
    pressLaunch(window);
    QVERIFY(waitUntilIdle(window));
    QVERIFY(robot.seen.empty());
}

// Runs the test below once for each calculation method. The column name and its int type have to
// match the QFETCH there.
void FlightRunTest::aFirstStageLeftOnThePadSaysSoOnceAndShowsNoFlight_data() {
    QTest::addColumn<int>("method");
    QTest::newRow("own method") << int(altiq::kOwnMethod);
    QTest::newRow("second method") << int(altiq::kKorvalinMethod);
}

// A two-stage rocket on a 100 kg booster: the booster never lifts off, and the sustainer lit on
// the pad is no flight. One message, no result, no files.
void FlightRunTest::aFirstStageLeftOnThePadSaysSoOnceAndShowsNoFlight() {
    QFETCH(int, method);
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showWindow(window);
    altiq::ProgramState& state = window.state();
    state.document.settings.calc_method = method;
    // The count is raised before the two calls that set up the added stage. Only then is the
    // booster, stage index 0, made too heavy to lift.
    state.document.rocket.stage_count = 2;
    altiq::fill_upper_stage_defaults(state.document.rocket);
    altiq::prepare_stages_in_use(state);
    state.document.rocket.stages[0].empty_weight = 100;
    robot.seen.clear();
    pressLaunch(window);
    QVERIFY(waitUntilIdle(window));
    QTest::qWait(50);
    QStringList flight_messages;
    for (const altiq::testing::SeenModal& seen : robot.seen) {
        // Messages with this title are collected after a further 50 ms of waiting, so a repeated
        // message would show up as a second entry.
        if (seen.title == "TovaXP") flight_messages << seen.text;
    }
    QCOMPARE(flight_messages, QStringList{QString(altiq::kNoLiftoffMessage)});
    QVERIFY(!window.flightTimer().timerActive());
    // Everything is back at its empty state: no flight time, no samples at all and no results, so
    // nothing of the sustainer's burn on the pad is shown.
    QCOMPARE(state.flight.state.flight_time, 0.0);
    QCOMPARE(state.flight.history.count, 0);
    QCOMPARE(state.flight.results.apogee_altitude_ft, 0.0);
    QCOMPARE(state.flight.results.max_velocity, 0.0);
    QVERIFY(!QFile::exists(workspace.path("altiq.out")));
    QVERIFY(!QFile::exists(workspace.path("altiq.plt")));
}
