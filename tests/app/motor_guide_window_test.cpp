// The Motor Guide window driven through the real main window on the shipped catalogue: the menu
// item opens it, rows arrive and equal the serial guide run, Cancel stops the remaining flights,
// "Use this motor" and a double click set stage 1's motor, a change of the rocket offers "Run
// again", and closing the window or the program while flights are in the air is safe.
#include "motor_guide/motor_guide_window.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "common/notifier.h"
#include "dialog_test_support.h"
#include "motor_guide/motor_guide_model.h"
#include "shell/motor_guide_run.h"
#include "shell/run_control.h"
#include "window_test_support.h"

using altiq::MainWindow;
using altiq::MotorGuideRow;
using altiq::MotorGuideWindow;
using altiq::testing::command;
using altiq::testing::ModalRobot;
using altiq::testing::Workspace;

namespace {

// The main window on the shipped catalogue (the default rocket on the A8, an 18 mm mount).
struct ShippedWindow {
    ShippedWindow() {
        workspace.writeSettings(
            "[paths]\nengine=" +
            QDir(altiq::testing::kBinDir).absoluteFilePath("tova.eng").toLocal8Bit() +
            "\n[general]\nfullscreen=0\n");
    }
    Workspace workspace;
    ModalRobot robot;
    std::unique_ptr<MainWindow> window;
    MotorGuideWindow* openGuide() {
        window = std::make_unique<MainWindow>();
        command(*window, altiq::kCmdMotorGuide)->trigger();
        return window->motorGuideWindow();
    }
};

// Waits for the guide's run to end.
#define WAIT_FOR_RUN(guide) QTRY_VERIFY_WITH_TIMEOUT(!(guide)->job().isRunning(), 20000)

// Opens Data > Stage 1..., types stage 1's empty weight and presses OK, or Escape.
void editStageOne(MainWindow& window, const QString& weight, bool ok) {
    std::function<void()> poll;
    int tries = 0;
    poll = [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->isVisible()) {
            altiq::testing::type(dialog, "103", weight);
            if (ok) {
                altiq::testing::click(dialog, "1");
            } else {
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
            return;
        }
        if (++tries < 400) QTimer::singleShot(5, poll);
    };
    QTimer::singleShot(0, poll);
    command(window, altiq::kCmdStage1)->trigger();
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

std::vector<MotorGuideRow> byMotor(std::vector<MotorGuideRow> rows) {
    std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.motor < b.motor; });
    return rows;
}

std::vector<MotorGuideRow> figures(const altiq::MotorGuideModel& model) {
    std::vector<MotorGuideRow> rows;
    for (const auto& r : model.rows()) rows.push_back(r.figures);
    return rows;
}

}  // namespace

class MotorGuideWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void rowsArriveAndEqualTheSerialRun();
    void cancelStopsTheRemainingFlights();
    void useThisMotorSetsTheStageMotorAndFliesAsTheRowSays();
    void aChangedRocketOffersRunAgain();
    void closingWhileFlyingCancelsAndWaits();
    void rowsHandedOverArePaintedWithTheNextFrame();
};

void MotorGuideWindowTest::rowsArriveAndEqualTheSerialRun() {
    ShippedWindow shipped;
    MotorGuideWindow* guide = shipped.openGuide();
    QVERIFY(guide != nullptr);
    QVERIFY(guide->isVisible());
    QVERIFY(!guide->isModal());
    WAIT_FOR_RUN(guide);

    const altiq::ProgramState& state = shipped.window->state();
    const altiq::MotorGuideResult serial =
        altiq::run_motor_guide(state, altiq::guide_window_query(altiq::kGuideWindowMinRodSpeed), 1);
    QCOMPARE(serial.rows.size(), size_t(19));  // the 18 mm motors of the shipped catalogue
    QVERIFY(byMotor(figures(guide->model())) == byMotor(serial.rows));
    auto* progress = guide->findChild<QProgressBar*>("guide-progress");
    QCOMPARE(progress->value(), 19);
    QCOMPARE(progress->text(), QString("19 of 19 motors"));
    QVERIFY(!guide->findChild<QPushButton*>("guide-cancel")->isEnabled());

    // The view sorts by apogee, highest first, as numbers; the filter field narrows the rows.
    QAbstractItemModel* view = guide->table()->model();
    QCOMPARE(view->rowCount(), 19);
    for (int r = 1; r < view->rowCount(); ++r) {
        QVERIFY(view->index(r - 1, altiq::kGuideApogee).data().toString().toDouble() >=
                view->index(r, altiq::kGuideApogee).data().toString().toDouble());
    }
    // The minimum rod-exit speed is typed in the settings' velocity unit (15 m/s at first).
    auto* min_rod = guide->findChild<QDoubleSpinBox*>("guide-min-rod-speed");
    QCOMPARE(min_rod->suffix(), QString(" ft/sec"));
    QCOMPARE(min_rod->value(), 49.2);
    min_rod->setValue(2000);
    for (int r = 0; r < view->rowCount(); ++r) {
        QVERIFY(view->index(r, altiq::kGuideFlags).data().toString().startsWith("slow off rod"));
    }

    QTest::keyClicks(guide->findChild<QLineEdit*>("guide-filter"), "a8");
    QVERIFY(view->rowCount() >= 1);
    QVERIFY(view->rowCount() < 19);
    for (int r = 0; r < view->rowCount(); ++r) {
        QVERIFY(view->index(r, altiq::kGuideDesignation).data().toString().contains("A8"));
    }
}

