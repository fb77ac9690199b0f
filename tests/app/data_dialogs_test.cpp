// The rocket, stage, environment and option dialogs on a started program: what they show on
// opening, what OK stores and that Cancel, Escape and the close box store nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QtTest>

#include "dialog_test_support.h"
#include "dialogs/calculations_dialog.h"
#include "dialogs/complex_stage_dialog.h"
#include "dialogs/display_dialog.h"
#include "dialogs/environment_dialog.h"
#include "dialogs/rocket_dialog.h"
#include "dialogs/stage_dialog.h"
#include "dialogs/units_dialog.h"
#include "display/recording_surface.h"
#include "model/rocket_model.h"
#include "motors/motor_table.h"
#include "shell/motor_rows.h"
#include "shell/page_display.h"
#include "shell/run_control.h"
#include "shell/window_commands.h"
#include "sim/atmosphere.h"

using namespace altiq;
using namespace altiq::testing;

namespace {

// The motor chosen in a motor table as the motor list showed it: "designation  maker code".
QString chosenMotorLabel(QWidget* dialog, const char* id) {
    auto* table = control<QTableView>(dialog, id);
    // The table's current row is the choice. Row and columns are read through the view's own
    // model, so they hold under any sorting or filter; the maker code comes from the tool tip,
    // giving for example "A8  ES".
    const int row = table->currentIndex().row();
    const QAbstractItemModel* model = table->model();
    return model->index(row, kMotorDesignation).data().toString() + "  " +
           model->index(row, kMotorMaker).data(Qt::ToolTipRole).toString();
}

// The table row showing motor table index `motor` (invalid when filtered out).
QModelIndex motorRowIndex(QTableView* table, int motor) {
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(table->model());
    // Rows of the source model are motor table indices, so the proxy's mapping alone leads from a
    // motor to its place on screen.
    return proxy->mapFromSource(proxy->sourceModel()->index(motor, kMotorDesignation));
}

// Clicks the row of motor table index `motor`.
void clickMotor(QWidget* dialog, const char* id, int motor) {
    auto* table = control<QTableView>(dialog, id);
    const QModelIndex index = motorRowIndex(table, motor);
    QVERIFY(index.isValid());
    // A row outside the visible part has its rectangle outside the viewport, where a click would
    // miss it, so the table is scrolled first.
    table->scrollTo(index);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
}

// The designations a motor table shows, top to bottom.
QStringList shownDesignations(QTableView* table) {
    QStringList shown;
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        shown << table->model()->index(r, kMotorDesignation).data().toString();
    }
    return shown;
}

// Finds a motor's index in the catalogue by its full name, maker first, as in "ES  A8"; the list
// labels have the two the other way round. A name that is not there ends the whole test program
// through qFatal(), so callers need not check the index.
int motorNamed(const ProgramState& state, const std::string& name) {
    for (int i = 0; i < motor_count(state.catalogues.motors); ++i) {
        if (state.catalogues.motors.names[i] == name) return i;
    }
    qFatal("no motor %s", name.c_str());
}

// The data dialogs in the order of the tests' tables: rocket, stage, complex stage, environment,
// units, display, calculations.
std::unique_ptr<QDialog> makeDataDialog(int dialog, ProgramState& state, Notifier& notifier) {
    switch (dialog) {
        case 0:
            return std::make_unique<RocketDialog>(state, notifier, nullptr);
        case 1:
            return std::make_unique<StageDialog>(state, notifier, 0, nullptr, nullptr);
        case 2:
            return std::make_unique<ComplexStageDialog>(state, notifier, 0, nullptr, nullptr);
        case 3:
            return std::make_unique<EnvironmentDialog>(state, notifier, nullptr);
        case 4:
            return std::make_unique<UnitsDialog>(state, notifier, nullptr);
        case 5:
            return std::make_unique<DisplayDialog>(state, notifier, nullptr);
        default:
            return std::make_unique<CalculationsDialog>(state, notifier, nullptr);
    }
}

}  // namespace

// Opens the dialogs on a state filled by startWithCatalogue(), works their controls by object name
// and then compares the state. The names are mostly numbers that have a meaning only within one
// dialog, but "1" is OK and "2" is Cancel throughout. Each test has a state of its own and shares
// only the silent notifier; the tests that check messages bring a RecordingNotifier. Tests that
// must leave the state alone compare snapshot() from before the dialog opened with one taken after
// it closed.
class DataDialogsTest : public QObject {
    Q_OBJECT

    // What the dialogs' follow-up work (the consistency pass) says is not what these tests check.
    SilentNotifier notifier;

