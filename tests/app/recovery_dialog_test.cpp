// The Recovery and Wind dialog driven through its widgets: what is typed reaches the
// configuration file and comes back, lengths and speeds are typed in the settings' units, a value
// outside its range keeps the dialog open naming the field and its range, and OK ends the flight
// shown while Cancel changes nothing.
#include "dialogs/recovery_dialog.h"

#include <QComboBox>
#include <QtTest>
#include <algorithm>

#include "dialog_test_support.h"
#include "motors/motor_table.h"
#include "shell/rocket_config_load.h"
#include "shell/run_control.h"

using namespace altiq;
using namespace altiq::testing;

namespace {

// Sends a real press and release to the button with id "1", so the dialog's own checks run as they
// do for a user. A click does not prove that the dialog closed; callers read result() or
// isVisible() afterwards.
void pressOk(QDialog& d) {
    QTest::mouseClick(control<QAbstractButton>(&d, "1"), Qt::LeftButton);
}

// Finds the motor whose delays the dialog offers: that of the last stage in use. With two stages
// in use it reads stages[1]. core_motor is an index into the motor catalogue, so
// startWithCatalogue must have run first. The reference points into the state and must not outlive
// it.
const Motor& topMotor(const ProgramState& state) {
    const Rocket& r = state.document.rocket;
    return state.catalogues.motors.motors[static_cast<size_t>(
        r.stages[static_cast<size_t>(stages_in_use(r) - 1)].core_motor)];
}

// Called before a dialog is built, so the texts it opens with are already in metres and m/s.
// Without it the fields work in feet and ft/sec.
void useMetricUnits(ProgramState& state) {
    state.document.settings.units.linear = kLinearMetres;
    state.document.settings.units.velocity = kVelocityMetresPerSecond;
}

}  // namespace

class RecoveryDialogTest : public QObject {
    Q_OBJECT