void MotorGuideWindowTest::cancelStopsTheRemainingFlights() {
    ShippedWindow shipped;
    MotorGuideWindow* guide = shipped.openGuide();
    WAIT_FOR_RUN(guide);
    // Every motor of the catalogue on one thread: Cancel at the first rows leaves most unflown.
    guide->setWorkerThreads(1);
    auto* cancel = guide->findChild<QPushButton*>("guide-cancel");
    bool clicked = false;
    int rows_at_click = 0;
    connect(&guide->job(), &altiq::MotorGuideJob::rowsArrived, guide, [&] {
        if (clicked) return;
        clicked = true;
        rows_at_click = guide->model().rowCount();
        QVERIFY(cancel->isEnabled());
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    QSignalSpy finished(&guide->job(), &altiq::MotorGuideJob::finished);
    guide->findChild<QComboBox*>("guide-candidates")->setCurrentIndex(1);
    const int total = static_cast<int>(guide->job().plan().motors.size());
    QVERIFY(total > 300);
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.front().front().toBool(), true);
    QVERIFY(clicked);
    // The flight in the air when Cancel came ends, and the rows flown while the first ones were
    // on their way to the window are shown; no other flight starts. One worker flies a few
    // motors in the time the window takes to answer, not half the catalogue.
    QVERIFY2(
        guide->model().rowCount() < total / 2,
        qPrintable(
            QString("%1 rows, %2 at the click").arg(guide->model().rowCount()).arg(rows_at_click)));
    QVERIFY(!cancel->isEnabled());
    auto* offer = guide->findChild<QWidget*>("guide-offer");
    QVERIFY(offer->isVisible());
    QVERIFY(offer->findChild<QLabel*>()->text().startsWith("Cancelled after"));
}

void MotorGuideWindowTest::useThisMotorSetsTheStageMotorAndFliesAsTheRowSays() {
    ShippedWindow shipped;
    MotorGuideWindow* guide = shipped.openGuide();
    WAIT_FOR_RUN(guide);
    altiq::ProgramState& state = shipped.window->state();
    const int own = state.document.rocket.stages[0].core_motor;

    QAbstractItemModel* view = guide->table()->model();
    const auto motorAt = [&](int row) {
        const QModelIndex source =
            static_cast<QSortFilterProxyModel*>(view)->mapToSource(view->index(row, 0));
        return guide->model().row(source.row()).figures;
    };
    int row = 0;
    while (motorAt(row).motor == own) ++row;
    const MotorGuideRow chosen = motorAt(row);
    guide->table()->selectRow(row);
    QTest::mouseClick(guide->findChild<QPushButton*>("guide-use"), Qt::LeftButton);
    QCOMPARE(state.document.rocket.stages[0].core_motor, chosen.motor);
    QCOMPARE(state.session.browser_motor, chosen.motor);
    // Choosing one of the guide's own motors is no change to run again for.
    QVERIFY(!guide->findChild<QWidget*>("guide-offer")->isVisible());

    // An ordinary flight of the rocket on that motor reaches the row's apogee.
    altiq::SilentNotifier quiet;
    QCOMPARE(altiq::fly_whole_flight(state, quiet).outcome, altiq::FlightOutcome::completed);
    QCOMPARE(state.flight.results.apogee_altitude_ft / altiq::kFeetPerMetre, chosen.apogee);

    // A double click uses the motor too.
    const int other =
        row + 1 < view->rowCount() && motorAt(row + 1).motor != own ? row + 1 : row - 1;
    const QModelIndex cell = view->index(other, altiq::kGuideDesignation);
    QWidget* viewport = guide->table()->viewport();
    const QPoint centre = guide->table()->visualRect(cell).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centre);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, centre);
    QCOMPARE(state.document.rocket.stages[0].core_motor, motorAt(other).motor);
}