  private slots:
    void rocketDialogShowsAndStoresTheRocket() {
        ProgramState state;
        startWithCatalogue(state);
        RocketDialog dialog(state, notifier, nullptr);
        showDialog(dialog);
        QCOMPARE(dialog.windowTitle(), QString("General Rocket Data"));
        QCOMPARE(text(&dialog, "105"), QString("Estes Alpha III"));
        QCOMPARE(text(&dialog, "104"), QString("0.600"));
        QVERIFY(control<QRadioButton>(&dialog, "101")->isChecked());
        // With one stage the second stage's drag coefficient and the delay in "112" have no use
        // and are disabled, though they still show values.
        QVERIFY(!control(&dialog, "118")->isEnabled());
        QVERIFY(!control(&dialog, "112")->isEnabled());
        // A second stage without a drag coefficient shows stage 1's.
        QCOMPARE(text(&dialog, "118"), QString("0.600"));

        // Each label names the stages still joined at that point of the flight. Three stages give
        // 1+2+3, 2+3 and 3; going back to two has to shorten the first two labels, empty the third
        // and disable "119" again.
        click(&dialog, "103");
        QCOMPARE(control<QLabel>(&dialog, "501")->text(), QString("Stages 1+2+3"));
        QCOMPARE(control<QLabel>(&dialog, "502")->text(), QString("Stages 2+3"));
        QCOMPARE(control<QLabel>(&dialog, "503")->text(), QString("Stage 3"));
        QVERIFY(control(&dialog, "119")->isEnabled());
        click(&dialog, "102");
        QCOMPARE(control<QLabel>(&dialog, "501")->text(), QString("Stages 1+2"));
        QCOMPARE(control<QLabel>(&dialog, "502")->text(), QString("Stage 2"));
        QCOMPARE(control<QLabel>(&dialog, "503")->text(), QString(""));
        QVERIFY(!control(&dialog, "119")->isEnabled());
        QVERIFY(!control<QRadioButton>(&dialog, "110")->isChecked());
        QVERIFY(control(&dialog, "113")->isEnabled() == false);
        QVERIFY(control(&dialog, "112")->isEnabled());

        type(&dialog, "105", "Two Stager");
        type(&dialog, "118", "0.45");
        type(&dialog, "112", "1.5");
        // Button 109 clears nose_sharp and 121 makes the second stage complex, as the checks after
        // OK show.
        click(&dialog, "109");
        click(&dialog, "121");
        click(&dialog, "1");
        QCOMPARE(state.document.rocket.name, std::string("Two Stager"));
        QCOMPARE(state.document.rocket.stage_count, 2);
        QCOMPARE(state.document.rocket.nose_sharp, 0);
        QCOMPARE(state.document.rocket.stages[1].cd, 0.45);
        QCOMPARE(state.document.rocket.stages[1].complex, 1);
        QCOMPARE(state.document.rocket.stages[0].separation_delay, 1.5);
        // OK carries the new coefficient on into the korvalin drag table. Row 1 is the second
        // stage, entry 500 stands for the rest of the row, and the table holds floats, hence
        // 0.45f.
        QCOMPARE(state.document.korvalin.drag_table[1][500], 0.45f);
        QCOMPARE(state.flight.state.flight_time, 0.0);
    }

    void cancelEscapeAndCloseBoxStoreNothing_data() {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<int>("how");
        const char* names[] = {"rocket", "stage",   "complex",     "environment",
                               "units",  "display", "calculations"};
        const char* hows[] = {"Cancel", "Escape", "close box"};
        // Dialog numbers follow the cases of makeDataDialog(). Seven dialogs times three ways,
        // less the one the units dialog lacks, make 20 rows.
        for (int d = 0; d < 7; ++d) {
            for (int h = 0; h < 3; ++h) {
                if (d == 4 && h == 0) continue;  // the units dialog has OK only
                QTest::addRow("%s %s", names[d], hows[h]) << d << h;
            }
        }
    }

