// Values no rocket or launch site can have, typed into the data dialogs: OK refuses them with one
// message naming the field and its range, the dialog stays open on the typed text with the focus
// on the field, and nothing is stored; a value inside the range is then taken.
#include <QCheckBox>
#include <QtTest>

#include "data_dialog_kinds.h"
#include "dialog_test_support.h"
#include "shell/window_commands.h"

using namespace altiq;
using namespace altiq::testing;

namespace {

// A two-stage rocket whose first stage is clustered when the complex dialog is tested.
void startTwoStages(ProgramState& state, bool complex) {
    startWithCatalogue(state);
    state.document.rocket.stage_count = 2;
    state.document.rocket.stages[0].complex = complex ? 1 : 0;
    fill_upper_stage_defaults(state.document.rocket);
}

}  // namespace

class ValueRangesTest : public QObject {
    Q_OBJECT

  private slots:
    void okRefusesAValueOutsideItsRange_data() {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("before");  // "id=text" typed first, or empty
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("goodValue");
        QTest::addColumn<QString>("message");
        const QString cd = "Stage 1 drag coefficient must be more than 0 up to 10, not %1.";
        QTest::newRow("rocket cd -1") << int(kRocket) << ""
                                      << "104"
                                      << "-1"
                                      << "0.7" << cd.arg("-1");
        QTest::newRow("rocket cd 0") << int(kRocket) << ""
                                     << "104"
                                     << "0"
                                     << "0.7" << cd.arg("0");
        QTest::newRow("rocket cd -0") << int(kRocket) << ""
                                      << "104"
                                      << "-0"
                                      << "0.7" << cd.arg("0");
        QTest::newRow("rocket cd underflow") << int(kRocket) << ""
                                             << "104"
                                             << "1e-999"
                                             << "0.7" << cd.arg("0");
        QTest::newRow("rocket cd 11") << int(kRocket) << ""
                                      << "104"
                                      << "11"
                                      << "0.7" << cd.arg("11");
        QTest::newRow("rocket stage 2 cd")
            << int(kRocket) << ""
            << "118"
            << "0"
            << "0.5"
            << "Stage 2 drag coefficient must be more than 0 up to 10, not 0.";
        QTest::newRow("rocket separation")
            << int(kRocket) << ""
            << "112"
            << "-2"
            << "1"
            << "Stage 1 separation delay must be 0 to 600 s, not -2.";
        QTest::newRow("stage count 0") << int(kStage) << ""
                                       << "101"
                                       << "0"
                                       << "2"
                                       << "Stage 1 number of motors must be 1 to 100, not 0.";
        QTest::newRow("stage count 999999")
            << int(kStage) << ""
            << "101"
            << "999999"
            << "3"
            << "Stage 1 number of motors must be 1 to 100, not 999999.";
        QTest::newRow("stage weight -5")
            << int(kStage) << ""
            << "103"
            << "-5"
            << "2"
            << "Stage 1 weight without motor(s) must be more than 0 up to 17637 oz., not -5.";
        QTest::newRow("stage weight with motors")
            << int(kStage) << ""
            << "105"
            << "0.5"
            << "2"
            << "Stage 1 weight including motor(s) must be more than the motors' 0.571 oz., not "
               "0.5.";
        QTest::newRow("stage diameter 0")
            << int(kStage) << ""
            << "104"
            << "0"
            << "1.2"
            << "Stage 1 body diameter must be more than 0 up to 80 in., not 0.";
        QTest::newRow("complex group count")
            << int(kComplex) << ""
            << "109"
            << "-1"
            << "2"
            << "Stage 1 motor type 1 number must be 0 to 100, not -1.";
        QTest::newRow("complex group delay")
            << int(kComplex) << "109=2"
            << "111"
            << "-1"
            << "0.5"
            << "Stage 1 motor type 1 delay must be 0 to 600 s, not -1.";
        QTest::newRow("rod -5") << int(kEnvironment) << ""
                                << "111"
                                << "-5"
                                << "4"
                                << "Launch rod length must be 0 to 164.042 ft., not -5.";
        QTest::newRow("altitude 40000")
            << int(kEnvironment) << ""
            << "105"
            << "40000"
            << "100"
            << "Base altitude must be -1640.42 to 32808.4 ft., not 40000.";
        QTest::newRow("temperature 150") << int(kEnvironment) << ""
                                         << "106"
                                         << "150"
                                         << "70"
                                         << "Sea level temperature must be -58 to 122 °F, not 150.";
        QTest::newRow("pressure 10")
            << int(kEnvironment) << ""
            << "107"
            << "10"
            << "29.5"
            << "Sea level pressure must be 23.624 to 32.483 in.Hg, not 10.";
        QTest::newRow("target time") << int(kKorvalin) << ""
                                     << "106"
                                     << "-3"
                                     << "3"
                                     << "Target time to apogee must be 0 to 600 s, not -3.";
    }

