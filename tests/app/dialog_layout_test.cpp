// Every dialog fits a 1024 x 768 screen (the import's summary 640 x 480) and gives each label and
// button the room its text needs. With ALTIQ_SCREENSHOT_DIR set (and a real display, e.g. under
// xvfb-run), each dialog is also photographed from the screen with ImageMagick's `import` into that
// directory.
#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QtTest>

#include "common/message_log.h"
#include "dialog_test_support.h"
#include "dialogs/calculations_dialog.h"
#include "dialogs/complex_stage_dialog.h"
#include "dialogs/components_dialog.h"
#include "dialogs/display_dialog.h"
#include "dialogs/environment_dialog.h"
#include "dialogs/import_summary_dialog.h"
#include "dialogs/korvalin_dialog.h"
#include "dialogs/recovery_dialog.h"
#include "dialogs/rocket_browser_dialog.h"
#include "dialogs/rocket_dialog.h"
#include "dialogs/stage_dialog.h"
#include "dialogs/tracking_dialog.h"
#include "dialogs/units_dialog.h"
#include "motors/motor_import.h"
#include "trajectory_window/dispersion_dialog.h"

using namespace altiq;
using namespace altiq::testing;

// One test body runs once per dialog, with the dialog chosen by number. Each is built without a
// parent and checked for size, text width and mnemonics.
class DialogLayoutTest : public QObject {
    Q_OBJECT

  private slots:
    void everyDialogFitsAndShowsItsTexts_data() {
        QTest::addColumn<int>("dialog");
        // The position of a name is the number the switch below acts on, so the order here, the
        // loop's bound of 14 and the cases must change together.
        const char* names[] = {"rocket",     "stage",        "complex", "environment", "units",
                               "display",    "calculations", "browser", "korvalin",    "tracking",
                               "components", "dispersion",   "import",  "recovery"};
        for (int d = 0; d < 14; ++d) QTest::addRow("%s", names[d]) << d;
    }