    void cancelEscapeAndCloseBoxStoreNothing() {
        QFETCH(int, dialog);
        QFETCH(int, how);
        ProgramState state;
        startWithCatalogue(state);
        // The complex stage dialog gets a stage that is marked complex; the other dialogs get a
        // simple one.
        state.document.rocket.stages[0].complex = dialog == 2 ? 1 : 0;
        // A flight time other than 0 acts as a marker: a dialog that reset the flight although it
        // was dismissed would lose it.
        state.flight.state.flight_time = 12.5;
        // Taken before the dialog is even built, so a value changed merely by opening it would
        // show up as well.
        const std::string before = snapshot(state);
        std::unique_ptr<QDialog> d = makeDataDialog(dialog, state, notifier);
        showDialog(*d);
        // Change everything that can be changed.
        for (QLineEdit* edit : d->findChildren<QLineEdit*>()) {
            if (edit->isEnabled() && !edit->isReadOnly()) {
                // Moving the focus from field to field also sets off whatever a field does when it
                // is left, as it would for a user.
                edit->setFocus();
                edit->selectAll();
                edit->insert("7");
            }
        }
        for (QAbstractButton* button : d->findChildren<QAbstractButton*>()) {
            // Only radio buttons and check boxes are clicked, since OK or Cancel would close the
            // dialog here. Whether a button is enabled is asked just before its click, because an
            // earlier click may have changed that.
            if (button->isEnabled() && (qobject_cast<QRadioButton*>(button) != nullptr ||
                                        qobject_cast<QCheckBox*>(button) != nullptr)) {
                button->click();
            }
        }
        if (how == 0) click(d.get(), "2");
        if (how == 1) QTest::keyClick(d.get(), Qt::Key_Escape);
        if (how == 2) d->close();
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(snapshot(state), before);
        QCOMPARE(state.flight.state.flight_time, 12.5);
    }

    void stageDialogListsMotorsInSortedOrderAndFollowsTheSelection() {
        ProgramState state;
        startWithCatalogue(state);
        // A plain widget stands in for the motor browser: the dialog only has to show and hide it.
        QWidget browser;
        StageDialog dialog(state, notifier, 0, &browser, nullptr);
        showDialog(dialog);
        QCOMPARE(dialog.windowTitle(), QString("First Stage"));
        auto* table = control<QTableView>(&dialog, "102");
        QCOMPARE(table->model()->rowCount(), motor_count(state.catalogues.motors));
        const auto* proxy = qobject_cast<QSortFilterProxyModel*>(table->model());
        // The first two rows and the last are compared with the catalogue's own labels.
        // mapToSource() turns a shown row into the motor table index that list_labels is indexed
        // by.
        for (int row : {0, 1, table->model()->rowCount() - 1}) {
            const int motor = proxy->mapToSource(proxy->index(row, 0)).row();
            QCOMPARE(proxy->index(row, kMotorDesignation).data().toString() + "  " +
                         proxy->index(row, kMotorMaker).data(Qt::ToolTipRole).toString(),
                     QString::fromStdString(state.catalogues.motors.list_labels[motor]));
        }
        const int a8 = motorNamed(state, "ES  A8");
        QCOMPARE(chosenMotorLabel(&dialog, "102"), QString("A8  ES"));
        QCOMPARE(state.session.browser_motor, a8);
        QVERIFY(!control(&dialog, "107")->isEnabled());
        QVERIFY(!control(&dialog, "106")->isEnabled());
        QCOMPARE(text(&dialog, "103"), QString("1.200  oz."));
        QCOMPARE(text(&dialog, "104"), QString("0.976  in."));
        QCOMPARE(text(&dialog, "101"), QString("1"));
        QCOMPARE(QApplication::focusWidget(), control(&dialog, "102-filter"));

        QTest::keyClick(table, Qt::Key_Down);
        // The browser's motor follows the selection at once, before OK. The rocket does not: after
        // Cancel below, the core motor is still the A8.
        QCOMPARE(state.session.browser_motor, proxy->mapToSource(table->currentIndex()).row());
        QVERIFY(!browser.isVisible());
        click(&dialog, "109");
        QVERIFY(browser.isVisible());
        // close() only hides a widget that is not set to delete itself, so button 109 can bring
        // the same one back.
        browser.close();  // its close box hides it
        QVERIFY(!browser.isVisible());
        click(&dialog, "109");
        QVERIFY(browser.isVisible());
        // Cancel has to take the browser off the screen along with the dialog.
        click(&dialog, "2");
        QVERIFY(!browser.isVisible());
        QCOMPARE(state.document.rocket.stages[0].core_motor, a8);
    }