  private slots:
    // Types a value into every part of the dialog, compares the stored record, saves it, loads it
    // into a second state and checks that a new dialog shows the same figures and choices.
    void fieldsRoundTripThroughTheConfigurationFile() {
        ProgramState state;
        startWithCatalogue(state);
        useMetricUnits(state);
        const Motor& motor = topMotor(state);
        // The test picks the chooser's second entry and expects delays[0], so the top motor needs
        // at least one delay.
        QVERIFY(motor.delay_count > 0);
        RecordingNotifier notifier;
        {
            RecoveryDialog d(state, notifier, nullptr);
            showDialog(d);
            type(&d, "400", "5");
            type(&d, "401", "90");
            type(&d, "402", "4,5");  // a decimal comma reads as the point
            type(&d, "403", "270");
            type(&d, "404", "0.143");
            // Choosing the streamer swaps the size fields: the parachute diameter 413 closes and
            // the streamer's 414 and 415 are used instead. The Cd in 416 is filled in by the
            // dialog, not typed.
            click(&d, "412");
            QVERIFY(!control<QWidget>(&d, "413")->isEnabled());
            QVERIFY(control<QWidget>(&d, "414")->isEnabled());
            QCOMPARE(text(&d, "416"), QStringLiteral("0.30"));  // the streamer's usual Cd
            type(&d, "414", "1.2");
            type(&d, "415", "0.05");
            // The main device's diameter stays closed until 420 switches that device on.
            QVERIFY(!control<QWidget>(&d, "423")->isEnabled());
            click(&d, "420");
            QVERIFY(control<QWidget>(&d, "423")->isEnabled());
            type(&d, "423", "0.6");
            type(&d, "426", "0.8");
            type(&d, "427", "120");
            auto* delays = control<QComboBox>(&d, "431");
            // Entry 0 stands for no fixed delay, and the motor's delays follow it, so entry n
            // means delays[n - 1]. Entry 1, chosen below, must therefore store motor.delays[0].
            QCOMPARE(delays->count(), 1 + motor.delay_count);
            QCOMPARE(delays->itemText(0), QStringLiteral("Nearest apogee"));
            QCOMPARE(delays->currentIndex(), 0);
            delays->setCurrentIndex(1);
            QVERIFY(!control<QWidget>(&d, "441")->isEnabled());
            click(&d, "440");
            type(&d, "441", "250");
            pressOk(d);
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QCOMPARE(notifier.texts(), std::vector<std::string>{});
        // Fields not set here, such as deploy, keep their defaults and have to match as well.
        RecoveryAndWind expected;
        expected.rod_angle = 5;
        expected.rod_azimuth = 90;
        expected.wind_speed = 4.5;
        expected.wind_from = 270;
        expected.wind_exponent = 0.143;
        // The order is kind, parachute diameter, the streamer's two sizes and Cd. Sizes that do
        // not belong to the chosen kind are stored as 0, as in the main device below.
        expected.first = {RecoveryKind::streamer, 0, 1.2, 0.05, 0.3};
        expected.main = {RecoveryKind::parachute, 0.6, 0, 0, 0.8};
        expected.main_altitude = 120;
        expected.delay = motor.delays[0];
        expected.field_radius = 250;
        QVERIFY(state.document.recovery == expected);

        QTemporaryDir dir;
        const std::string path = dir.filePath("recovery.tvr").toStdString();
        QVERIFY(save_rocket_config(path, state.document.rocket, state.document.korvalin,
                                   state.document.recovery, state.catalogues.motors, notifier));
        // rfind with position 0 can match only at the start, so this is a prefix test.
        QVERIFY(readFile(QString::fromStdString(path)).rfind("Altiq v2.1\n", 0) == 0);
        // A fresh state has none of the typed values, so whatever the second dialog shows must
        // have come from the file. The units are set again before it opens because the expected
        // texts are metric.
        ProgramState loaded;
        startWithCatalogue(loaded);
        useMetricUnits(loaded);
        QCOMPARE(load_rocket_config(loaded, path, 0, notifier), ConfigLoadResult::loaded);
        RecoveryDialog again(loaded, notifier, nullptr);
        showDialog(again);
        // The fields show fixed decimals and a unit after two blanks: the typed 1.2 comes back as
        // "1.200  m." and "4,5" as "4.5  m/sec".
        const std::pair<const char*, const char*> fields[] = {
            {"400", "5.0"},       {"401", "90.0"},      {"402", "4.5  m/sec"},
            {"403", "270.0"},     {"404", "0.143"},     {"414", "1.200  m."},
            {"415", "0.050  m."}, {"416", "0.30"},      {"423", "0.600  m."},
            {"426", "0.80"},      {"427", "120.0  m."}, {"441", "250.0  m."}};
        for (const auto& [id, shown] : fields) {
            QVERIFY2(text(&again, id) == QLatin1String(shown),
                     qPrintable(QString("%1: %2").arg(id, text(&again, id))));
        }
        // 421 and 430 are checked although the first dialog got no click on them; they come with
        // the main device and the default deployment.
        QVERIFY(control<QAbstractButton>(&again, "412")->isChecked());
        QVERIFY(control<QAbstractButton>(&again, "420")->isChecked());
        QVERIFY(control<QAbstractButton>(&again, "421")->isChecked());
        QVERIFY(control<QAbstractButton>(&again, "430")->isChecked());
        QVERIFY(control<QAbstractButton>(&again, "440")->isChecked());
        QCOMPARE(control<QComboBox>(&again, "431")->currentIndex(), 1);
        // Nothing changed: OK stores the same values.
        pressOk(again);
        QCOMPARE(again.result(), int(QDialog::Accepted));
        // OK reads the formatted texts, units included, without shifting a value. The typed
        // figures have no more decimals than the fields show, so 0.143 survives in full.
        QVERIFY(loaded.document.recovery == expected);
    }

    // A plugged motor has no charge to open a device at a delay: the chooser offers none.
    void aPluggedTopMotorOffersNoDelay() {
        ProgramState state;
        startWithCatalogue(state);
        const std::vector<Motor>& motors = state.catalogues.motors.motors;
        const auto plugged =
            std::find_if(motors.begin(), motors.end(), [](const Motor& m) { return m.plugged; });
        QVERIFY(plugged != motors.end());
        Rocket& rocket = state.document.rocket;
        // core_motor is a position in the same vector that was searched, so the distance from
        // begin() is the index. It goes to the top stage because the chooser takes its delays from
        // there.
        rocket.stages[static_cast<size_t>(stages_in_use(rocket) - 1)].core_motor =
            static_cast<int>(plugged - motors.begin());
        RecordingNotifier notifier;
        RecoveryDialog d(state, notifier, nullptr);
        showDialog(d);
        auto* delays = control<QComboBox>(&d, "431");
        QCOMPARE(delays->count(), 1);
        QCOMPARE(delays->itemText(0), QStringLiteral("Nearest apogee"));
        pressOk(d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // Entry 0, "Nearest apogee", is stored as an empty delay rather than as a number.
        QVERIFY(!state.document.recovery.delay.has_value());
    }

    void lengthsAndSpeedsAreTypedInTheSettingsUnits() {
        ProgramState state;
        startWithCatalogue(state);  // feet and ft/sec
        RecordingNotifier notifier;
        RecoveryDialog d(state, notifier, nullptr);
        showDialog(d);
        QCOMPARE(text(&d, "402"), QStringLiteral("0.0  ft/sec"));
        // 32.8084 / 3.28084 is 10 m/s. QCOMPARE on doubles allows only a tiny relative difference,
        // so an unrounded factor of 0.3048, giving 10.00000032, would fail below.
        type(&d, "402", "32.8084");
        click(&d, "411");
        // The unit may be typed after the number; 3.28084 ft. is stored as 1 m.
        type(&d, "413", "3.28084 ft.");
        // Deploying at apogee needs no delay, so the chooser closes and the stored delay stays
        // empty.
        click(&d, "432");
        QVERIFY(!control<QWidget>(&d, "431")->isEnabled());
        pressOk(d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const RecoveryAndWind& r = state.document.recovery;
        QCOMPARE(r.wind_speed, 10.0);
        QCOMPARE(r.first.kind, RecoveryKind::parachute);
        QCOMPARE(r.first.diameter, 1.0);
        QCOMPARE(r.first.cd, kDefaultParachuteCd);
        QCOMPARE(r.deploy, DeployAt::apogee);
        QVERIFY(!r.delay.has_value());
    }

    void valuesOutsideTheirRangesKeepTheDialogOpenNamingFieldAndRange() {
        struct Case {
            const char* choose;  // a button clicked first, or ""
            const char* id;
            const char* typed;
            const char* message;
        };
        // Each message repeats the refused value as typed. Where the range says "above 0", 0
        // itself is refused.
        const Case cases[] = {
            {"", "400", "31", "The rod angle takes 0 to 30 degrees, not 31."},
            {"", "401", "-5", "The azimuth takes 0 to 360 degrees, not -5."},
            {"", "402", "60", "The wind speed takes 0 to 50 m/s, not 60."},
            {"", "404", "2", "The wind exponent takes 0 to 1, not 2."},
            {"411", "413", "0", "The parachute diameter takes above 0 up to 20 m, not 0."},
            {"412", "415", "25", "The streamer size takes above 0 up to 20 m, not 25."},
            {"411", "416", "0", "The recovery Cd takes above 0 up to 3, not 0."},
            {"420", "427", "0", "The main altitude takes above 0 up to 10000 m, not 0."},
            {"440", "441", "-1", "The field radius takes above 0 up to 100000 m, not -1."},
        };
        for (const Case& c : cases) {
            ProgramState state;
            startWithCatalogue(state);
            useMetricUnits(state);
            // A wind speed other than the default lets the snapshot show a refused OK that resets
            // the record.
            state.document.recovery.wind_speed = 3;
            const std::string before = snapshot(state);
            RecordingNotifier notifier;
            RecoveryDialog d(state, notifier, nullptr);
            showDialog(d);
            if (c.choose[0] != '\0') click(&d, c.choose);
            // The other sizes a chosen device needs are filled with 1, so the field under test is
            // the one wrong value and exactly one message is expected.
            if (std::string(c.choose) == "412") type(&d, "414", "1");
            if (std::string(c.choose) == "411" && std::string(c.id) != "413") type(&d, "413", "1");
            if (std::string(c.choose) == "420") type(&d, "423", "1");
            type(&d, c.id, c.typed);
            pressOk(d);
            QVERIFY2(d.isVisible() && d.result() != int(QDialog::Accepted), c.message);
            QCOMPARE(notifier.texts(), std::vector<std::string>{c.message});
            QCOMPARE(notifier.messages.front().caption, std::string(kRecoveryCaption));
            // The valid fields are not stored either: a refused OK leaves the whole state as it
            // was.
            QCOMPARE(snapshot(state), before);
        }
    }

    void okEndsTheFlightShownAndCancelChangesNothing() {
        ProgramState state;
        startWithCatalogue(state);
        RecordingNotifier notifier;
        QCOMPARE(fly_whole_flight(state, notifier).outcome, FlightOutcome::completed);
        const double flown = state.flight.results.apogee_altitude_ft;
        QVERIFY(flown > 0);
        {
            RecoveryDialog d(state, notifier, nullptr);
            showDialog(d);
            type(&d, "402", "20");
            QTest::mouseClick(control<QAbstractButton>(&d, "2"), Qt::LeftButton);
        }
        // Cancel keeps both the flown apogee and the default recovery record, although a wind
        // speed was typed.
        QCOMPARE(state.flight.results.apogee_altitude_ft, flown);
        QVERIFY(state.document.recovery == RecoveryAndWind{});
        RecoveryDialog d(state, notifier, nullptr);
        showDialog(d);
        type(&d, "402", "20");
        pressOk(d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The flown results no longer fit the new wind, so OK clears them and the apogee reads 0.
        QCOMPARE(state.flight.results.apogee_altitude_ft, 0.0);
        // The 20 was typed in ft/sec and is stored as about 6.1 m/s, so the test asks only for a
        // value above 0.
        QVERIFY(state.document.recovery.wind_speed > 0);
    }
};

QTEST_MAIN(RecoveryDialogTest)
#include "recovery_dialog_test.moc"
