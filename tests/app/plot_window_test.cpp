// The "Flight Plots" window in the real program: the series of a finished flight, its event
// markers, zoom and reset, the exports (CSV byte for byte as altiq-fly writes it), two flights
// side by side with the comparison table, and the altimeter's log with the Cd fit.
#include "plot_window/plot_window.h"

#include <QAction>
#include <QChart>
#include <QCheckBox>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTableView>
#include <QValueAxis>
#include <QtTest>
#include <cmath>

#include "common/conversions.h"
#include "flight_timer.h"
#include "plot_window/altimeter_log_dialog.h"
#include "plot_window/flight_chart_view.h"
#include "plot_window/flight_plots.h"
#include "plot_window/trace_models.h"
#include "window_test_support.h"

using altiq::FlightChartView;
using altiq::MainWindow;
using altiq::PlotWindow;
using altiq::RunState;
using altiq::testing::command;
using altiq::testing::kBinDir;
using altiq::testing::readAll;
using altiq::testing::showExposed;
using altiq::testing::StartedWindow;

class PlotWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void showsTheFlightsSeriesAndEventMarkers();
    void zoomsWithWheelAndRubberBandAndResets();
    void thinnedLinesKeepEveryExtremeThePixelsShow();
    void exportsCsvAsAltiqFlyAndPicturesThatLoad();
    void showsTwoFlightsAndAFileSideBySide();
    void comparesWithAnAltimeterLogAndAppliesTheFittedCd();
};

namespace {

void fly(MainWindow& window) {
    window.activateWindow();
    command(window, altiq::kCmdLaunch)->trigger();
    QVERIFY(QTest::qWaitFor(
        [&] { return window.flightTimer().runControl().run_state == RunState::idle; }, 30000));
}

// A check box takes a click on its indicator and text only, not across its whole width.
void clickIndicator(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

PlotWindow* openPlots(MainWindow& window) {
    command(window, altiq::kCmdFlightPlots)->trigger();
    auto* plots = window.findChild<PlotWindow*>();
    if (plots != nullptr && !QTest::qWaitForWindowExposed(plots)) return nullptr;
    return plots;
}

QList<QLineSeries*> lineSeries(const PlotWindow& plots, const QString& name_start) {
    QList<QLineSeries*> found;
    for (QAbstractSeries* s : plots.chart()->series()) {
        auto* line = qobject_cast<QLineSeries*>(s);
        if (line != nullptr && line->name().startsWith(name_start)) found << line;
    }
    return found;
}

double highest(const QLineSeries& series) {
    double top = -HUGE_VAL;
    for (const QPointF& p : series.points()) top = std::max(top, p.y());
    return top;
}

QValueAxis* timeAxis(const PlotWindow& plots) {
    return qobject_cast<QValueAxis*>(plots.chart()->axes(Qt::Horizontal).first());
}

// A screenshot kept in the build tree for a look.
void keepPicture(QWidget& widget, const QString& name) {
    QTest::qWait(50);  // a resize lays the chart out anew first
    widget.grab().save(kBinDir + "/../" + name + ".png");
}

}  // namespace

void PlotWindowTest::showsTheFlightsSeriesAndEventMarkers() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showExposed(window);
    fly(window);
    PlotWindow* plots = openPlots(window);
    QVERIFY(plots != nullptr);
    QCOMPARE(plots->windowTitle(), QString("Flight Plots"));
    QVERIFY(!plots->isModal());

    // Altitude alone at first, in the settings' feet: its highest point is the apogee.
    const altiq::FlightResults& results = window.state().flight.results;
    const QList<QLineSeries*> altitude = lineSeries(*plots, "Altitude");
    QCOMPARE(altitude.size(), 1);
    QVERIFY2(std::fabs(highest(*altitude[0]) - results.apogee_altitude_ft) < 1e-9,
             qPrintable(QString::number(highest(*altitude[0]))));

    // Rod clear, burnout, apogee and every delay reached.
    const std::vector<double> expected = {results.rod_clear_time, results.burnout_time[0],
                                          results.apogee_time,    results.delay_time[0],
                                          results.delay_time[1],  results.delay_time[2]};
    std::vector<double> markers = plots->markerTimes();
    std::sort(markers.begin(), markers.end());
    std::vector<double> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(markers, sorted);
    // Their labels stand clear of each other, the burnout's and the 0 s delay's at one moment too.
    QList<QRectF> labels;
    for (QGraphicsItem* item : plots->chart()->childItems()) {
        const auto* label = dynamic_cast<QGraphicsSimpleTextItem*>(item);
        if (label == nullptr || !label->isVisible()) continue;
        QVERIFY2(QRegularExpression("^(Rod clear|Burnout 1|Apogee|Delay \\d s)$")
                     .match(label->text())
                     .hasMatch(),
                 qPrintable(label->text()));
        for (const QRectF& other : labels) {
            QVERIFY2(!label->sceneBoundingRect().intersects(other), qPrintable(label->text()));
        }
        labels << label->sceneBoundingRect();
    }
    QCOMPARE(labels.size(), static_cast<int>(expected.size()));

