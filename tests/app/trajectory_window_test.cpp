// The "Trajectory" window in the real program: a flight under a parachute in a wind opens it with
// both views drawn (the landing marker where the geometry puts the flight's landing figures, on
// equal scales); "Run dispersion…" flies the rocket on worker threads and fills the scatter with
// the serial run's points; Cancel and closing the window stop a run; the dialog refuses a value
// out of its range.
#include "trajectory_window/trajectory_window.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <cmath>

#include "common/conversions.h"
#include "display/units.h"
#include "flight_timer.h"
#include "trajectory_window/dispersion_dialog.h"
#include "trajectory_window/trajectory_plot.h"
#include "window_test_support.h"

using altiq::MainWindow;
using altiq::RunState;
using altiq::TrajectoryPlot;
using altiq::TrajectoryWindow;
using altiq::testing::command;
using altiq::testing::kBinDir;
using altiq::testing::showExposed;
using altiq::testing::StartedWindow;

class TrajectoryWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void aFlightUnderAParachuteDrawsBothViews();
    void aVerticalFlightWithoutRecoveryLeavesItClosed();
    void aDispersionRunFillsTheScatter();
    void cancelAndClosingStopARun();
    void theDialogRefusesAValueOutOfRange();
};

namespace {

void windyParachute(MainWindow& window) {
    altiq::RecoveryAndWind& r = window.state().document.recovery;
    r.wind_speed = 4;
    r.wind_from = 250;
    r.first = {.kind = altiq::RecoveryKind::parachute, .diameter = 0.3, .cd = 0.75};
    r.field_radius = 60;
}

void fly(MainWindow& window) {
    window.activateWindow();
    command(window, altiq::kCmdLaunch)->trigger();
    QVERIFY(QTest::qWaitFor(
        [&] { return window.flightTimer().runControl().run_state == RunState::idle; }, 30000));
}

// How many pixels of the widget's picture are near this colour.
int pixelsOf(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                40) {
                ++count;
            }
        }
    }
    return count;
}

bool nearColour(const QImage& image, QPointF at, const QColor& colour) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QColor c =
                image.pixelColor(static_cast<int>(at.x()) + dx, static_cast<int>(at.y()) + dy);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                60) {
                return true;
            }
        }
    }
    return false;
}

// A picture kept in the build tree for a look; with ALTIQ_SCREENSHOT_DIR set (and a real display,
// e.g. under xvfb-run) the screen is photographed with ImageMagick's `import` too.
void keepPicture(QWidget& widget, const QString& name) {
    widget.grab().save(kBinDir + "/../" + name + ".png");
    const QByteArray shots = qgetenv("ALTIQ_SCREENSHOT_DIR");
    if (shots.isEmpty()) return;
    widget.window()->move(0, 0);
    QTest::qWait(300);
    const QString file = QDir(QString::fromLocal8Bit(shots)).filePath(name + ".png");
    QCOMPARE(QProcess::execute("import", {"-window", "root", file}), 0);
}

TrajectoryWindow* flownWindow(StartedWindow& started) {
    MainWindow& window = started.window;
    showExposed(window);
    windyParachute(window);
    fly(window);
    TrajectoryWindow* trajectory = window.trajectoryWindow();
    if (trajectory != nullptr) trajectory->setDispersionThreads(2);
    return trajectory;
}

altiq::DispersionDialog* startRun(TrajectoryWindow& trajectory, const QString& flights,
                                  const QString& seed) {
    trajectory.findChild<QPushButton*>("run_dispersion")->click();
    auto* dialog = trajectory.dispersionDialog();
    if (dialog == nullptr) return nullptr;
    dialog->findChild<QLineEdit*>("flights")->setText(flights);
    dialog->findChild<QLineEdit*>("seed")->setText(seed);
    dialog->findChild<QPushButton*>("run")->click();
    return dialog;
}

}  // namespace