    void keyboardReachesEveryStageControlInLayoutOrder() {
        ProgramState state;
        startWithCatalogue(state);
        StageDialog dialog(state, notifier, 0, nullptr, nullptr);
        showDialog(dialog);
        dialog.activateWindow();
        // Focus and Tab work only in the active window, so the test waits until the dialog is
        // that.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // The motor's filter field first, then its choosers and table; the airstart delay and
        // "from stage separation" are disabled for stage 1.
        QCOMPARE(QApplication::focusWidget(), control(&dialog, "102-filter"));
        for (const char* next : {"102-class", "102-diameter", "102-maker", "102", "101", "108",
                                 "103", "105", "104", "109"}) {
            // The key goes to whichever widget has the focus, so each stop depends on the one
            // before and the first control out of order fails by name.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString(next));
        }
        // Alt+N goes to the number of motors; Enter is OK.
        QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), control(&dialog, "101"));
        // The field held 1. A stored count of 3, not 13 or 31, shows that arriving by the mnemonic
        // selects the text, so that typing replaces it.
        QTest::keyClicks(QApplication::focusWidget(), "3");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(state.document.rocket.stages[0].core_count, 3);
    }

    void environmentMnemonicChoosesAPreset() {
        ProgramState state;
        startWithCatalogue(state);
        // The expected text below is in °C, so the unit is fixed here.
        state.document.settings.units.temperature = 0;
        EnvironmentDialog dialog(state, notifier, nullptr);
        showDialog(dialog);
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(control<QRadioButton>(&dialog, "102")->isChecked());  // an animated click
        QCOMPARE(text(&dialog, "106"), QString("25.0  °C"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // Model 3 is the one the state started with; Escape drops the preset chosen in between.
        QCOMPARE(state.document.environment.model, 3);
    }

    void weightIncludingMotorsStoresTheEmptyWeight() {
        ProgramState state;
        startWithCatalogue(state);
        StageDialog dialog(state, notifier, 0, nullptr, nullptr);
        showDialog(dialog);
        // Typing the weight with motors makes the empty weight a derived value, so its own field
        // "103" turns read-only. 3.0 oz are 0.0850486 kg; less the 0.0162 kg of the one A8,
        // 0.0688486 kg are stored.
        type(&dialog, "105", "3.0");
        QVERIFY(control<QLineEdit>(&dialog, "103")->isReadOnly());
        click(&dialog, "1");
        QVERIFY(qAbs(state.document.rocket.stages[0].empty_weight - (3.0 * 0.028349523 - 0.0162)) <
                1e-12);
    }

    void metresShowMillimetresAndStoreInches() {
        ProgramState state;
        startWithCatalogue(state);
        UnitsDialog units(state, notifier, nullptr);
        showDialog(units);
        click(&units, "102");
        click(&units, "1");
        QCOMPARE(state.document.settings.units.linear, 1);
        // The results panel's acceleration goes metric with the linear unit.
        SilentNotifier quiet;
        // The panel has a maximum acceleration to show only after a flight, so one is flown before
        // painting.
        fly_whole_flight(state, quiet);
        RecordingSurface page;
        paint_program_page(page, state, {}, 1280, 1024);
        const RecordedCall* accel = nullptr;
        for (const RecordedCall& call : page.calls) {
            // Keeps a pointer into page.calls, so nothing more may be painted on this page while
            // accel is in use.
            if (call.text.starts_with("max accel'n: ")) accel = &call;
        }
        QVERIFY(accel != nullptr);
        // The figure and its unit may be drawn by separate calls, so the text is gathered along
        // the line from the label onwards.
        const std::string line = page.line_at(accel->y, accel->x);
        QVERIFY2(line.find(" m/sec\u00b2") != std::string::npos, line.c_str());

        StageDialog dialog(state, notifier, 0, nullptr, nullptr);
        showDialog(dialog);
        // The stage holds 0.976 inches, and 0.976 × 25.4 = 24.7904, shown to three decimals.
        // Typing 25.4 mm must then store exactly one inch.
        QCOMPARE(text(&dialog, "104"), QString("24.790  mm."));
        type(&dialog, "104", "25.4");
        click(&dialog, "1");
        QCOMPARE(state.document.rocket.stages[0].diameter, 1.0);
    }

    void secondStageIgnitionAndDelays() {
        ProgramState state;
        startWithCatalogue(state);
        state.document.rocket.stage_count = 2;
        // The defaults for upper stages go in first, so that the delay of 2.0 set next is not
        // overwritten by them.
        fill_upper_stage_defaults(state.document.rocket);
        state.document.rocket.stages[1].airstart_delay = 2.0;
        RecordingNotifier shown;
        // The stage argument counts from 0, so 1 opens the second stage.
        StageDialog dialog(state, shown, 1, nullptr, nullptr);
        showDialog(dialog);
        QCOMPARE(dialog.windowTitle(), QString("Second Stage"));
        QVERIFY(control<QRadioButton>(&dialog, "107")->isChecked());
        type(&dialog, "106", "-1");
        type(&dialog, "101", "0");
        click(&dialog, "108");
        // No motors and a negative delay are refused at OK, one after the other; nothing is
        // stored until both are mended.
        click(&dialog, "1");
        QVERIFY(dialog.isVisible());
        // Both entries are wrong but only the count is reported at first; the delay gets its turn
        // once the count is mended.
        QCOMPARE(shown.messages.back().text,
                 std::string("Stage 2 number of motors must be 1 to 100, not 0."));
        type(&dialog, "101", "2");
        click(&dialog, "1");
        QVERIFY(dialog.isVisible());
        QCOMPARE(shown.messages.back().text,
                 std::string("Stage 2 ignition delay must be 0 to 600 s, not -1."));
        // The count was valid by the second OK, yet the refusal over the delay still holds
        // everything back.
        QCOMPARE(state.document.rocket.stages[1].airstart_delay, 2.0);
        type(&dialog, "106", "1.5");
        click(&dialog, "1");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(state.document.rocket.stages[1].airstart_delay, 1.5);
        QCOMPARE(state.document.rocket.stages[1].core_count, 2);
        // The choice of button 108, made before the two refusals, has outlasted them.
        QCOMPARE(state.document.rocket.stages[1].ignite_from_launch, 1);
    }

    void stageDialogMotorTableFiltersSortsAndChooses() {
        ProgramState state;
        startWithCatalogue(state);
        QWidget browser;
        StageDialog dialog(state, notifier, 0, &browser, nullptr);
        showDialog(dialog);
        auto* table = control<QTableView>(&dialog, "102");
        auto* filter = control<QLineEdit>(&dialog, "102-filter");
        // Alt+M reaches the filter field, which comes before the table.
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_M, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), filter);
        for (const char* chooser : {"102-class", "102-diameter", "102-maker"}) {
            QCOMPARE(control<QComboBox>(&dialog, chooser)->currentText(), QString("any"));
        }

        // Typing filters by designation or maker, case-insensitively; the order is natural.
        QTest::keyClicks(filter, "f2");
        QStringList shown = shownDesignations(table);
        QVERIFY(shown.contains("F23FJ") && shown.contains("F240VM") && !shown.contains("A8"));
        QVERIFY(shown.indexOf("F23FJ") < shown.indexOf("F240VM"));
        filter->clear();
        QTest::keyClicks(filter, "f");
        shown = shownDesignations(table);
        // This is where natural order differs from plain text order: as text "F115SN" comes before
        // "F23FJ" because 1 sorts before 2, but as numbers 23 comes before 115.
        QVERIFY(shown.indexOf("F23FJ") < shown.indexOf("F115SN"));

        // Class F, 24 mm: only F motors of that diameter.
        auto* classes = control<QComboBox>(&dialog, "102-class");
        classes->setCurrentIndex(classes->findText("F"));
        auto* diameters = control<QComboBox>(&dialog, "102-diameter");
        diameters->setCurrentIndex(diameters->findText("24 mm"));
        shown = shownDesignations(table);
        QVERIFY(shown.contains("F240VM"));
        const auto* proxy = qobject_cast<QSortFilterProxyModel*>(table->model());
        // Goes through every row left, so one motor of a wrong class or diameter is enough to
        // fail. The motor's data are found by the source row, not by the shown one.
        for (int r = 0; r < proxy->rowCount(); ++r) {
            const Motor& m =
                state.catalogues.motors.motors[proxy->mapToSource(proxy->index(r, 0)).row()];
            QCOMPARE(m.diameter_mm, 24);
            QCOMPARE(QString::fromStdString(impulse_class_name(m.total_impulse)), QString("F"));
        }

        // Down moves into the table on the first row; Down again chooses the next; the browser
        // and "Weight including motor(s)" follow at once; Return chooses and closes with OK.
        classes->setCurrentIndex(0);
        diameters->setCurrentIndex(0);
        filter->clear();
        QTest::keyClicks(filter, "F115");
        filter->setFocus();
        QTest::keyClick(filter, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), table);
        const int f115 = motorNamed(state, "AT  F115SN");
        QCOMPARE(chosenMotorLabel(&dialog, "102"), QString("F115SN  AT"));
        QCOMPARE(state.session.browser_motor, f115);
        // A reference, so that the last check of this test reads the motor stored by OK, while the
        // weight below is still computed from the unchanged stage.
        const Stage& stage = state.document.rocket.stages[0];
        // The stage has one core motor, so the weight with motors is the empty weight plus one
        // loaded F115SN. weight_field() then gives it the same unit and rounding as the dialog.
        const double loaded =
            stage.empty_weight + state.catalogues.motors.motors[f115].loaded_weight;
        QCOMPARE(text(&dialog, "105"),
                 QString::fromStdString(weight_field(loaded, state.document.settings.units).text));
        QTest::keyClick(table, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(stage.core_motor, f115);
    }

    void complexStageGroups() {
        ProgramState state;
        startWithCatalogue(state);
        Stage& stage = state.document.rocket.stages[0];
        stage.complex = 1;
        const int c6 = motorNamed(state, "Klima  C6");
        // Sets up group 1 with two motors lit after 0.5 s; the dialog has to show these values on
        // opening.
        stage.group_motor[0] = c6;
        stage.group_count[0] = 2;
        stage.group_delay[0] = 0.5;
        ComplexStageDialog dialog(state, notifier, 0, nullptr, nullptr);
        showDialog(dialog);
        QCOMPARE(chosenMotorLabel(&dialog, "110"), QString("C6  Klima"));
        QCOMPARE(text(&dialog, "109"), QString("2"));
        QCOMPARE(text(&dialog, "111"), QString("0.5"));
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), control(&dialog, "102-filter"));  // the core's
        // Group 1 out, group 2 in with a motor of the list.
        type(&dialog, "109", "0");
        type(&dialog, "111", "4.0");
        type(&dialog, "115", "3");
        type(&dialog, "117", "1.25");
        // sorted_order[5] is the motor table index of the sixth motor in list order, which is also
        // the form in which the group stores its motor.
        clickMotor(&dialog, "116", state.catalogues.motors.sorted_order[5]);
        type(&dialog, "121", "10");  // including motors
        click(&dialog, "1");
        // A group set to 0 motors is switched off but keeps its stored motor and delay, so the 4.0
        // typed above is dropped and 0.5 remains.
        QCOMPARE(stage.group_count[0], 0);
        QCOMPARE(stage.group_motor[0], c6);
        QCOMPARE(stage.group_delay[0], 0.5);
        QCOMPARE(stage.group_count[1], 3);
        QCOMPARE(stage.group_motor[1], state.catalogues.motors.sorted_order[5]);
        QCOMPARE(stage.group_delay[1], 1.25);
        // One core motor and the three of group 2 count; group 1, now with none, adds nothing.
        // This sum comes off the 10 oz typed, 0.28349523 kg.
        const double motors =
            state.catalogues.motors.motors[stage.core_motor].loaded_weight +
            3 * state.catalogues.motors.motors[stage.group_motor[1]].loaded_weight;
        QVERIFY(qAbs(stage.empty_weight - (10 * 0.028349523 - motors)) < 1e-12);
    }

    void environmentPresetsAndModelSwitch_data() {
        QTest::addColumn<int>("temperatureUnit");
        QTest::addColumn<QString>("hotDay");
        // Both rows describe the same day: 25 × 1.8 + 32 = 77.
        QTest::addRow("Celsius") << 0 << "25.0  °C";
        QTest::addRow("Fahrenheit") << 1 << "77.0  °F";
    }

    void environmentPresetsAndModelSwitch() {
        QFETCH(int, temperatureUnit);
        QFETCH(QString, hotDay);
        ProgramState state;
        startWithCatalogue(state);
        state.document.settings.units.temperature = temperatureUnit;
        state.document.settings.units.pressure = 1;
        RecordingNotifier shown;
        EnvironmentDialog dialog(state, shown, nullptr);
        showDialog(dialog);
        QVERIFY(control<QRadioButton>(&dialog, "104")->isChecked());
        QCOMPARE(text(&dialog, "108"), QString("0.00234  sl/ft3"));
        QCOMPARE(text(&dialog, "109"), QString("1087.5  ft/sec"));
        const QString pressure = text(&dialog, "107");
        // The hot day preset changes the temperature and leaves the pressure text as it was.
        click(&dialog, "102");
        QCOMPARE(text(&dialog, "106"), hotDay);
        QCOMPARE(text(&dialog, "107"), pressure);

        // A temperature of the user's own does not unseat the chosen preset when recalculated. 20
        // °C is 68 °F and 15 °C is 59 °F, so both rows test the same air.
        type(&dialog, "106", temperatureUnit == 0 ? "20" : "68");
        click(&dialog, "110");
        QVERIFY(control<QRadioButton>(&dialog, "102")->isChecked());
        click(&dialog, "101");
        type(&dialog, "106", temperatureUnit == 0 ? "15" : "59");
        click(&dialog, "110");
        QVERIFY(control<QRadioButton>(&dialog, "101")->isChecked());
        // A pressure of 0 stands for the standard day's; one outside the air's range is refused
        // by ReCalculate, which keeps the text.
        type(&dialog, "107", "0");
        click(&dialog, "110");
        QCOMPARE(text(&dialog, "107"), QString("1013.25  mbar"));
        type(&dialog, "107", "500");
        click(&dialog, "110");
        QCOMPARE(text(&dialog, "107"), QString("500"));
        QCOMPARE(shown.messages.back().text,
                 std::string("Sea level pressure must be 800 to 1100 mbar, not 500."));
        type(&dialog, "107", "1013.25");
        QVERIFY(state.document.environment.model == 3);  // nothing stored before OK

        // The rod length is typed in feet and stored in metres: 3.0 × 0.3048 = 0.9144.
        type(&dialog, "111", "3.0");
        click(&dialog, "1");
        QCOMPARE(state.document.environment.model, 0);
        QVERIFY(qAbs(state.document.environment.rod_length - 0.9144) < 1e-6);
        // On the Fahrenheit row 59 has to come back as (59 − 32) / 1.8 = 15. Air at that
        // temperature carries sound at about 340.3 m/s, which is checked next.
        QCOMPARE(state.document.environment.sea_level_temperature, 15.0f);
        QVERIFY(qAbs(state.flight.state.speed_of_sound - 340.3) < 0.5);
    }

    // Text in the temperature field that gives no number keeps the stored °C itself, not its
    // round trip through the °F the field shows (21.3 °C does not survive one in single
    // precision); ReCalculate and OK alike.
    void environmentUnreadableFahrenheitKeepsTheStoredCelsius_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("recalculateFirst");
        // One text without digits, an empty one and a lone point; each goes straight to OK and
        // once by way of ReCalculate, six rows in all.
        for (const char* typed : {"abc", "", "."}) {
            QTest::addRow("'%s' then OK", typed) << QString(typed) << false;
            QTest::addRow("'%s' then ReCalculate", typed) << QString(typed) << true;
        }
    }

    void environmentUnreadableFahrenheitKeepsTheStoredCelsius() {
        QFETCH(QString, typed);
        QFETCH(bool, recalculateFirst);
        ProgramState state;
        startWithCatalogue(state);
        state.document.settings.units.temperature = kTemperatureFahrenheit;
        state.document.environment.model = kHotDayModel;
        state.document.environment.sea_level_temperature = 21.3f;
        EnvironmentDialog dialog(state, notifier, nullptr);
        showDialog(dialog);
        // 21.3 × 1.8 + 32 = 70.34, shown as 70.3. Reading the shown text back would give about
        // 21.28, so a stored 21.3 must come from the state itself.
        QCOMPARE(text(&dialog, "106"), QString("70.3  °F"));
        type(&dialog, "106", typed);
        if (recalculateFirst) click(&dialog, "110");
        click(&dialog, "1");
        // Exactly: QCOMPARE of two floats would forgive the last digits that a round trip loses.
        const float stored = state.document.environment.sea_level_temperature;
        QVERIFY2(stored == 21.3f, qPrintable(QString::number(stored, 'g', 9)));
    }

    // OK on a dialog whose fields were left as they opened stores what was there, to the last
    // digit, whatever the units the fields show.
    void okWithUntouchedFieldsKeepsEveryValue_data() {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<int>("unitSet");
        const char* names[] = {"rocket", "stage",   "complex",     "environment",
                               "units",  "display", "calculations"};
        const char* sets[] = {"ft oz F inHg", "m kg C mbar", "ft lb F lbft2", "m oz F mbar"};
        for (int d = 0; d < 7; ++d) {
            for (int u = 0; u < 4; ++u) QTest::addRow("%s %s", names[d], sets[u]) << d << u;
        }
    }

    void okWithUntouchedFieldsKeepsEveryValue() {
        QFETCH(int, dialog);
        QFETCH(int, unitSet);
        ProgramState state;
        startWithCatalogue(state);
        UnitChoice& units = state.document.settings.units;
        // Together these lines make up the set named in the row. Set 1, for example, gives linear
        // 1, weight 2, temperature 0 and pressure 1: "m kg C mbar".
        units.linear = unitSet % 2;
        units.weight = std::array{0, 2, 1, 0}[unitSet];
        units.temperature = unitSet == 1 ? 0 : 1;
        units.pressure = std::array{2, 1, 0, 1}[unitSet];
        units.velocity = unitSet;
        units.density = unitSet % 2;
        Stage& stage = state.document.rocket.stages[0];
        stage.complex = dialog == 2 ? 1 : 0;
        // These values have more digits than the fields show. 0.0337 kg is 1.18873 oz, shown as
        // 1.189, which read back would be 0.0337076 kg, so storing the shown text would change the
        // snapshot.
        stage.empty_weight = 0.0337;
        stage.diameter = 0.981;
        stage.cd = 0.4567;
        stage.separation_delay = 0.25;
        state.document.rocket.name = "Untouched";
        SilentNotifier silent;
        // A warm day that is not a whole number of degrees in either scale.
        Environment& environment = state.document.environment;
        environment.model = 1;
        environment.sea_level_temperature = 15.3f;
        environment.sea_level_pressure = 1009.7f;
        environment.rod_length = 1.23;
        environment.base_altitude = 123.4;
        // The values derived from the environment and the rocket are brought up to date before the
        // snapshot. Otherwise the work that OK sets off would change them and the dialog would
        // seem to have altered something.
        compute_launch_site_air(environment, state.flight.atmosphere);
        // The atmosphere's speed of sound is in feet per second and the flight state's in metres
        // per second; 3.28084 feet make a metre.
        state.flight.state.speed_of_sound = state.flight.atmosphere.speed_of_sound / 3.28084;
        state.flight.korvalin_state.twice_speed_of_sound = 2 * state.flight.state.speed_of_sound;
        recompute_rocket(state.rocket_records(), silent);
        const std::string before = snapshot(state);

        std::unique_ptr<QDialog> d = makeDataDialog(dialog, state, notifier);
        showDialog(*d);
        click(d.get(), "1");
        QVERIFY(!d->isVisible());
        // Runs the same pass as before the first snapshot, so that both are taken at the same
        // point and differ only by what OK stored.
        recompute_rocket(state.rocket_records(), silent);
        QCOMPARE(snapshot(state), before);
    }

    void optionDialogsStoreOnOk() {
        ProgramState state;
        startWithCatalogue(state);
        const std::string before = snapshot(state);
        UnitsDialog units(state, notifier, nullptr);
        showDialog(units);
        click(&units, "1");
        QCOMPARE(snapshot(state), before);

        state.document.settings.calc_method = 2;
        // Marks a flight that has been flown. OK without a change must keep it, while OK after a
        // new method further down must set it back to 0.
        state.flight.state.flight_time = 3;
        CalculationsDialog calculations(state, notifier, nullptr);
        showDialog(calculations);
        QVERIFY(control<QRadioButton>(&calculations, "106")->isChecked());
        QCOMPARE(text(&calculations, "136"), QString("0.001"));
        click(&calculations, "1");
        QCOMPARE(state.document.settings.calc_method, 2);
        QCOMPARE(state.flight.state.flight_time, 3.0);
        // The first dialog was closed by its OK, so a new one is opened on the state as it now
        // stands.
        CalculationsDialog again(state, notifier, nullptr);
        showDialog(again);
        click(&again, "105");
        click(&again, "103");
        click(&again, "1");
        QCOMPARE(state.document.settings.calc_method, 1);
        QCOMPARE(state.document.settings.integration, 2);
        QCOMPARE(state.flight.state.flight_time, 0.0);

        DisplayDialog display(state, notifier, nullptr);
        showDialog(display);
        QVERIFY(control<QCheckBox>(&display, "104")->isChecked());
        // The ids mean something else in each dialog: here 104 is the full screen box, ticked on
        // opening, 103 selects update mode 2 and 106 puts the data below.
        click(&display, "104");
        click(&display, "103");
        click(&display, "106");
        click(&display, "1");
        QCOMPARE(state.document.settings.full_screen, 0);
        QCOMPARE(state.document.settings.update_mode, 2);
        QCOMPARE(state.document.settings.data_below, 1);
    }

    void displayDialogChoosesThePlaybackSpeed() {
        ProgramState state;
        startWithCatalogue(state);
        struct Button {
            const char* id;
            QString text;
            int speed;
        };
        const Button buttons[] = {{"107", "Real time", kPlaybackRealTime},
                                  {"108", "2×", kPlaybackTwice},
                                  {"109", "5×", kPlaybackFiveTimes},
                                  {"110", "10×", kPlaybackTenTimes},
                                  {"111", "As fast as possible", kPlaybackAsFast}};
        // Each choice opens the dialog showing the one stored before.
        const char* shown = "111";
        // The start state plays as fast as possible, so the first pass expects button 111 to be
        // checked and each later pass the button of the pass before. The last pass returns to 111
        // from 110.
        for (const auto& [button, label, speed] : buttons) {
            DisplayDialog display(state, notifier, nullptr);
            showDialog(display);
            QVERIFY2(control<QRadioButton>(&display, shown)->isChecked(), shown);
            // The label carries an ampersand for its mnemonic, which is removed before the
            // comparison.
            QCOMPARE(control<QRadioButton>(&display, button)->text().remove('&'), label);
            click(&display, button);
            click(&display, "1");
            QCOMPARE(state.document.settings.playback_speed, speed);
            shown = button;
        }
    }
};

QTEST_MAIN(DataDialogsTest)
#include "data_dialogs_test.moc"