    // A second unit: velocity goes on a right-hand axis.
    plots->findChild<QCheckBox*>("series_vertical_velocity")->click();
    QCOMPARE(plots->chart()->axes(Qt::Vertical).size(), 2);
    QCOMPARE(lineSeries(*plots, "Vertical velocity").size(), 1);
    // One flight: its series in colours of their own, as the legend's squares show them.
    QVERIFY(lineSeries(*plots, "Vertical velocity")[0]->pen().color() !=
            lineSeries(*plots, "Altitude")[0]->pen().color());
    keepPicture(*plots, "plot-window-one-flight");

    // The crosshair reads every shown series at the cursor's time.
    FlightChartView* view = plots->chartView();
    // (The chart was built again: the series are new ones.)
    const QPointF at =
        plots->chart()->mapToPosition(QPointF(1.0, 10), lineSeries(*plots, "Altitude")[0]);
    QMouseEvent hover(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &hover);
    const QString readout = plots->findChild<QLabel*>("readout")->text();
    QVERIFY2(readout.startsWith("t 1.0") && readout.contains("Altitude") &&
                 readout.contains("Vertical velocity"),
             qPrintable(readout));
}

void PlotWindowTest::zoomsWithWheelAndRubberBandAndResets() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showExposed(window);
    fly(window);
    PlotWindow* plots = openPlots(window);
    QValueAxis* time = timeAxis(*plots);
    const double whole_min = time->min();
    const double whole_max = time->max();
    FlightChartView* view = plots->chartView();
    const QPoint centre = plots->chart()->plotArea().center().toPoint();

    QWheelEvent wheel(centre, view->viewport()->mapToGlobal(centre), {}, QPoint(0, 240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    QVERIFY(time->max() - time->min() < 0.7 * (whole_max - whole_min));

    view->setFocus();
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(time->min(), whole_min);
    QCOMPARE(time->max(), whole_max);

    // A rubber band over the middle third of the plot.
    const QRectF area = plots->chart()->plotArea();
    const QPoint from(static_cast<int>(area.left() + area.width() / 3), centre.y());
    const QPoint to(static_cast<int>(area.left() + 2 * area.width() / 3), centre.y() + 20);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    QVERIFY2(time->max() - time->min() < 0.4 * (whole_max - whole_min),
             qPrintable(QString("%1 %2").arg(time->min()).arg(time->max())));

    // A right-button drag pans to later times.
    const double span = time->max() - time->min();
    const double before = time->min();
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, centre);
    QMouseEvent drag(QEvent::MouseMove, centre - QPoint(100, 0),
                     view->viewport()->mapToGlobal(centre - QPoint(100, 0)), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drag);
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, centre - QPoint(100, 0));
    QVERIFY(time->min() > before);
    QVERIFY(std::fabs(time->max() - time->min() - span) < 1e-6 * span);

    plots->findChild<QPushButton*>("reset_zoom")->click();
    QCOMPARE(time->min(), whole_min);
    QCOMPARE(time->max(), whole_max);
}

void PlotWindowTest::thinnedLinesKeepEveryExtremeThePixelsShow() {
    // 1,000 samples 0.01 s apart with a spike and a dip side by side in one column.
    QList<QPointF> points;
    for (int i = 0; i < 1000; ++i) points.append(QPointF(i * 0.01, i % 7));
    points[500].setY(100);
    points[501].setY(-50);
    const auto increasing = [](const QList<QPointF>& line) {
        for (qsizetype i = 1; i < line.size(); ++i) {
            if (!(line[i].x() > line[i - 1].x())) return false;
        }
        return true;
    };

    const QList<QPointF> whole = altiq::thinned_points(points, 0, 9.99, 10);
    QVERIFY2(whole.size() <= 40, qPrintable(QString::number(whole.size())));
    QVERIFY(increasing(whole));
    QVERIFY(whole.contains(points[500]) && whole.contains(points[501]));
    QCOMPARE(whole.front(), points.front());
    QCOMPARE(whole.back(), points.back());
    // Every column keeps its lowest and highest sample: 0 and 6 in all ten.
    QCOMPARE(std::count_if(whole.begin(), whole.end(), [](QPointF p) { return p.y() == 6; }),
             qsizetype{10});

    // Zoomed to 2..3 s: the sample before and the one after stay for the line to the edge.
    const QList<QPointF> part = altiq::thinned_points(points, 2.005, 3.005, 5);
    QVERIFY(increasing(part));
    QCOMPARE(part.front(), points[200]);
    QCOMPARE(part.back(), points[301]);
    for (qsizetype i = 1; i + 1 < part.size(); ++i) {
        QVERIFY(part[i].x() >= 2.005 && part[i].x() <= 3.005);
    }
    // Four samples a column or fewer (102 samples on 26 columns) are drawn as they are.
    QCOMPARE(altiq::thinned_points(points, 2.005, 3.005, 26), points.mid(200, 102));
    QCOMPARE(altiq::thinned_points(points, 20, 30, 5), QList<QPointF>{points.back()});

    // In the window, a zoom step redraws the line from all its samples, as the pixels show it.
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showExposed(window);
    fly(window);
    PlotWindow* plots = openPlots(window);
    const double apogee = window.state().flight.results.apogee_altitude_ft;
    QLineSeries* altitude = lineSeries(*plots, "Altitude").front();
    plots->chartView()->zoomTimeAbout(1, 64);
    plots->chartView()->zoomTimeAbout(1, 1.0 / 64);
    QVERIFY(std::fabs(highest(*altitude) - apogee) < 1e-9);
    const int columns = static_cast<int>(std::ceil(plots->chart()->plotArea().width()));
    QVERIFY(altitude->count() <= 4 * columns + 2);
}

