// The rocket database browser, the second method's options with its two tools and the tracking
// calculator, each on a started program.
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>

#include "app_test_support.h"
#include "dialog_test_support.h"
#include "dialogs/korvalin_dialog.h"
#include "dialogs/rocket_browser_dialog.h"
#include "dialogs/tracking_dialog.h"
#include "qt_notifier.h"
#include "shell/run_control.h"
#include "tracking/tracking_log.h"
#include "tracking/tracking_test_data.h"

using namespace altiq;
using namespace altiq::testing;

namespace {

// Takes the text before the first blank, so "375.0 ft." gives 375. Text that is no number gives 0,
// which fails the tolerance checks that use this.
double leadingNumber(const QString& text) {
    return text.section(' ', 0, 0).toDouble();
}

// A second-method flight of the started rocket, then BackTrack in the Korvalin dialog to an
// apogee of `target` ft, the robot answering a question with `answer`.
void backTrackTo(ProgramState& state, ModalRobot& robot, const QString& target,
                 QMessageBox::StandardButton answer) {
    // The method has to be set before the flight, because BackTrack works on a flight flown with
    // it.
    state.document.settings.calc_method = 1;
    SilentNotifier quiet;
    QCOMPARE(fly_whole_flight(state, quiet).outcome, FlightOutcome::completed);
    // The answer is queued before the click because a message box is modal: the click on 113 does
    // not return until the box has been answered.
    robot.answerNext(answer);
    QtNotifier notifier(nullptr);
    // The callable returns false throughout, so it does not interrupt the search. Tests that start
    // no search pass nullptr in its place.
    KorvalinDialog dialog(
        state, notifier, [] { return false; }, nullptr);
    showDialog(dialog);
    // 105 selects the altitude as the target, which is then read from 109 in the settings' unit,
    // feet here. 113 starts the search.
    click(&dialog, "105");
    type(&dialog, "109", target);
    click(&dialog, "113");
}

}  // namespace

// Every test builds its own ProgramState, so none depends on what another left behind. Tests that
// need to see real message boxes use QtNotifier with a ModalRobot; the others collect the messages
// in a RecordingNotifier.
class ToolDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    void browserLoadsAKitIntoTheRocket() {
        const QString fixtures = ALTIQ_FIXTURES_DIR "/database/documented/";
        const QString previous = QDir::currentPath();
        QDir::setCurrent(fixtures);  // vendor.dat is read from the current directory
        ProgramState state;
        startWithCatalogue(state);
        state.session.paths.database_dir = fixtures.toStdString();
        // Two stages and the second stage's chart are set up so that loading a one-stage kit
        // visibly resets both.
        state.document.rocket.stage_count = 2;
        state.session.chart_stage = 1;
        RecordingNotifier notifier;
        RocketBrowserDialog dialog(state, notifier, nullptr);
        showDialog(dialog);
        // The current directory belongs to the whole process, so it is put back as soon as the
        // dialog is open. vendor.dat must have been read by then.
        QDir::setCurrent(previous);
        QCOMPARE(dialog.windowTitle(), QString("Rocket Data Browser"));
        auto* kits = control<QListWidget>(&dialog, "105");
        QCOMPARE(text(&dialog, "106"), QString::number(kits->count()));
        QCOMPARE(kits->item(1)->text(), QString("EST  Alpha III"));