    void okRefusesAValueOutsideItsRange() {
        QFETCH(int, dialog);
        QFETCH(QString, before);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, goodValue);
        QFETCH(QString, message);
        ProgramState state;
        startTwoStages(state, dialog == kComplex);
        RecordingNotifier notifier;
        const std::string saved = savedFiles(state);

        std::unique_ptr<QDialog> d = openDialog(dialog, state, notifier);
        showDialog(*d);
        const QByteArray id = field.toLatin1();
        if (!before.isEmpty()) {
            const QStringList parts = before.split('=');
            type(d.get(), parts[0].toLatin1().constData(), parts[1]);
        }
        type(d.get(), id.constData(), typed);
        click(d.get(), "1");

        QVERIFY(d->isVisible());
        QCOMPARE(notifier.messages.size(), size_t{1});
        QCOMPARE(QString::fromStdString(notifier.messages[0].text), message);
        QCOMPARE(QString::fromStdString(notifier.messages[0].caption), d->windowTitle());
        auto* edit = control<QLineEdit>(d.get(), id.constData());
        QCOMPARE(d->focusWidget(), edit);
        QCOMPARE(edit->text(), typed);
        QCOMPARE(edit->selectedText(), typed);
        QCOMPARE(savedFiles(state), saved);

        // The value mended, OK stores it.
        type(d.get(), id.constData(), goodValue);
        click(d.get(), "1");
        QVERIFY(!d->isVisible());
        for (size_t m = 1; m < notifier.messages.size(); ++m) {
            QVERIFY2(notifier.messages[m].text.find(" must be ") == std::string::npos,
                     notifier.messages[m].text.c_str());
        }
        QVERIFY(savedFiles(state) != saved || dialog == kKorvalin);
    }

    // A drag profile that cannot be read is refused where it is named: the box is unticked and
    // the name kept to be mended; a file that opens is taken.
    void anUnreadableDragProfileIsRefusedWithItsBoxUnticked_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "nosuch.drg"
                                 << "No such file or directory";
        QTest::newRow("directory") << QString(ALTIQ_FIXTURES_DIR) << "not a regular file";
        QTest::newRow("no name") << ""
                                 << "no file is named";
    }

    void anUnreadableDragProfileIsRefusedWithItsBoxUnticked() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        ProgramState state;
        startWithCatalogue(state);
        RecordingNotifier notifier;
        const std::string saved = savedFiles(state);
        RocketDialog dialog(state, notifier, nullptr);
        showDialog(dialog);
        click(&dialog, "115");
        type(&dialog, "116", name);
        click(&dialog, "1");

        QVERIFY(dialog.isVisible());
        QCOMPARE(notifier.messages.size(), size_t{1});
        QCOMPARE(QString::fromStdString(notifier.messages[0].text),
                 QString("Stage 1 drag profile file <%1> cannot be read: %2.").arg(name, reason));
        QVERIFY(!control<QCheckBox>(&dialog, "115")->isChecked());
        QCOMPARE(text(&dialog, "116"), name);
        QCOMPARE(dialog.focusWidget(), control<QWidget>(&dialog, "116"));
        QCOMPARE(savedFiles(state), saved);

        // Unticked, the dialog closes; ticked on a file that opens, the profile is kept.
        click(&dialog, "1");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(state.document.korvalin.drag_profile_used[0], 0);
        RocketDialog again(state, notifier, nullptr);
        showDialog(again);
        click(&again, "115");
        type(&again, "116", QString(ALTIQ_FIXTURES_DIR "/config/default_rocket.tvr"));
        click(&again, "1");
        QVERIFY(!again.isVisible());
        QCOMPARE(state.document.korvalin.drag_profile_used[0], 1);
        QCOMPARE(notifier.messages.size(), size_t{1});
    }

    // ReCalculate takes the same ranges as OK: the air is never worked out for a refused value.
    void recalculateRefusesAValueOutsideItsRange() {
        ProgramState state;
        startWithCatalogue(state);
        RecordingNotifier notifier;
        EnvironmentDialog dialog(state, notifier, nullptr);
        showDialog(dialog);
        const QString density = text(&dialog, "108");
        type(&dialog, "107", "5000");
        click(&dialog, "110");
        QCOMPARE(notifier.messages.size(), size_t{1});
        QCOMPARE(text(&dialog, "107"), QString("5000"));
        QCOMPARE(text(&dialog, "108"), density);
        QCOMPARE(dialog.focusWidget(), control<QWidget>(&dialog, "107"));
    }
};

QTEST_MAIN(ValueRangesTest)
#include "value_ranges_test.moc"