void PlotWindowTest::exportsCsvAsAltiqFlyAndPicturesThatLoad() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showExposed(window);
    fly(window);
    PlotWindow* plots = openPlots(window);

    // Every series shown: the export is the flight CSV itself.
    const QList<QCheckBox*> boxes = plots->findChildren<QCheckBox*>(QRegularExpression("^series_"),
                                                                    Qt::FindChildrenRecursively);
    QCOMPARE(boxes.size(), altiq::kTraceSeriesCount);
    for (QCheckBox* box : boxes) {
        if (!box->isChecked()) clickIndicator(box);
    }
    robot.chooseNextFile(workspace.path("shown.csv"));
    plots->findChild<QPushButton*>("export_csv")->click();
    QProcess fly_tool;
    fly_tool.setWorkingDirectory(workspace.path());
    fly_tool.start(kBinDir + "/altiq-fly", {"--builtin-motor", "--no-settings", "--no-files",
                                            "--csv", workspace.path("fly.csv")});
    QVERIFY(fly_tool.waitForFinished(30000));
    QCOMPARE(fly_tool.exitCode(), 0);
    const QByteArray exported = readAll(workspace.path("shown.csv"));
    QVERIFY(!exported.isEmpty());
    QCOMPARE(exported, readAll(workspace.path("fly.csv")));
    // Only the altitude shown: its column between the time and the stage, cells as they were.
    for (QCheckBox* box : boxes) {
        if (box->isChecked() != (box->objectName() == "series_altitude")) {
            clickIndicator(box);
        }
    }
    robot.chooseNextFile(workspace.path("altitude.csv"));
    plots->findChild<QPushButton*>("export_csv")->click();
    const QList<QByteArray> full = exported.split('\n');
    const QList<QByteArray> cut = readAll(workspace.path("altitude.csv")).split('\n');
    QCOMPARE(cut.size(), full.size());
    QCOMPARE(cut.front(), QByteArray("time_s,altitude_m,stage\r"));
    const QList<QByteArray> cells = full[5].split(',');
    QCOMPARE(cut[5], cells[0] + ',' + cells[1] + ',' + cells.back());

    robot.chooseNextFile(workspace.path("chart.png"));
    plots->findChild<QPushButton*>("export_png")->click();
    const QImage png(workspace.path("chart.png"));
    QVERIFY(!png.isNull());
    QCOMPARE(png.size(), plots->chartView()->size() * plots->devicePixelRatio());

    robot.chooseNextFile(workspace.path("chart.svg"));
    plots->findChild<QPushButton*>("export_svg")->click();
    QSvgRenderer svg(workspace.path("chart.svg"));
    QVERIFY(svg.isValid());
    QVERIFY(readAll(workspace.path("chart.svg")).contains("Flight Plots"));
}