    void everyDialogFitsAndShowsItsTexts() {
        QFETCH(int, dialog);
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(ALTIQ_SOURCE_DIR "/data");
        ProgramState state;
        startWithCatalogue(state);
        state.session.paths.database_dir = ALTIQ_SOURCE_DIR "/data/";
        state.session.tracking.log_name = dir.filePath("track.txt").toStdString();
        state.document.rocket.stage_count = 3;
        RecordingNotifier notifier;
        // Declared after the state, notifier and temporary directory, so the dialog is destroyed
        // before the things it was built with.
        std::unique_ptr<QDialog> d;
        switch (dialog) {
            case 0:
                d = std::make_unique<RocketDialog>(state, notifier, nullptr);
                break;
            case 1:
                d = std::make_unique<StageDialog>(state, notifier, 0, nullptr, nullptr);
                break;
            case 2:
                d = std::make_unique<ComplexStageDialog>(state, notifier, 0, nullptr, nullptr);
                break;
            case 3:
                d = std::make_unique<EnvironmentDialog>(state, notifier, nullptr);
                break;
            case 4:
                d = std::make_unique<UnitsDialog>(state, notifier, nullptr);
                break;
            case 5:
                d = std::make_unique<DisplayDialog>(state, notifier, nullptr);
                break;
            case 6:
                d = std::make_unique<CalculationsDialog>(state, notifier, nullptr);
                break;
            case 7:
                d = std::make_unique<RocketBrowserDialog>(state, notifier, nullptr);
                break;
            case 8:
                d = std::make_unique<KorvalinDialog>(state, notifier, nullptr, nullptr);
                break;
            case 9:
                d = std::make_unique<TrackingDialog>(state, notifier, nullptr);
                break;
            case 10:
                d = std::make_unique<ComponentsDialog>(state, notifier, 0, nullptr);
                break;
            case 11: {
                auto dispersion = std::make_unique<DispersionDialog>(notifier, nullptr);
                // fill() is called through the concrete type, so the dialog is filled before it
                // moves into the QDialog pointer.
                dispersion->fill(DispersionQuery{});
                d = std::move(dispersion);
                break;
            }
            case 12: {
                // The summary of an import with every kind of row, and the 640 x 480 screen.
                const std::string motors = ALTIQ_FIXTURES_DIR "/motors/";
                UserMotorImport result;
                MessageLog log;
                log.open_in_memory();
                result.import = import_motor_files(
                    {motors + "download_two_engines.rse", motors + "download_without_zero.eng",
                     motors + "header_six_fields.eng", motors + "missing.eng"},
                    state.catalogues.motors, MotorTable{}, state.catalogues.vendors, log);
                // Set by hand: nothing is written to the path below, but the summary is given a
                // result marked as saved.
                result.saved = true;
                d = std::make_unique<ImportSummaryDialog>(
                    result, "/home/flyer/.local/share/altiq/motors.eng", nullptr);
                break;
            }
            // Number 13, recovery, lands here. So would a new row without a case of its own, which
            // would test the recovery dialog again under another name.
            default:
                d = std::make_unique<RecoveryDialog>(state, notifier, nullptr);
                break;
        }
        // Restored before the first check, because a failing QVERIFY returns at once and would
        // leave the following rows running in the data directory.
        QDir::setCurrent(previous);
        showDialog(*d);
        const QSize screen = dialog == 12 ? QSize(640, 480) : QSize(1024, 768);
        // The frame counts towards the limit, but the message gives the size without it. A 760
        // high dialog under a 30 high title bar takes 790 and fails against 768, though 760 is
        // printed.
        QVERIFY2(d->frameGeometry().width() <= screen.width() &&
                     d->frameGeometry().height() <= screen.height(),
                 qPrintable(QString("%1 x %2").arg(d->width()).arg(d->height())));
        for (QLabel* label : d->findChildren<QLabel*>()) {
            // Hidden labels are skipped, since a layout gives them no room and their width says
            // nothing.
            if (label->text().isEmpty() || !label->isVisible()) continue;
            QVERIFY2(label->width() >= label->minimumSizeHint().width(), qPrintable(label->text()));
        }
        // QAbstractButton covers check boxes and radio buttons as well as push buttons.
        for (QAbstractButton* button : d->findChildren<QAbstractButton*>()) {
            QVERIFY2(button->width() >= button->minimumSizeHint().width(),
                     qPrintable(button->text()));
        }
        // No two controls share a mnemonic, so each Alt+letter reaches one control.
        QMap<QChar, QString> mnemonics;
        // "&Open" is noted as 'o', whatever its case. A text whose first ampersand is doubled or
        // comes last has no mnemonic and is passed over. QVERIFY2 returns from the lambda alone,
        // so after a clash the row is marked failed but the remaining texts are still checked.
        auto note = [&](const QString& text) {
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            if (amp < 0 || amp + 1 >= text.size() || text[amp + 1] == QLatin1Char('&')) return;
            const QChar key = text[amp + 1].toLower();
            QVERIFY2(!mnemonics.contains(key),
                     qPrintable(QString("%1 and %2").arg(mnemonics.value(key), text)));
            mnemonics.insert(key, text);
        };
        // All three kinds of control go into one map, so a label and a button with the same letter
        // clash too; hidden ones count as well.
        for (QLabel* label : d->findChildren<QLabel*>()) note(label->text());
        for (QAbstractButton* button : d->findChildren<QAbstractButton*>()) note(button->text());
        for (QGroupBox* box : d->findChildren<QGroupBox*>()) note(box->title());

        const QByteArray shots = qgetenv("ALTIQ_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            d->move(0, 0);
            // The picture is taken from the screen, not from the widget, so the dialog needs time
            // to be drawn at its new place.
            QTest::qWait(300);
            const QString file = QDir(QString::fromLocal8Bit(shots))
                                     .filePath(QString("%1.png").arg(QTest::currentDataTag()));
            // The file is named after the data row, such as rocket.png. Any result but 0 fails the
            // row, including the negative one QProcess gives when the program can't be started.
            QCOMPARE(QProcess::execute("import", {"-window", "root", file}), 0);
        }
    }
};

QTEST_MAIN(DialogLayoutTest)
#include "dialog_layout_test.moc"