void MotorGuideWindowTest::aChangedRocketOffersRunAgain() {
    ShippedWindow shipped;
    MotorGuideWindow* guide = shipped.openGuide();
    WAIT_FOR_RUN(guide);
    altiq::ProgramState& state = shipped.window->state();
    const double apogee_before = guide->model().rows().front().figures.apogee;
    const int motor = guide->model().rows().front().figures.motor;
    auto* offer = guide->findChild<QWidget*>("guide-offer");
    QVERIFY(!offer->isVisible());

    // A heavier stage 1 typed into the Stage dialog: Escape changes nothing, OK offers a new run.
    const double empty_before = state.document.rocket.stages[0].empty_weight;
    const QString heavier = QString::number(2 * empty_before / 0.028349523, 'f', 3);
    editStageOne(*shipped.window, heavier, false);
    QCOMPARE(state.document.rocket.stages[0].empty_weight, empty_before);
    QVERIFY(!offer->isVisible());
    editStageOne(*shipped.window, heavier, true);
    QVERIFY(state.document.rocket.stages[0].empty_weight > 1.9 * empty_before);
    QVERIFY(offer->isVisible());
    QTest::mouseClick(guide->findChild<QPushButton*>("guide-run-again"), Qt::LeftButton);
    QVERIFY(!offer->isVisible());
    WAIT_FOR_RUN(guide);
    QCOMPARE(guide->model().rowCount(), 19);
    for (const auto& r : guide->model().rows()) {
        if (r.figures.motor == motor) QVERIFY(r.figures.apogee < apogee_before);
    }
}

void MotorGuideWindowTest::closingWhileFlyingCancelsAndWaits() {
    ShippedWindow shipped;
    MotorGuideWindow* guide = shipped.openGuide();
    WAIT_FOR_RUN(guide);
    guide->setWorkerThreads(2);
    guide->findChild<QComboBox*>("guide-candidates")->setCurrentIndex(1);
    QVERIFY(guide->job().isRunning());
    guide->close();
    QVERIFY(!guide->job().isRunning());
    QVERIFY(guide->model().rowCount() < static_cast<int>(guide->job().plan().motors.size()) ||
            guide->job().plan().motors.empty());
    // Open again: it runs again, and the program closes while those flights are in the air.
    command(*shipped.window, altiq::kCmdMotorGuide)->trigger();
    QVERIFY(guide->job().isRunning());
    shipped.window.reset();
}

// Handing a batch of rows to the window marks the table for the next frame and paints nothing at
// once: a repaint inside the hand-over (as QProgressBar::setValue makes) paints the whole table
// again for every batch and holds the window's thread for longer than a frame.
void MotorGuideWindowTest::rowsHandedOverArePaintedWithTheNextFrame() {
    ShippedWindow shipped;
    MotorGuideWindow* guide = shipped.openGuide();
    QVERIFY(QTest::qWaitForWindowExposed(guide));
    WAIT_FOR_RUN(guide);
    PaintCounter counter;
    guide->table()->viewport()->installEventFilter(&counter);
    // The window's own receiver runs first; this one sees what the hand-over painted.
    int batches = 0;
    int painted_in_hand_over = 0;
    connect(guide->table()->model(), &QAbstractItemModel::rowsInserted, guide,
            [&] { counter.paints = 0; });
    connect(&guide->job(), &altiq::MotorGuideJob::rowsArrived, guide, [&] {
        ++batches;
        painted_in_hand_over += counter.paints;
    });
    // Every diameter: the whole catalogue, in several batches.
    guide->findChild<QComboBox*>("guide-candidates")->setCurrentIndex(1);
    WAIT_FOR_RUN(guide);
    QTRY_VERIFY(counter.paints > 0);  // the rows were painted, with a later frame
    QVERIFY(batches > 0);
    QCOMPARE(painted_in_hand_over, 0);
    QCOMPARE(guide->table()->model()->rowCount(),
             guide->findChild<QProgressBar*>("guide-progress")->maximum());
}

QTEST_MAIN(MotorGuideWindowTest)
#include "motor_guide_window_test.moc"