void PlotWindowTest::showsTwoFlightsAndAFileSideBySide() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showExposed(window);
    fly(window);
    window.state().document.rocket.stages[0].cd = 0.9;
    fly(window);
    PlotWindow* plots = openPlots(window);
    auto* flights = plots->findChild<QListWidget*>("flights");
    QCOMPARE(flights->count(), 2);
    // The newest is shown; the user adds the one before.
    QCOMPARE(flights->item(0)->checkState(), Qt::Checked);
    QCOMPARE(flights->item(1)->checkState(), Qt::Unchecked);
    flights->item(1)->setCheckState(Qt::Checked);
    const QList<QLineSeries*> altitudes = lineSeries(*plots, "Altitude");
    QCOMPARE(altitudes.size(), 2);
    QVERIFY(altitudes[0]->pen().color() != altitudes[1]->pen().color());
    QVERIFY(altitudes[0]->name().contains("Estes Alpha III, "));
    QVERIFY(highest(*altitudes[0]) < highest(*altitudes[1]));  // more drag, lower

    auto* table = plots->findChild<QTableView*>("comparison");
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(), QString("Apogee"));
    QVERIFY(table->model()->index(0, 1).data().toString().endsWith(" ft"));

    // A flight written by altiq-fly, loaded from its file.
    QProcess fly_tool;
    fly_tool.start(kBinDir + "/altiq-fly", {"--builtin-motor", "--no-settings", "--no-files",
                                            "--csv", workspace.path("other.csv")});
    QVERIFY(fly_tool.waitForFinished(30000));
    robot.chooseNextFile(workspace.path("other.csv"));
    plots->findChild<QPushButton*>("load_csv")->click();
    QCOMPARE(flights->count(), 3);
    QCOMPARE(table->model()->rowCount(), 3);
    QCOMPARE(table->model()->index(2, 0).data().toString(), QString("other.csv"));
    QCOMPARE(lineSeries(*plots, "Altitude").size(), 3);
    plots->resize(1200, 800);
    keepPicture(*plots, "plot-window-two-flights");

    // A file that is not a flight CSV is refused by name and line; nothing is added.
    altiq::testing::writeText(workspace.path("bad.csv"), "time,alt\n0,0\n");
    robot.chooseNextFile(workspace.path("bad.csv"));
    plots->findChild<QPushButton*>("load_csv")->click();
    QCOMPARE(flights->count(), 3);
    QVERIFY(robot.messageTexts().last().contains("bad.csv: line 1: not an Altiq flight CSV"));
}

void PlotWindowTest::comparesWithAnAltimeterLogAndAppliesTheFittedCd() {
    StartedWindow started;
    auto& [workspace, robot, window] = started;
    showExposed(window);
    fly(window);
    // The log of this very flight, 15 % lower, in metres after a pad stretch.
    const altiq::FlightHistory& history = window.state().flight.history;
    QByteArray log = "# altimeter\nTime (s),Altitude (m)\n";
    for (int i = 0; i < 10; ++i) log += QByteArray::number(0.1 * i) + ",0\n";
    for (int i = 1; i < history.count; ++i) {
        log += QByteArray::number(1 + history.time[i], 'f', 3) + "," +
               QByteArray::number(0.85 * history.altitude_ft[i] / altiq::kFeetPerMetre, 'f', 3) +
               "\n";
    }
    altiq::testing::writeText(workspace.path("log.csv"), log);
    auto* owner = window.findChild<altiq::FlightPlots*>();
    QVERIFY(owner != nullptr);
    QString path = workspace.path("log.csv");
    owner->setLogDialogHook([&path](altiq::AltimeterLogDialog& dialog) {
        dialog.findChild<QLineEdit*>("log_path")->setText(path);
        dialog.accept();
    });
    command(window, altiq::kCmdAltimeterLog)->trigger();
    auto* plots = window.findChild<PlotWindow*>();
    QVERIFY(plots != nullptr && plots->isVisible());
    QCOMPARE(lineSeries(*plots, "Altimeter log").size(), 1);
    const QString text = plots->findChild<QLabel*>("altimeter_text")->text();
    QVERIFY2(text.contains("Apogee: log ") && text.contains("Error at 50 % of the climb"),
             qPrintable(text));

    const double cd = window.state().document.rocket.stages[0].cd;
    robot.answerNext(QMessageBox::Yes);
    plots->findChild<QPushButton*>("fit_cd")->click();
    QVERIFY(plots->lastFit() && plots->lastFit()->found);
    QVERIFY(plots->lastFit()->fitted_cd > cd);
    QCOMPARE(window.state().document.rocket.stages[0].cd, plots->lastFit()->fitted_cd);
    QVERIFY(robot.messageTexts().last().startsWith("Apply Cd "));
    QVERIFY(plots->findChild<QLabel*>("altimeter_text")->text().contains("Fitted Cd "));
    keepPicture(*plots, "plot-window-altimeter");

    // A log that does not read is refused naming the line; the comparison shown stays.
    altiq::testing::writeText(workspace.path("bad.csv"), "time,alt m\n0,0\n1,5\nx,6\n2,8\n");
    fly(window);
    path = workspace.path("bad.csv");
    command(window, altiq::kCmdAltimeterLog)->trigger();
    QVERIFY(
        robot.messageTexts().last().endsWith("bad.csv: line 4: the time \"x\" is not a number"));
}

QTEST_MAIN(PlotWindowTest)
#include "plot_window_test.moc"