        // The search ignores case and matches part of a name: "alpha" finds "EST  Alpha III" in
        // row 1, and the fields beside the list follow the selection.
        type(&dialog, "115", "alpha");
        click(&dialog, "114");
        QCOMPARE(kits->currentRow(), 1);
        QCOMPARE(text(&dialog, "109"), QString("1.2"));
        QCOMPARE(text(&dialog, "111"), QString("(1999) "));
        QCOMPARE(text(&dialog, "112"), QString("1.00"));
        // Searching again goes on after the kit and, finding nothing more, stays.
        type(&dialog, "115", "ALPHA III");
        click(&dialog, "114");
        // The search starts after the current row, so from row 1 it reaches row 3. The next click
        // finds nothing below and does not wrap round to row 1.
        QCOMPARE(kits->currentRow(), 3);
        click(&dialog, "114");
        QCOMPARE(kits->currentRow(), 3);
        // A vendor without kits keeps the kit; the vendor selection goes back to the kit's.
        auto* vendors = control<QListWidget>(&dialog, "102");
        QCOMPARE(vendors->currentItem()->text(), QString("EST  Estes Industries"));
        // Row 2 is the vendor without kits. Kit row 3 belongs to the vendor in row 1, so the
        // vendor list returns there.
        vendors->setCurrentRow(2);
        QCOMPARE(kits->currentRow(), 3);
        QCOMPARE(vendors->currentRow(), 1);
        // Choosing a vendor that has kits moves the kit list to that vendor's kit, here row 0.
        vendors->setCurrentRow(0);
        QCOMPARE(kits->currentRow(), 0);
        QCOMPARE(text(&dialog, "109"), QString("0.8"));
        kits->setCurrentRow(1);
        click(&dialog, "104");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(state.document.rocket.name, std::string("EST  Alpha III"));
        QCOMPARE(state.document.rocket.stage_count, 1);
        // The chart showed stage index 1, which a one-stage rocket does not have, so it goes back
        // to 0.
        QCOMPARE(state.session.chart_stage, 0);
        // The rocket stores kilograms: the 1.2 shown for this kit is in ounces, and 1.2 *
        // 0.028349523 = 0.0340194276.
        QVERIFY(qAbs(state.document.rocket.stages[0].empty_weight - 0.0340194276) < 1e-7);
    }

    void korvalinOptionsOpenAsStoredAndCancelChangesNothing() {
        ProgramState state;
        startWithCatalogue(state);
        state.session.korvalin_tools.backtrack_stage = 2;
        // Stored in metres whatever the settings' unit is. The dialog shows it in feet: 300 *
        // 3.28084 = 984.25, rounded to 984.3.
        state.session.korvalin_tools.target_altitude = 300;
        // Taken after the tool settings are changed and before the dialog exists, so it also
        // catches a dialog that writes to the state merely by opening.
        const std::string before = snapshot(state);
        RecordingNotifier notifier;
        KorvalinDialog dialog(state, notifier, nullptr, nullptr);
        showDialog(dialog);
        QCOMPARE(dialog.windowTitle(), QString("Korvalin Options"));
        QVERIFY(control<QRadioButton>(&dialog, "110")->isChecked());
        QVERIFY(!control(&dialog, "111")->isEnabled());
        QVERIFY(!control(&dialog, "112")->isEnabled());
        QVERIFY(!control(&dialog, "116")->isEnabled());
        QCOMPARE(text(&dialog, "109"), QString("984.3  ft."));
        // The keyboard focus starts on 103, the Calc button.
        QCOMPARE(QApplication::focusWidget(), control(&dialog, "103"));
        // Several options and the time field are changed so that Cancel has something to discard.
        // Nothing may reach the state before OK.
        for (const char* id : {"102", "108", "105", "114", "115"}) click(&dialog, id);
        type(&dialog, "106", "5");
        click(&dialog, "2");
        QCOMPARE(snapshot(state), before);
        QVERIFY(notifier.messages.empty());
    }

    void korvalinOkCommitsTheOptions() {
        ProgramState state;
        startWithCatalogue(state);
        // With this unit the altitude field is read in metres, so the typed 300 is stored
        // unchanged as 300.0f.
        state.document.settings.units.linear = 1;
        RecordingNotifier notifier;
        KorvalinDialog dialog(state, notifier, nullptr, nullptr);
        showDialog(dialog);
        click(&dialog, "108");
        click(&dialog, "105");
        // The targets exclude each other: choosing the altitude with 105 closes the time field
        // 106.
        QVERIFY(!control(&dialog, "106")->isEnabled());
        type(&dialog, "109", "300");
        click(&dialog, "114");
        click(&dialog, "1");
        // The clicks map to stored values: 108 gives this mach_transition, 105 gives
        // backtrack_mode 2 and 114 gives constant_density 1.
        QCOMPARE(state.document.settings.mach_transition, 9);
        QCOMPARE(state.session.korvalin_tools.backtrack_mode, 2);
        QCOMPARE(state.session.korvalin_tools.target_altitude, 300.0f);
        QCOMPARE(state.document.settings.constant_density, 1);
        QVERIFY(notifier.messages.empty());
    }

    void calcNeedsAFinishedKorvalinFlight() {
        ProgramState state;
        startWithCatalogue(state);
        // No flight is flown in this test, so Calc has nothing to work from and must refuse.
        state.document.settings.calc_method = 2;
        RecordingNotifier notifier;
        KorvalinDialog dialog(state, notifier, nullptr, nullptr);
        showDialog(dialog);
        click(&dialog, "103");
        // The refusal closes the dialog as well as giving the message.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(notifier.texts(),
                 std::vector<std::string>{"You must launch in Korvalin mode first..."});
        QCOMPARE(notifier.messages[0].caption, std::string("Korvalin"));
        // A busy cursor left behind would stay on for the whole application, so the refusal must
        // not leave one set.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void calcAndBackTrackRunTheSearches() {
        ProgramState state;
        startWithCatalogue(state);
        state.document.settings.calc_method = 1;
        RecordingNotifier notifier;
        QCOMPARE(fly_whole_flight(state, notifier).outcome, FlightOutcome::completed);
        // Read now because the searches below reset the flight; flight_time is 0 by the end of the
        // test.
        const float apogee_time = static_cast<float>(state.flight.state.flight_time);
        QVERIFY(notifier.messages.empty());

        KorvalinDialog calc(
            state, notifier, [] { return false; }, nullptr);
        showDialog(calc);
        click(&calc, "103");
        QCOMPARE(notifier.messages.size(), size_t(1));
        QVERIFY(QString::fromStdString(notifier.messages[0].text).startsWith("Optimal Mass = "));
        QVERIFY(QString::fromStdString(notifier.messages[0].text).endsWith(" oz."));
        // Calc leaves no finished flight behind, and the BackTrack below still has to work from
        // that state.
        QCOMPARE(state.flight.korvalin_state.flight_finished, 0);
        QVERIFY(state.session.korvalin_tools.optimal_mass > 0);

        // Emptied so that the checks on messages[0] below see BackTrack's message and not Calc's.
        notifier.messages.clear();
        const double cd = state.document.rocket.stages[0].cd;
        KorvalinDialog backtrack(
            state, notifier, [] { return false; }, nullptr);
        showDialog(backtrack);
        // The target is the time this same rocket has just flown, so the search should find nearly
        // the drag coefficient it already has. Rounding to three decimals and the search's own
        // tolerance are covered by the 2 percent allowed below.
        type(&backtrack, "106", QString::number(apogee_time, 'f', 3));
        click(&backtrack, "113");
        const double found = state.document.rocket.stages[0].cd;
        QVERIFY(qAbs(found / cd - 1) < 0.02);
        // The change is told, old and new value, and nothing is asked inside 0.05 to 3.
        QCOMPARE(notifier.texts(),
                 std::vector<std::string>{format(
                     "Back-tracking changed the drag coefficient of stage 1 from %.3f to %.3f.", cd,
                     found)});
        QCOMPARE(notifier.messages[0].kind, RecordingNotifier::Message::Kind::information);
        // The search must switch itself off and leave the flight reset; otherwise the next launch
        // would start from its last trial.
        QCOMPARE(state.flight.korvalin_state.search_mode, 0);
        QCOMPARE(state.flight.state.flight_time, 0.0);
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // Back-tracking to an apogee of 120 ft gives the default rocket a drag coefficient above 3:
    // a real message box asks first; No keeps the rocket's, Yes applies it and says so.
    void backTrackAsksBeforeADragCoefficientOutsideTheUsualRange() {
        for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            ProgramState state;
            startWithCatalogue(state);
            const double cd = state.document.rocket.stages[0].cd;
            ModalRobot robot;
            backTrackTo(state, robot, "120", answer);
            QVERIFY(!robot.seen.empty());
            // The reference stays valid because backTrackTo has returned and no further box is
            // added to the list.
            const SeenModal& question = robot.seen[0];
            QCOMPARE(question.title, QString("Korvalin"));
            QCOMPARE(question.icon, QMessageBox::Question);
            QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
            // The messages print three decimals, so the old value is formatted the same way before
            // it is looked for.
            const QString old_cd = QString::number(cd, 'f', 3);
            QVERIFY2(question.text.contains("outside the usual 0.05 to 3") &&
                         question.text.contains("Change it from " + old_cd + " to "),
                     qPrintable(question.text));
            // The text holds several " to ", one of them in "0.05 to 3", so the part after the
            // last one is taken and its closing character dropped. An ending such as "to 3.210?"
            // would give 3.21.
            const double found = question.text.section(" to ", -1).chopped(1).toDouble();
            QVERIFY2(found > 3, qPrintable(question.text));
            if (answer == QMessageBox::No) {
                // After No the question is the only box, and both the drag coefficient and the
                // trim factor keep their values.
                QCOMPARE(robot.seen.size(), size_t(1));
                QCOMPARE(state.document.rocket.stages[0].cd, cd);
                QCOMPARE(state.document.korvalin.trim_factor[0], 1.0f);
            } else {
                // After Yes a second box reports the change with the same two figures as the
                // question.
                QCOMPARE(robot.messageTexts(),
                         QStringList({question.text,
                                      QString("Back-tracking changed the drag coefficient of "
                                              "stage 1 from %1 to %2.")
                                          .arg(old_cd, QString::number(found, 'f', 3))}));
                // found was read from text with three decimals while the rocket holds the full
                // value, so they may differ by half of the last digit, 0.0005.
                QVERIFY(qAbs(state.document.rocket.stages[0].cd - found) < 5e-4);
            }
        }
    }

    // A drag coefficient no rocket has (one a saved configuration could not hold) is not offered:
    // a warning says so and the rocket keeps its own.
    void backTrackRefusesADragCoefficientBeyondTheRocketsRange() {
        ProgramState state;
        startWithCatalogue(state);
        const double cd = state.document.rocket.stages[0].cd;
        ModalRobot robot;
        // The robot is set to answer Yes, so an unchanged rocket cannot be the result of a No. A
        // peak of 15 ft needs far more drag than the 120 ft of the test above.
        backTrackTo(state, robot, "15", QMessageBox::Yes);
        QCOMPARE(robot.seen.size(), size_t(1));
        QCOMPARE(robot.seen[0].icon, QMessageBox::Warning);
        QVERIFY2(
            robot.seen[0].text.contains("a rocket's Cd must be more than 0 up to 10. It keeps " +
                                        QString::number(cd, 'f', 3)),
            qPrintable(robot.seen[0].text));
        QCOMPARE(state.document.rocket.stages[0].cd, cd);
        QCOMPARE(state.document.korvalin.trim_factor[0], 1.0f);
    }

    // OK in the tracking calculator renames the rocket to the test set's name, in a message
    // box that says the old and the new name; an unchanged name says nothing.
    void trackingOkTellsTheRocketsNewName() {
        QTemporaryDir dir;
        ProgramState state;
        startWithCatalogue(state);
        // The log goes to a temporary directory that is removed with the test, so no file is left
        // in the working directory.
        state.session.tracking.log_name = dir.filePath("track.txt").toStdString();
        ModalRobot robot;
        QtNotifier notifier(nullptr);
        {
            TrackingDialog dialog(state, notifier, nullptr);
            showDialog(dialog);
            // 120 loads the first test set, and with it the name that OK then gives to the rocket.
            click(&dialog, "120");
            click(&dialog, "1");
        }
        QCOMPARE(state.document.rocket.name, std::string("TRK test data #1"));
        QCOMPARE(robot.seen.size(), size_t(1));
        QCOMPARE(robot.seen[0].title, QString("Altitude Tracking"));
        QCOMPARE(robot.seen[0].icon, QMessageBox::Information);
        QCOMPARE(robot.seen[0].text,
                 QString("The rocket's name changed from \"Estes Alpha III\" to \"TRK test data "
                         "#1\"."));
        TrackingDialog again(state, notifier, nullptr);
        showDialog(again);
        click(&again, "1");
        // The dialog opens with the name stored by the first OK, so this OK changes nothing and
        // the count of boxes stays at 1.
        QCOMPARE(robot.seen.size(), size_t(1));
    }

    // Each test box loads its own set of readings; Enter calculates. The reduction's figures for
    // every set are the core's table; one set shows that the dialog displays them.
    void trackingTestBoxesLoadTheirSetsAndEnterCalculates() {
        QTemporaryDir dir;
        ProgramState state;
        startWithCatalogue(state);
        state.session.tracking.log_name = dir.filePath("track.txt").toStdString();
        RecordingNotifier notifier;
        TrackingDialog dialog(state, notifier, nullptr);
        showDialog(dialog);
        const char* boxes[] = {"120", "121", "122", "123"};
        const char* angles[] = {"113", "114", "115", "116"};
        // Counts down so that the loop ends on set #1, whose calculated figures are checked after
        // it.
        for (int test = 3; test >= 0; --test) {
            const TrackingTestSet& set = kPinkBookTestSets[static_cast<size_t>(test)];
            click(&dialog, boxes[test]);
            for (int i = 0; i < 4; ++i) {
                // The boxes exclude one another although they are check boxes: choosing one clears
                // the other three.
                QCOMPARE(control<QCheckBox>(&dialog, boxes[i])->isChecked(), i == test);
            }
            QCOMPARE(text(&dialog, "117"), QString("TRK test data #%1").arg(test + 1));
            QCOMPARE(text(&dialog, "102"), QString("300.00"));
            const double readings[] = {set.azimuth1, set.elevation1, set.azimuth2, set.elevation2};
            for (int i = 0; i < 4; ++i) {
                QCOMPARE(text(&dialog, angles[i]), QString::number(readings[i], 'f', 2));
            }
        }
        // Return in a field must calculate and not act as OK, so the dialog has to be visible
        // afterwards.
        QTest::keyClick(control(&dialog, "102"), Qt::Key_Return);  // Enter calculates
        QVERIFY(dialog.isVisible());
        QVERIFY(notifier.messages.empty());
        QCOMPARE(text(&dialog, "105"), QString("380.05 ft."));
        // The same height in metres: 380.05 / 3.28084 = 115.84.
        QCOMPARE(text(&dialog, "106"), QString("115.84 m."));
        QCOMPARE(text(&dialog, "107"), QString("6.32 % error"));
        QVERIFY(control<QCheckBox>(&dialog, "108")->isChecked());
        // These two figures are compared with a tolerance: 1 percent here, or 3.75 around 375, and
        // 0.1 plus 2 percent below, about 0.19 around 4.6.
        QVERIFY(qAbs(leadingNumber(text(&dialog, "109")) - 375.0) < 375.0 * 0.01);
        QVERIFY(qAbs(leadingNumber(text(&dialog, "111")) - 4.6) < 0.1 + 4.6 * 0.02);
        QVERIFY(control<QCheckBox>(&dialog, "112")->isChecked());
        // Loading the four sets did not count as calculating; only the Return did.
        QCOMPARE(text(&dialog, "126"), QString("1"));
    }

    // A baseline entered in metres opens in metres, and Calc reads the figure shown there as
    // metres: test set #1's readings over 91.44 m (300 ft) give its 380.05 ft, over 100 m that
    // times 328.084 / 300.
    void trackingReopenedInMetresShowsAndUsesMetres() {
        QTemporaryDir dir;
        ProgramState state;
        startWithCatalogue(state);
        state.session.tracking.log_name = dir.filePath("track.txt").toStdString();
        state.document.settings.tracking_baseline = 300;
        RecordingNotifier notifier;
        {
            TrackingDialog first(state, notifier, nullptr);
            showDialog(first);
            QVERIFY(control<QRadioButton>(&first, "103")->isChecked());
            QCOMPARE(text(&first, "102"), QString("300.00"));
            click(&first, "104");  // the field is then read in metres
            type(&first, "102", "91.44");
            click(&first, "1");
        }
        // OK stores the unit along with the baseline, and this is what makes the next dialog open
        // in metres.
        QCOMPARE(state.document.settings.tracking_baseline_units, int{kBaselineMetres});
        TrackingDialog dialog(state, notifier, nullptr);
        showDialog(dialog);
        QVERIFY(control<QRadioButton>(&dialog, "104")->isChecked());
        QCOMPARE(text(&dialog, "102"), QString("91.44"));
        // The four angles of set #1 are typed by hand, because clicking its test box would also
        // load a baseline.
        type(&dialog, "113", "90");
        type(&dialog, "114", "45");
        type(&dialog, "115", "50");
        type(&dialog, "116", "40");
        click(&dialog, "101");
        QVERIFY(notifier.messages.empty());
        QCOMPARE(text(&dialog, "105"), QString("380.05 ft."));
        type(&dialog, "102", "100");
        click(&dialog, "101");
        // With the angles unchanged the height grows with the baseline: 380.05 * 328.084 / 300 =
        // 415.63.
        QCOMPARE(text(&dialog, "105"), QString("415.63 ft."));
        QCOMPARE(text(&dialog, "106"), QString("126.68 m."));
        // The error is a percentage that follows from the angles alone, so the longer baseline
        // leaves it as it was.
        QCOMPARE(text(&dialog, "107"), QString("6.32 % error"));
    }

    void trackingLogKeepsEarlierSessions() {
        QTemporaryDir dir;
        ProgramState state;
        startWithCatalogue(state);
        const QString log = dir.filePath("track.txt");
        state.session.tracking.log_name = log.toStdString();
        RecordingNotifier notifier;
        {
            TrackingDialog dialog(state, notifier, nullptr);
            showDialog(dialog);
            click(&dialog, "120");
            click(&dialog, "101");
            click(&dialog, "101");
            // The count goes up with each Calc, even when the readings are the same.
            QCOMPARE(text(&dialog, "126"), QString("2"));
            click(&dialog, "2");  // Cancel keeps the name and closes the log
        }
        QCOMPARE(state.document.rocket.name, std::string("Estes Alpha III"));
        // The total is written when the log is closed, so the file is read after Cancel.
        QVERIFY(readFile(log).find("tracks calculated: 2") != std::string::npos);
        const std::string first = readFile(log);
        // The angles stay for the next opening; the log keeps the first session and starts a
        // new one after it, whose count starts at 0.
        TrackingDialog again(state, notifier, nullptr);
        showDialog(again);
        // The session keeps the angles even after Cancel, unlike the rocket's name.
        QCOMPARE(text(&again, "114"), QString("45.00"));
        QCOMPARE(text(&again, "126"), QString("0"));
        const std::string session = tracking_log_session_text(tracking_log_date_today());
        // (the minute may have turned between the opening and this line)
        QCOMPARE(readFile(log).substr(0, first.size() + 15), first + session.substr(0, 15));
        // Only the length is compared for the rest of the session's text, since its time may
        // differ by a minute. Equal sizes show that nothing else was added on opening.
        QCOMPARE(readFile(log).size(), first.size() + session.size());
        click(&again, "121");
        click(&again, "104");
        type(&again, "102", "100");
        click(&again, "1");
        QCOMPARE(state.document.rocket.name, std::string("TRK test data #2"));
        QCOMPARE(state.document.settings.tracking_baseline_units, 1);
        // The baseline is stored in feet whichever unit is chosen: 100 m becomes 328.084.
        QVERIFY(qAbs(state.document.settings.tracking_baseline - 328.084) < 1e-9);
        QVERIFY(readFile(log).starts_with(first));
        // Calc was not clicked in this session, so its total is 0. The dialog object still exists
        // here, which shows that OK itself closes the log.
        QVERIFY(readFile(log).ends_with("tracks calculated: 0\n"));
    }

    void trackingChangeLogFile() {
        QTemporaryDir dir;
        ProgramState state;
        startWithCatalogue(state);
        state.session.tracking.log_name = dir.filePath("first.txt").toStdString();
        RecordingNotifier notifier;
        TrackingDialog dialog(state, notifier, nullptr);
        showDialog(dialog);
        // Replaces the file chooser, so no file dialog opens. The directory does not exist, so the
        // log cannot be created.
        dialog.chooseLogFile = [&] { return dir.filePath("no/such/dir/log.txt"); };
        click(&dialog, "124");
        QCOMPARE(notifier.texts(), std::vector<std::string>{"file open/create error..."});
        QCOMPARE(notifier.messages[0].caption, std::string("Oops!"));
        const QString second = dir.filePath("second.txt");
        dialog.chooseLogFile = [&] { return second; };
        click(&dialog, "124");
        // After the failed attempt a second choice still works, and the field shows the new path.
        QCOMPARE(text(&dialog, "125"), second);
        click(&dialog, "120");
        click(&dialog, "101");
        click(&dialog, "1");
        // The calculation made after the switch is written to the new file, and the session
        // remembers that file for the next opening.
        QVERIFY(readFile(second).find("TRK test data #1") != std::string::npos);
        QCOMPARE(state.session.tracking.log_name, second.toStdString());
    }
};

// Creates the QApplication that widgets need and runs the private slots in the order they are
// declared. The moc file is included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(ToolDialogsTest)
#include "tool_dialogs_test.moc"