void TrajectoryWindowTest::aFlightUnderAParachuteDrawsBothViews() {
    StartedWindow started;
    TrajectoryWindow* trajectory = flownWindow(started);
    QVERIFY(trajectory != nullptr);
    // Shown by itself once the flight with a parachute has ended, non-modal, at 640 x 480.
    QVERIFY(QTest::qWaitForWindowExposed(trajectory));
    QCOMPARE(trajectory->windowTitle(), QString("Trajectory"));
    QVERIFY(!trajectory->isModal());
    QCOMPARE(trajectory->size(), QSize(640, 480));
    const altiq::ProgramState& state = started.window.state();
    const altiq::DescentResults& d = state.flight.path.results;
    QVERIFY(d.landed && d.deployed);
    // The settings' length unit is feet: the flight's figures converted by its factor.
    const double feet =
        altiq::to_display(altiq::Quantity::linear, state.document.settings.units, 1);
    QCOMPARE(feet, altiq::kFeetPerMetre);

    TrajectoryPlot* top = trajectory->topView();
    TrajectoryPlot* side = trajectory->sideView();
    const QImage top_image = top->grab().toImage();
    const QImage side_image = side->grab().toImage();
    const altiq::ViewFrame& frame = top->frame();
    QVERIFY(std::fabs(frame.pixels_per_unit_x() - frame.pixels_per_unit_y()) < 1e-9);
    const altiq::PlanePoint expected = frame.to_pixel({d.landing_x * feet, d.landing_y * feet});
    QVERIFY(top->landingPixel().has_value());
    QVERIFY(std::fabs(top->landingPixel()->x() - expected.x) < 0.5);
    QVERIFY(std::fabs(top->landingPixel()->y() - expected.y) < 0.5);
    QVERIFY(nearColour(top_image, top->landingPixel()->toPoint(), TrajectoryPlot::landingColour()));
    // The wind from 250° carries it toward 70°: east and a little north of the rod on screen.
    const altiq::PlanePoint rod = frame.to_pixel({0, 0});
    QVERIFY(expected.x > rod.x + 5);
    QVERIFY(expected.y < rod.y);

    // Side view: the landing on the ground line, downwind of the rod, ascent and descent drawn.
    const altiq::ViewFrame& side_frame = side->frame();
    QVERIFY(side->landingPixel().has_value());
    const double downwind = d.landing_x * std::sin(70 * altiq::kPi / 180) +
                            d.landing_y * std::cos(70 * altiq::kPi / 180);
    const altiq::PlanePoint on_ground = side_frame.to_pixel({downwind * feet, 0});
    QVERIFY(std::fabs(side->landingPixel()->x() - on_ground.x) < 0.5);
    QVERIFY(std::fabs(side->landingPixel()->y() - on_ground.y) < 0.5);
    QVERIFY(pixelsOf(side_image, TrajectoryPlot::ascentColour()) > 50);
    QVERIFY(pixelsOf(side_image, TrajectoryPlot::descentColour()) > 50);
    QVERIFY(pixelsOf(top_image, TrajectoryPlot::descentColour()) > 20);

    const QString figures = trajectory->findChild<QLabel*>("figures")->text();
    QVERIFY2(figures.contains("Deployment: ") && figures.contains("Landing: ") &&
                 figures.contains(" ft. from the rod"),
             qPrintable(figures));
    keepPicture(*trajectory, "trajectory-window-flight");

    // The Options menu item opens it again once closed.
    trajectory->close();
    command(started.window, altiq::kCmdTrajectory)->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(trajectory));
}

void TrajectoryWindowTest::aVerticalFlightWithoutRecoveryLeavesItClosed() {
    StartedWindow started;
    showExposed(started.window);
    fly(started.window);
    TrajectoryWindow* trajectory = started.window.trajectoryWindow();
    QVERIFY(trajectory != nullptr);
    QTest::qWait(50);
    QVERIFY(!trajectory->isVisible());
    command(started.window, altiq::kCmdTrajectory)->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(trajectory));
    QVERIFY(!trajectory->picture().has_flight);
    QVERIFY(!trajectory->topView()->landingPixel().has_value());
    QVERIFY(trajectory->findChild<QLabel*>("figures")->text().isEmpty());
    keepPicture(*trajectory, "trajectory-window-empty");
}

