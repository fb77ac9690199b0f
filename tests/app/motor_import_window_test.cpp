// Importing downloaded motor files in the window: File > Import Motor Files..., files dropped on
// the window, motor files named on the command line; the summary shows what altiq-fly prints and
// the stages keep their motors in the new table.
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QTableView>
#include <QUrl>
#include <QtTest>

#include "command_line.h"
#include "motors/motor_table.h"
#include "page_view.h"
#include "window_test_support.h"

using altiq::AppCommandLine;
using altiq::MainWindow;
using altiq::testing::command;
using altiq::testing::kBinDir;
using altiq::testing::kFixtures;
using altiq::testing::ModalRobot;
using altiq::testing::readAll;
using altiq::testing::Workspace;

namespace {

const QString kMotors = kFixtures + "/motors/";
const QString kCatalogue = kBinDir + "/tova.eng";

// A workspace whose settings name the shipped catalogue.
struct CatalogueWorkspace : Workspace {
    CatalogueWorkspace() {
        writeSettings("[paths]\nengine=" + kCatalogue.toLocal8Bit() +
                      "\n[general]\nfullscreen=0\n");
    }
};

struct CatalogueWindow {
    CatalogueWorkspace workspace;
    ModalRobot robot;
    MainWindow window;
};

// The summary's rows as altiq-fly prints them: "<file>: <motor>: <result>".
QStringList summaryLines(const MainWindow& window) {
    QStringList lines;
    if (window.importSummary() == nullptr) return {"<no summary>"};
    const auto* table = window.importSummary()->findChild<QTableView*>("import-rows");
    const QAbstractItemModel* model = table->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        const QString motor = model->index(r, 1).data().toString();
        lines << model->index(r, 0).data().toString() + ": " +
                     (motor.isEmpty() ? QString() : motor + ": ") +
                     model->index(r, 2).data().toString();
    }
    return lines;
}

QString closingLine(const MainWindow& window) {
    if (window.importSummary() == nullptr) return "<no summary>";
    return window.importSummary()->findChild<QLabel*>("import-closing")->text();
}

QString stageMotorName(const MainWindow& window, int stage) {
    const altiq::ProgramState& state = const_cast<MainWindow&>(window).state();
    const int motor = state.document.rocket.stages[static_cast<std::size_t>(stage)].core_motor;
    return QString::fromStdString(state.catalogues.motors.names[static_cast<std::size_t>(motor)]);
}

QMimeData* urlsOf(const QList<QUrl>& urls) {
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

// Drags `data` over the page and drops it there when the window accepts it; returns whether it
// was accepted.
bool dropOnPage(MainWindow& window, QMimeData* data) {
    QWidget* page = window.pageView();
    const QPoint at = page->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &enter);
    if (!enter.isAccepted()) {
        delete data;
        return false;
    }
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &drop);
    delete data;
    return drop.isAccepted();
}

}  // namespace

class MotorImportWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void importCommandSummarisesAsAltiqFlyAndStagesKeepTheirMotors();
    void importingTwiceChangesNothingTheSecondTime();
    void aFailedImportLeavesTheUserCatalogueUnchanged();
    void aLongSummaryScrollsInsideASmallScreen();
    void droppedMotorFilesAreImportedAndAConfigurationOpens();
    void motorFilesOnTheCommandLineAreImportedNotOpened_data();
    void motorFilesOnTheCommandLineAreImportedNotOpened();
};

