// Every number, list and file-name field of the editing dialogs fed text a user might leave in
// it: none crashes, none puts NaN or infinity into the model, a text that gives no number keeps
// the previous value (and the field says so), and the configuration still saves and reads back.
#include <QTableView>
#include <QtTest>
#include <cstdio>

#include "common/conversions.h"
#include "data_dialog_kinds.h"
#include "dialog_test_support.h"
#include "dialogs/number_edit.h"
#include "model/rocket_config.h"
#include "shell/rocket_config_load.h"
#include "shell/window_commands.h"

using namespace altiq;
using namespace altiq::testing;

namespace {

std::string savedConfig(ProgramState& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("r.tvr");
    RecordingNotifier notifier;
    if (!save_rocket_config(path.toStdString(), state.document.rocket, state.document.korvalin,
                            state.document.recovery, state.catalogues.motors, notifier)) {
        return "not saved: " + (notifier.messages.empty() ? "" : notifier.messages[0].text);
    }
    return readFile(path);
}

// The configuration read back into a freshly started program and saved again.
std::string reloaded(const std::string& config) {
    QTemporaryDir dir;
    const QString path = dir.filePath("r.tvr");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return "cannot write";
    file.write(config.data(), static_cast<qint64>(config.size()));
    file.close();
    ProgramState fresh;
    startWithCatalogue(fresh);
    RecordingNotifier notifier;
    if (load_rocket_config(fresh, path.toStdString(), 0, notifier) != ConfigLoadResult::loaded) {
        return "not loaded";
    }
    return savedConfig(fresh);
}

}  // namespace

class BadInputTest : public QObject {
    Q_OBJECT

  private slots:
    void everyFieldSurvivesBadText_data() {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("givesNumber");
        const char* names[] = {"rocket", "stage", "complex", "environment", "korvalin", "tracking"};
        const QString digits(300, QLatin1Char('9'));
        const std::pair<QString, bool> values[] = {
            {"", false},        {"abc", false}, {"1e999", false}, {"nan", false}, {"inf", false},
            {digits, false},    {"-", false},   {".", false},     {"-0", true},   {"1e-999", true},
            {" 2.5 oz.", true}, {"0,55", true}, {"1,5,5", false}, {"3x", false},
        };
        for (int d = 0; d < kDialogKinds; ++d) {
            for (const auto& [value, number] : values) {
                QTest::addRow("%s '%s'", names[d], qPrintable(value.left(12)))
                    << d << value << number;
            }
        }
    }

    void everyFieldSurvivesBadText() {
        QFETCH(int, dialog);
        QFETCH(QString, value);
        QFETCH(bool, givesNumber);
        QTemporaryDir dir;
        ProgramState state;
        startWithCatalogue(state);
        state.document.rocket.stage_count = 3;
        state.document.rocket.stages[0].complex = dialog == kComplex ? 1 : 0;
        fill_upper_stage_defaults(state.document.rocket);
        state.session.tracking.log_name = dir.filePath("track.txt").toStdString();
        state.document.settings.tracking_baseline = 300;
        RecordingNotifier notifier;
        const std::string before = savedFiles(state);

        std::unique_ptr<QDialog> d = openDialog(dialog, state, notifier);
        showDialog(*d);
        for (QLineEdit* edit : d->findChildren<QLineEdit*>()) {
            if (edit->isReadOnly() || !edit->isEnabled()) continue;
            edit->setFocus();
            edit->setText(value);
            auto* number = qobject_cast<NumberEdit*>(edit);
            if (number != nullptr && !givesNumber) {
                // The field says that its text gives no number.
                QVERIFY2(number->refused(), qPrintable(number->objectName()));
                QVERIFY(!number->toolTip().isEmpty());
            }
        }
        for (QTableView* table : d->findChildren<QTableView*>()) table->setCurrentIndex({});
        click(d.get(), "1");
        if (d->isVisible()) {
            // A number outside its field's range is refused at OK, naming the field and the
            // range; Cancel then leaves everything as it was.
            QVERIFY(givesNumber);
            QVERIFY(!notifier.messages.empty());
            QVERIFY2(notifier.messages.back().text.find(" must be ") != std::string::npos,
                     notifier.messages.back().text.c_str());
            click(d.get(), "2");
            QVERIFY(!d->isVisible());
            QCOMPARE(savedFiles(state), before);
        }

        QVERIFY(modelIsFinite(state));
        const std::string config = savedConfig(state);
        QVERIFY2(config.rfind("not saved", 0) != 0, config.c_str());
        QCOMPARE(reloaded(config), config);
        // Text that gives no number changes nothing (names and file names aside).
        if (!givesNumber && dialog != kRocket && dialog != kTracking) {
            QCOMPARE(savedFiles(state), before);
        }
    }

    // A decimal comma is the decimal point a comma locale types; the configuration stays in C.
    void decimalCommaIsTheDecimalPoint() {
        ProgramState state;
        startWithCatalogue(state);
        RecordingNotifier notifier;
        {
            RocketDialog rocket(state, notifier, nullptr);
            showDialog(rocket);
            type(&rocket, "104", "0,55");
            QVERIFY(!control<NumberEdit>(&rocket, "104")->refused());
            click(&rocket, "1");
        }
        QCOMPARE(state.document.rocket.stages[0].cd, 0.55);
        {
            StageDialog stage(state, notifier, 0, nullptr, nullptr);
            showDialog(stage);
            type(&stage, "103", "1,9");
            click(&stage, "1");
        }
        QVERIFY(qAbs(state.document.rocket.stages[0].empty_weight - 1.9 * kKgPerOunce) < 1e-12);
        QVERIFY(savedConfig(state).find("1.900 oz") != std::string::npos);
    }
};

QTEST_MAIN(BadInputTest)
#include "bad_input_test.moc"