void TrajectoryWindowTest::aDispersionRunFillsTheScatter() {
    StartedWindow started;
    TrajectoryWindow* trajectory = flownWindow(started);
    QVERIFY(trajectory != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(trajectory));
    QVERIFY(trajectory->picture().scatter.empty());
    altiq::DispersionDialog* dialog = startRun(*trajectory, "120", "7");
    QVERIFY(dialog != nullptr);
    QVERIFY(!dialog->isModal());
    QVERIFY(QTest::qWaitFor([&] { return trajectory->dispersion().has_value(); }, 30000));
    QVERIFY(!dialog->isVisible());

    // The points are the serial run's for the seed, one per landed flight.
    altiq::DispersionQuery query;
    query.flights = 120;
    query.seed = 7;
    const altiq::DispersionRun serial = altiq::run_dispersion(started.window.state(), query, 1);
    const altiq::DispersionRun& shown = trajectory->dispersion()->run;
    QCOMPARE(shown.flights.size(), serial.flights.size());
    for (std::size_t i = 0; i < serial.flights.size(); ++i) {
        QCOMPARE(shown.flights[i].x, serial.flights[i].x);
        QCOMPARE(shown.flights[i].y, serial.flights[i].y);
    }
    QCOMPARE(static_cast<int>(trajectory->picture().scatter.size()), serial.summary.landed);
    QVERIFY(!trajectory->picture().ellipses[2].empty());
    QTest::qWait(20);
    const QImage top_image = trajectory->topView()->grab().toImage();
    QVERIFY(pixelsOf(top_image, TrajectoryPlot::scatterColour()) > 100);
    const QString figures = trajectory->findChild<QLabel*>("figures")->text();
    QVERIFY2(figures.contains("Dispersion of 120 flights (seed 7)") &&
                 figures.contains("Apogee: mean") && figures.contains("beyond the field radius"),
             qPrintable(figures));
    keepPicture(*trajectory, "trajectory-window-dispersion");
    // The dialog opens again with what was run.
    trajectory->findChild<QPushButton*>("run_dispersion")->click();
    QCOMPARE(dialog->findChild<QLineEdit*>("flights")->text(), QString("120"));
    keepPicture(*dialog, "trajectory-dispersion-dialog");
}

void TrajectoryWindowTest::cancelAndClosingStopARun() {
    StartedWindow started;
    TrajectoryWindow* trajectory = flownWindow(started);
    QVERIFY(trajectory != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(trajectory));
    altiq::DispersionDialog* dialog = startRun(*trajectory, "1000000", "1");
    QVERIFY(dialog != nullptr);
    QVERIFY(trajectory->dispersionRunning());
    auto* progress = dialog->findChild<QProgressBar*>("progress");
    QVERIFY(QTest::qWaitFor([&] { return progress->value() > 0; }, 10000));
    QCOMPARE(progress->maximum(), 1000000);
    QVERIFY(!trajectory->findChild<QPushButton*>("run_dispersion")->isEnabled());
    keepPicture(*dialog, "trajectory-dispersion-running");
    dialog->findChild<QPushButton*>("cancel")->click();
    QVERIFY(!trajectory->dispersionRunning());
    QVERIFY(!dialog->isVisible());
    QVERIFY(!trajectory->dispersion().has_value());
    QVERIFY(trajectory->findChild<QPushButton*>("run_dispersion")->isEnabled());

    // Closing the window during a run stops it too.
    startRun(*trajectory, "1000000", "2");
    QVERIFY(trajectory->dispersionRunning());
    trajectory->close();
    QVERIFY(!trajectory->dispersionRunning());
    QVERIFY(!dialog->isVisible());
    QTest::qWait(100);
    QVERIFY(!trajectory->dispersion().has_value());

    // A run left going when the program ends is cancelled by the main window's end: the test
    // ends at once instead of flying a million flights.
    trajectory->show();
    startRun(*trajectory, "1000000", "3");
    QVERIFY(trajectory->dispersionRunning());
}

void TrajectoryWindowTest::theDialogRefusesAValueOutOfRange() {
    StartedWindow started;
    TrajectoryWindow* trajectory = flownWindow(started);
    QVERIFY(trajectory != nullptr);
    trajectory->findChild<QPushButton*>("run_dispersion")->click();
    auto* dialog = trajectory->dispersionDialog();
    QVERIFY(dialog != nullptr);
    dialog->findChild<QLineEdit*>("sigma_rod")->setText("95");
    dialog->findChild<QPushButton*>("run")->click();
    QVERIFY(QTest::qWaitFor([&] { return !started.robot.messageTexts().isEmpty(); }, 5000));
    QCOMPARE(started.robot.messageTexts().last(),
             QString("The standard deviation of the rod angle must be 0 to 90 degrees."));
    QVERIFY(!trajectory->dispersionRunning());
    QVERIFY(dialog->isVisible());
}

QTEST_MAIN(TrajectoryWindowTest)
#include "trajectory_window_test.moc"