void MotorImportWindowTest::importCommandSummarisesAsAltiqFlyAndStagesKeepTheirMotors() {
    CatalogueWindow started;
    auto& [workspace, robot, window] = started;
    const altiq::ProgramState& state = window.state();
    const int shipped = motor_count(state.catalogues.motors);
    QCOMPARE(stageMotorName(window, 0), QString("ES  A8"));
    const int shipped_a8 = state.document.rocket.stages[0].core_motor;
    // In the order the dialog lists them.
    const QStringList files = {kMotors + "download_two_engines.rse",
                               kMotors + "download_without_zero.eng",
                               kMotors + "header_six_fields.eng"};

    robot.chooseNextFiles(files);
    command(window, altiq::kCmdImportMotors)->trigger();
    QCOMPARE(robot.seen.back().kind, QString("file"));
    QCOMPARE(robot.seen.back().text, QString("Motor files (*.eng *.rse);;All files (*.*)"));
    QVERIFY2(robot.messageTexts().isEmpty(), qPrintable(robot.messageTexts().join('\n')));

    // The same rows as altiq-fly --import-motors prints for the same files and settings.
    QTemporaryDir cli_data;
    QProcess fly;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", cli_data.path());
    environment.insert("ALTIQ_INI", workspace.settingsPath());
    fly.setProcessEnvironment(environment);
    fly.start(kBinDir + "/altiq-fly", QStringList{"--import-motors"} + files);
    QVERIFY(fly.waitForFinished(30000));
    const QStringList printed =
        QString::fromLocal8Bit(fly.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(printed.size(), 4);
    QCOMPARE(summaryLines(window), printed);
    QCOMPARE(closingLine(window), "3 of 4 motors in your motors " + workspace.userMotorsPath());

    // The table: the shipped catalogue without its A8, then the user's three motors; stage 1
    // keeps ES A8, now the user's.
    QCOMPARE(motor_count(state.catalogues.motors), shipped - 1 + 3);
    QCOMPARE(stageMotorName(window, 0), QString("ES  A8"));
    QVERIFY(state.document.rocket.stages[0].core_motor != shipped_a8);
    QVERIFY(state.document.rocket.stages[0].core_motor >= shipped - 1);  // among the user's
    QVERIFY(readAll(workspace.userMotorsPath()).contains("\nE9 24 70 4-6-8 0.0357 0.0577 ES\n"));
}

void MotorImportWindowTest::importingTwiceChangesNothingTheSecondTime() {
    CatalogueWindow started;
    auto& [workspace, robot, window] = started;
    const QStringList files = {kMotors + "download_two_engines.rse"};
    window.importMotorFiles(files);
    const QByteArray written = readAll(workspace.userMotorsPath());
    const std::vector<std::string> names = window.state().catalogues.motors.names;
    const int stage_motor = window.state().document.rocket.stages[0].core_motor;

    window.importMotorFiles(files);
    QCOMPARE(summaryLines(window),
             QStringList({"download_two_engines.rse: AMW G82WW: already in your motors, unchanged; "
                          "repaired: manufacturer Animal_Motor_Works written as AMW",
                          "download_two_engines.rse: ES A8: already in your motors, unchanged"}));
    QVERIFY(closingLine(window).endsWith(" (unchanged)"));
    QCOMPARE(readAll(workspace.userMotorsPath()), written);
    QVERIFY(window.state().catalogues.motors.names == names);
    QCOMPARE(window.state().document.rocket.stages[0].core_motor, stage_motor);
    // One summary at a time.
    QTRY_COMPARE(window.findChildren<QDialog*>("ImportSummary").size(), 1);
}

void MotorImportWindowTest::aFailedImportLeavesTheUserCatalogueUnchanged() {
    CatalogueWindow started;
    auto& [workspace, robot, window] = started;
    // A file of no readable motor: nothing is written, the user's motors stay.
    window.importMotorFiles({kMotors + "download_two_engines.rse"});
    const QByteArray written = readAll(workspace.userMotorsPath());
    const int table = motor_count(window.state().catalogues.motors);
    window.importMotorFiles({kMotors + "thrust_line_one_number.eng"});
    QCOMPARE(summaryLines(window).size(), 1);
    QVERIFY2(summaryLines(window)[0].startsWith("thrust_line_one_number.eng: refused ("),
             qPrintable(summaryLines(window)[0]));
    QVERIFY(closingLine(window).startsWith("0 of 1 motors in your motors "));
    QCOMPARE(readAll(workspace.userMotorsPath()), written);
    QCOMPARE(motor_count(window.state().catalogues.motors), table);

    // A user catalogue that no longer reads is never overwritten: the import stops, says why.
    const QByteArray damaged = "E9 24 70 4 0.03 0.05 ES\n0.1 10\n";
    altiq::testing::writeText(workspace.userMotorsPath(), damaged);
    window.importMotorFiles({kMotors + "download_without_zero.eng"});
    QVERIFY2(closingLine(window).endsWith("; nothing imported"), qPrintable(closingLine(window)));
    QCOMPARE(summaryLines(window), QStringList());
    QCOMPARE(readAll(workspace.userMotorsPath()), damaged);
    QCOMPARE(motor_count(window.state().catalogues.motors), table);
}

void MotorImportWindowTest::aLongSummaryScrollsInsideASmallScreen() {
    CatalogueWindow started;
    auto& [workspace, robot, window] = started;
    QByteArray many;
    for (int m = 1; m <= 60; ++m) {
        many += QStringLiteral("T%1 18 70 3 0.01 0.02 XX\n0.1 5\n0.5 0\n").arg(m).toLatin1();
    }
    altiq::testing::writeText(workspace.path("many.eng"), many);
    window.importMotorFiles({workspace.path("many.eng"), workspace.path("missing.eng")});
    QDialog* summary = window.importSummary();
    QVERIFY(summary != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(summary));
    QVERIFY2(summary->frameGeometry().width() <= 640 && summary->frameGeometry().height() <= 480,
             qPrintable(QString("%1 x %2").arg(summary->width()).arg(summary->height())));
    auto* table = summary->findChild<QTableView*>("import-rows");
    QCOMPARE(table->model()->rowCount(), 61);
    QVERIFY(table->verticalScrollBar()->isVisible());
    QVERIFY(summaryLines(window).back().startsWith("missing.eng: refused ("));
    QVERIFY(closingLine(window).startsWith("60 of 61 motors in your motors "));
    auto* close = summary->findChild<QAbstractButton*>("1");
    QVERIFY(summary->rect().contains(close->geometry()));
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(window.importSummary() == nullptr);
}

void MotorImportWindowTest::droppedMotorFilesAreImportedAndAConfigurationOpens() {
    CatalogueWindow started;
    auto& [workspace, robot, window] = started;
    altiq::testing::showExposed(window);
    QVERIFY(window.acceptDrops());
    const QUrl rse = QUrl::fromLocalFile(kMotors + "download_two_engines.rse");
    // Only local motor files, or one configuration alone.
    QVERIFY(!dropOnPage(window, urlsOf({QUrl::fromLocalFile(kMotors + "line_reader_crlf.txt")})));
    QVERIFY(!dropOnPage(window, urlsOf({QUrl("https://example.org/motors/G82.rse")})));
    QVERIFY(!dropOnPage(window,
                        urlsOf({rse, QUrl::fromLocalFile(kFixtures + "/app/three_stage.tvr")})));
    QVERIFY(!dropOnPage(window, new QMimeData));
    QVERIFY(window.importSummary() == nullptr);

    const int shipped = motor_count(window.state().catalogues.motors);
    QVERIFY(dropOnPage(window, urlsOf({rse})));
    QTRY_VERIFY(window.importSummary() != nullptr);
    QCOMPARE(summaryLines(window).size(), 2);
    QCOMPARE(motor_count(window.state().catalogues.motors), shipped + 1);  // A8 replaced

    // A configuration opens as Load Rocket Config opens it: the Stage items follow.
    QVERIFY(!command(window, altiq::kCmdStage3)->isEnabled());
    QVERIFY(dropOnPage(window, urlsOf({QUrl::fromLocalFile(kFixtures + "/app/three_stage.tvr")})));
    QTRY_COMPARE(window.state().document.rocket.stage_count, 3);
    QVERIFY(command(window, altiq::kCmdStage3)->isEnabled());
}

void MotorImportWindowTest::motorFilesOnTheCommandLineAreImportedNotOpened_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QStringList>("motors");
    QTest::addColumn<bool>("usage_error");
    QTest::newRow("one motor file") << QStringList{"a.eng"} << "" << QStringList{"a.eng"} << false;
    QTest::newRow("the launcher's list") << QStringList{"--workspace", "/d/A.ENG", "/d/b.rse"} << ""
                                         << QStringList{"/d/A.ENG", "/d/b.rse"} << false;
    QTest::newRow("a name with blanks")
        << QStringList{"my", "rocket.tvr"} << "my rocket.tvr" << QStringList{} << false;
    QTest::newRow("not a motor file")
        << QStringList{"notes.engine"} << "notes.engine" << QStringList{} << false;
    QTest::newRow("with a picture")
        << QStringList{"--screenshot", "p.png", "a.eng"} << "" << QStringList{} << true;
}

void MotorImportWindowTest::motorFilesOnTheCommandLineAreImportedNotOpened() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, config);
    QFETCH(QStringList, motors);
    QFETCH(bool, usage_error);
    const AppCommandLine parsed = altiq::parseAppCommandLine(QStringList{"altiq"} + arguments);
    QCOMPARE(parsed.action == AppCommandLine::Action::usage_error, usage_error);
    if (usage_error) return;
    QCOMPARE(parsed.config_file, config);
    QCOMPARE(parsed.motor_files, motors);

    // The desktop launcher hands every file opened with it over as its own argument.
    const QByteArray desktop = readAll(ALTIQ_SOURCE_DIR "/packaging/altiq.desktop");
    QVERIFY(desktop.contains("\nExec=altiq --workspace %F\n"));
}

QTEST_MAIN(MotorImportWindowTest)
#include "motor_import_window_test.moc"
