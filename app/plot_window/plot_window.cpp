#include "plot_window/plot_window.h"

#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsSimpleTextItem>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <map>

#include "common/atomic_file.h"
#include "common/conversions.h"
#include "common/notifier.h"
#include "common/text_format.h"
#include "display/units.h"
#include "plot_window/flight_chart_view.h"
#include "plot_window/trace_models.h"
#include "plots/flight_csv_reader.h"
#include "shell/program_state.h"

namespace altiq {
namespace {

constexpr const char* kCaption = "Flight Plots";
const QColor kFlightColours[] = {QColor(0, 90, 200),   QColor(220, 60, 30), QColor(20, 150, 60),
                                 QColor(150, 60, 180), QColor(230, 150, 0), QColor(0, 160, 170),
                                 QColor(120, 80, 40),  QColor(200, 0, 120), QColor(90, 90, 90),
                                 QColor(160, 160, 0)};
const Qt::PenStyle kSeriesStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                      Qt::DashDotDotLine};
// Series drawn at first: the altitude, as the main page draws it.
constexpr TraceSeries kFirstShown = TraceSeries::altitude;

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text);
}
std::string toPath(const QString& path) {
    return path.toLocal8Bit().toStdString();
}

const char* series_key(TraceSeries series) {
    static const char* const keys[kTraceSeriesCount] = {
        "altitude", "vertical_velocity", "total_velocity", "acceleration", "thrust", "mass", "mach",
        "drag",     "dynamic_pressure"};
    return keys[static_cast<int>(series)];
}

}  // namespace

PlotWindow::PlotWindow(FlightShelf& shelf, ProgramState& state, Notifier& notifier, QWidget* parent)
    : QWidget(parent, Qt::Window), shelf_(shelf), state_(state), notifier_(notifier) {
    setObjectName("flight_plots");
    setWindowTitle(kCaption);
    resize(1100, 760);

    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel("Flights:"));
    flights_ = new QListWidget;
    flights_->setObjectName("flights");
    side->addWidget(flights_, 1);
    auto* load = new QPushButton("&Load Flight CSV...");
    load->setObjectName("load_csv");
    side->addWidget(load);
    auto* series_box = new QGroupBox("Series");
    auto* series_grid = new QVBoxLayout(series_box);
    for (int s = 0; s < kTraceSeriesCount; ++s) {
        const auto series = static_cast<TraceSeries>(s);
        auto* box = new QCheckBox(QString::fromUtf8(series_info(series).name));
        box->setObjectName(QString("series_") + series_key(series));
        box->setChecked(series == kFirstShown);
        series_grid->addWidget(box);
        series_boxes_[static_cast<std::size_t>(s)] = box;
        connect(box, &QCheckBox::toggled, this, [this] { buildChart(); });
    }
    side->addWidget(series_box);
    const struct {
        const char* name;
        const char* text;
        void (PlotWindow::*action)();
    } buttons[] = {{"reset_zoom", "&Reset Zoom", nullptr},
                   {"export_png", "Export &PNG...", nullptr},
                   {"export_svg", "Export S&VG...", nullptr},
                   {"export_csv", "Export &CSV...", nullptr}};
    std::map<std::string, QPushButton*> made;
    for (const auto& b : buttons) {
        auto* button = new QPushButton(b.text);
        button->setObjectName(b.name);
        side->addWidget(button);
        made[b.name] = button;
    }

    altimeter_box_ = new QGroupBox("Altimeter log");
    altimeter_box_->setObjectName("altimeter");
    auto* altimeter_layout = new QVBoxLayout(altimeter_box_);
    altimeter_text_ = new QLabel;
    altimeter_text_->setObjectName("altimeter_text");
    altimeter_text_->setTextFormat(Qt::PlainText);
    altimeter_text_->setWordWrap(true);
    altimeter_layout->addWidget(altimeter_text_);
    fit_button_ = new QPushButton("&Fit Cd");
    fit_button_->setObjectName("fit_cd");
    altimeter_layout->addWidget(fit_button_);
    altimeter_box_->hide();
    side->addWidget(altimeter_box_);

    chart_ = new QChart;
    chart_->legend()->setAlignment(Qt::AlignBottom);
    view_ = new FlightChartView(chart_);
    view_->setObjectName("chart");
    readout_ = new QLabel(" ");
    readout_->setObjectName("readout");
    readout_->setTextFormat(Qt::PlainText);
    comparison_ = new FlightComparisonModel(shelf_, state_.document.settings.units, this);
    table_ = new QTableView;
    table_->setObjectName("comparison");
    table_->setModel(comparison_);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    table_->setMaximumHeight(150);

    auto* main = new QVBoxLayout;
    main->addWidget(view_, 1);
    main->addWidget(readout_);
    main->addWidget(table_);
    // The side column keeps its width whatever the comparison text says; long lines wrap.
    auto* side_panel = new QWidget;
    side_panel->setLayout(side);
    side->setContentsMargins(0, 0, 0, 0);
    side_panel->setMaximumWidth(fontMetrics().averageCharWidth() * 52);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(side_panel);
    layout->addLayout(main, 1);

    connect(flights_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (building_) return;
        const int row = flights_->row(item);
        if (row < 0 || row >= static_cast<int>(shelf_.flights.size())) return;
        shelf_.flights[static_cast<std::size_t>(row)].shown = item->checkState() == Qt::Checked;
        comparison_->refresh();
        buildChart();
    });
    connect(load, &QPushButton::clicked, this, &PlotWindow::loadCsv);
    connect(made["reset_zoom"], &QPushButton::clicked, view_, &FlightChartView::resetZoom);
    connect(made["export_png"], &QPushButton::clicked, this, [this] {
        const QString path = chooseFile("Export PNG", "PNG images (*.png)", true);
        if (!path.isEmpty() && !exportPng(path)) {
            notifier_.warn(kCaption, "Cannot write " + toPath(path));
        }
    });
    connect(made["export_svg"], &QPushButton::clicked, this, [this] {
        const QString path = chooseFile("Export SVG", "SVG images (*.svg)", true);
        if (!path.isEmpty() && !exportSvg(path)) {
            notifier_.warn(kCaption, "Cannot write " + toPath(path));
        }
    });
    connect(made["export_csv"], &QPushButton::clicked, this, [this] {
        const QString path = chooseFile("Export CSV", "CSV files (*.csv)", true);
        if (!path.isEmpty() && !exportCsv(path)) {
            notifier_.warn(kCaption, "Cannot write " + toPath(path));
        }
    });
    connect(fit_button_, &QPushButton::clicked, this, &PlotWindow::fitCd);
    connect(view_, &FlightChartView::crosshairMoved, this, &PlotWindow::showReadout);
    connect(view_, &FlightChartView::viewChanged, this, &PlotWindow::placeMarkerLabels);
    connect(chart_, &QChart::plotAreaChanged, this, [this] {
        thinSeries();
        placeMarkerLabels();
    });
    shelfChanged();
}

PlotWindow::~PlotWindow() = default;

void PlotWindow::shelfChanged() {
    building_ = true;
    flights_->clear();
    for (const ShelvedFlight& flight : shelf_.flights) {
        auto* item =
            new QListWidgetItem(fromUtf8(flight.trace.name) + (flight.from_file ? " (file)" : ""));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(flight.shown ? Qt::Checked : Qt::Unchecked);
        flights_->addItem(item);
    }
    building_ = false;
    comparison_->refresh();
    buildChart();
}

std::vector<TraceSeries> PlotWindow::checkedSeries() const {
    std::vector<TraceSeries> checked;
    for (int s = 0; s < kTraceSeriesCount; ++s) {
        if (series_boxes_[static_cast<std::size_t>(s)]->isChecked()) {
            checked.push_back(static_cast<TraceSeries>(s));
        }
    }
    return checked;
}

void PlotWindow::buildChart() {
    for (QGraphicsSimpleTextItem* label : marker_labels_) delete label;
    marker_labels_.clear();
    marker_texts_.clear();
    marker_times_.clear();
    chart_->removeAllSeries();
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }
    left_axis_ = nullptr;
    time_axis_ = nullptr;
    full_lines_.clear();

    const UnitChoice& units = state_.document.settings.units;
    const std::vector<TraceSeries> checked = checkedSeries();
    const std::vector<std::size_t> shown = shown_flights(shelf_);
    auto* time_axis = new QValueAxis;
    time_axis->setTitleText("Time (s)");
    chart_->addAxis(time_axis, Qt::AlignBottom);

    // The first unit group on the left, every other one on the right.
    std::map<int, QValueAxis*> axes;
    std::map<QValueAxis*, std::pair<double, double>> ranges;
    std::map<QValueAxis*, QStringList> titles;
    const auto axis_for = [&](TraceSeries series) {
        const int group = series_info(series).unit_group;
        auto found = axes.find(group);
        if (found != axes.end()) return found->second;
        QValueAxis* axis = nullptr;
        if (axes.empty()) {
            axis = new QValueAxis;
            chart_->addAxis(axis, Qt::AlignLeft);
            left_axis_ = axis;
        } else {
            for (const auto& [g, a] : axes) {
                if (a != left_axis_) axis = a;
            }
            if (axis == nullptr) {
                axis = new QValueAxis;
                chart_->addAxis(axis, Qt::AlignRight);
            }
        }
        axes[group] = axis;
        ranges[axis] = {HUGE_VAL, -HUGE_VAL};
        return axis;
    };
    const auto widen = [&](QValueAxis* axis, const QList<QPointF>& points) {
        auto& [low, high] = ranges[axis];
        for (const QPointF& p : points) {
            if (!std::isfinite(p.y())) continue;
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
    };

    double t_min = 0;
    double t_max = 0;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const FlightTrace& trace = shelf_.flights[shown[k]].trace;
        if (trace_samples(trace) == 0) continue;
        t_max = std::max(t_max, trace.time.back());
        const TraceSeriesModel model(trace, units);
        for (std::size_t s = 0; s < checked.size(); ++s) {
            const TraceSeries series = checked[s];
            // One flight: a colour for each series, which the legend's squares then tell apart.
            // Several: a colour for each flight, its series drawn in different dashes.
            const std::size_t hue = shown.size() == 1 ? s : k;
            const QColor colour = kFlightColours[hue % std::size(kFlightColours)];
            auto* line = new QLineSeries;
            const std::string unit = series_unit(series, units);
            line->setName(QString::fromUtf8(series_info(series).name) +
                          (shown.size() > 1 ? " \u2014 " + fromUtf8(trace.name) : QString()));
            const QList<QPointF> points = model.points(series);
            full_lines_.emplace_back(line, points);
            QPen pen(colour, 1.5);
            pen.setStyle(kSeriesStyles[s % std::size(kSeriesStyles)]);
            line->setPen(pen);
            chart_->addSeries(line);
            QValueAxis* axis = axis_for(series);
            line->attachAxis(time_axis);
            line->attachAxis(axis);
            widen(axis, points);
            const QString title = QString::fromUtf8(series_info(series).name) +
                                  (unit.empty() ? QString() : " (" + fromUtf8(unit) + ")");
            if (!titles[axis].contains(title)) titles[axis].append(title);
        }
        for (const TraceEvent& event : trace.events) {
            marker_times_.push_back(event.time);
            marker_texts_.push_back(fromUtf8(event.label));
        }
    }
    // The altimeter's log over the simulated altitude.
    if (log_ && !shown.empty()) {
        auto* line = new QLineSeries;
        line->setName("Altimeter log");
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(log_->time.size()));
        const double above = units.altitude_reference == kAltitudeMsl
                                 ? state_.document.environment.base_altitude
                                 : 0.0;
        for (std::size_t i = 0; i < log_->time.size(); ++i) {
            points.append(QPointF(log_->time[i] + comparison_figures_.offset,
                                  to_display(Quantity::linear, units, log_->altitude[i] + above)));
        }
        full_lines_.emplace_back(line, points);
        line->setPen(QPen(Qt::black, 1.0));
        chart_->addSeries(line);
        QValueAxis* axis = axis_for(TraceSeries::altitude);
        line->attachAxis(time_axis);
        line->attachAxis(axis);
        widen(axis, points);
        const QString title =
            "Altitude (" + fromUtf8(series_unit(TraceSeries::altitude, units)) + ")";
        if (!titles[axis].contains(title)) titles[axis].append(title);
    }
    for (auto& [axis, range] : ranges) {
        auto [low, high] = range;
        if (!(low <= high)) low = 0, high = 1;
        if (high - low < 1e-9) high = low + 1;
        axis->setRange(low, high + 0.05 * (high - low));
        axis->applyNiceNumbers();
        axis->setTitleText(titles[axis].join(", "));
    }
    // Event markers: dashed verticals across the left axis, named by labels above the plot.
    if (left_axis_ != nullptr) {
        for (std::size_t m = 0; m < marker_times_.size(); ++m) {
            auto* marker = new QLineSeries;
            marker->append(marker_times_[m], left_axis_->min());
            marker->append(marker_times_[m], left_axis_->max());
            marker->setPen(QPen(QColor(120, 120, 120), 1, Qt::DotLine));
            chart_->addSeries(marker);
            marker->attachAxis(time_axis);
            marker->attachAxis(left_axis_);
            for (QLegendMarker* legend : chart_->legend()->markers(marker))
                legend->setVisible(false);
            auto* label = new QGraphicsSimpleTextItem(marker_texts_[m], chart_);
            label->setBrush(QColor(80, 80, 80));
            QFont font = label->font();
            font.setPointSizeF(7.5);
            label->setFont(font);
            label->setRotation(-90);
            marker_labels_.push_back(label);
        }
    }
    if (t_max <= t_min) t_max = t_min + 1;
    time_axis_ = time_axis;
    time_axis->setRange(t_min, t_max);
    connect(time_axis, &QValueAxis::rangeChanged, this, &PlotWindow::thinSeries);
    thinSeries();
    view_->setHomeRanges(t_min, t_max);
    chart_->setTitle(shown.empty() ? "No flight shown" : QString());
    placeMarkerLabels();
}

// Each line drawn with what its pixel columns can show of the visible times: a zoom step on a
// long flight redraws a few thousand points, not every sample.
void PlotWindow::thinSeries() {
    if (time_axis_ == nullptr) return;
    const int columns = static_cast<int>(std::ceil(chart_->plotArea().width()));
    for (auto& [line, points] : full_lines_) {
        line->replace(thinned_points(points, time_axis_->min(), time_axis_->max(), columns));
    }
}

void PlotWindow::placeMarkerLabels() {
    if (left_axis_ == nullptr || marker_labels_.empty() || chart_->series().isEmpty()) return;
    const QRectF area = chart_->plotArea();
    QAbstractSeries* any = chart_->series().first();
    // The labels read upward beside their lines from the top of the plot; one that would touch a
    // label already placed (events at the same moment, or a pixel or two apart) goes below it.
    constexpr double kGap = 4;
    std::vector<QRectF> placed;
    for (std::size_t m = 0; m < marker_labels_.size(); ++m) {
        const QPointF at = chart_->mapToPosition(QPointF(marker_times_[m], left_axis_->max()), any);
        QGraphicsSimpleTextItem* label = marker_labels_[m];
        const QRectF text = label->boundingRect();  // before the rotation: width along the line
        QRectF span(at.x() + 1, area.top() + kGap, text.height(), text.width());
        for (bool moved = true; moved;) {
            moved = false;
            for (const QRectF& other : placed) {
                if (span.intersects(other.adjusted(-1, -kGap, 1, kGap))) {
                    span.moveTop(other.bottom() + kGap);
                    moved = true;
                }
            }
        }
        const bool fits =
            at.x() >= area.left() && at.x() <= area.right() && span.bottom() <= area.bottom();
        label->setVisible(fits);
        if (!fits) continue;
        label->setPos(span.left(), span.bottom());
        placed.push_back(span);
    }
}

void PlotWindow::showReadout(double time) {
    const std::vector<std::size_t> shown = shown_flights(shelf_);
    if (std::isnan(time) || shown.empty()) {
        readout_->setText(" ");
        return;
    }
    QStringList lines;
    for (std::size_t index : shown) {
        const FlightTrace& trace = shelf_.flights[index].trace;
        QString line =
            fromUtf8(readout_text(trace, checkedSeries(), time, state_.document.settings.units));
        if (shown.size() > 1) line = fromUtf8(trace.name) + ":   " + line;
        lines.append(line);
    }
    readout_->setText(lines.join("\n"));
}

QString PlotWindow::chooseFile(const QString& caption, const QString& filter, bool save) {
    QFileDialog dialog(this, caption);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters({filter, "All files (*)"});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

void PlotWindow::loadCsv() {
    const QString path = chooseFile("Load Flight CSV", "CSV files (*.csv)", false);
    if (path.isEmpty()) return;
    FlightCsvReadResult read = read_flight_csv(toPath(path));
    if (!read.ok) {
        notifier_.warn(kCaption, toPath(path) + ": " + read.error);
        return;
    }
    shelve_file_flight(shelf_, std::move(read.trace));
    shelfChanged();
}

bool PlotWindow::exportPng(const QString& path) {
    return view_->grab().save(path, "PNG");
}

bool PlotWindow::exportSvg(const QString& path) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(view_->size());
    svg.setViewBox(QRect(QPoint(0, 0), view_->size()));
    svg.setTitle(kCaption);
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    view_->render(&painter);
    return painter.end();
}

bool PlotWindow::exportCsv(const QString& path) {
    const std::vector<std::size_t> shown = shown_flights(shelf_);
    if (shown.empty()) return false;
    const std::string text =
        shown_series_csv(shelf_.flights[shown.front()].trace.csv_text, checkedSeries());
    const AtomicWriteResult saved = write_file_atomically(toPath(path), [&](std::FILE* f) {
        return std::fwrite(text.data(), 1, text.size(), f) == text.size();
    });
    return saved.ok();
}

bool PlotWindow::compareWithLog(const QString& path, LogAltitudeUnit unit) {
    AltimeterLogResult read = read_altimeter_log(toPath(path), unit);
    if (!read.ok) {
        notifier_.warn("Altimeter Log", toPath(path) + ": " + read.error);
        return false;
    }
    if (!(state_.flight.state.flight_time > 0)) {
        notifier_.warn("Altimeter Log",
                       "Launch the rocket first: the log is compared with the "
                       "finished flight.");
        return false;
    }
    for (const std::string& warning : read.warnings) notifier_.inform("Altimeter Log", warning);
    log_ = std::move(read.log);
    comparison_figures_ = compare_flight_with_log(state_, *log_);
    fit_.reset();
    const UnitChoice& units = state_.document.settings.units;
    const auto length = [&](double metres) {
        return format("%.1f %s", to_display(Quantity::linear, units, metres),
                      unit_entry(Quantity::linear, units).short_name);
    };
    const AltimeterComparison& c = comparison_figures_;
    std::string text =
        format("Apogee: log %s at %.2f s, simulated %s at %.2f s", length(c.log_apogee).c_str(),
               c.log_apogee_time, length(c.sim_apogee).c_str(), c.sim_apogee_time);
    for (std::size_t k = 0; k < kClimbFractions.size(); ++k) {
        text += format("\nError at %.0f %% of the climb (%.2f s): %s", kClimbFractions[k] * 100,
                       c.climb_time[k], length(c.error[k]).c_str());
    }
    altimeter_text_->setText(fromUtf8(text));
    altimeter_box_->setTitle("Altimeter log: " + QFileInfo(path).fileName());
    altimeter_box_->show();
    fit_button_->setEnabled(c.ok);
    if (!series_boxes_[0]->isChecked()) {
        series_boxes_[0]->setChecked(true);  // rebuilds the chart
    } else {
        buildChart();
    }
    return true;
}

void PlotWindow::fitCd() {
    if (!log_) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CdFit fit = fit_cd_to_apogee(state_, comparison_figures_.log_apogee);
    QApplication::restoreOverrideCursor();
    fit_ = fit;
    const UnitChoice& units = state_.document.settings.units;
    QString text = altimeter_text_->text().section("\nFitted", 0, 0);
    if (!fit.found) {
        altimeter_text_->setText(text + "\nFitted Cd: not found (" + fromUtf8(fit.failure) + ")");
        notifier_.warn("Fit Cd", fit.failure);
        return;
    }
    text +=
        fromUtf8(format("\nFitted Cd %.4f for stage %d (from %.4f), remaining apogee error "
                        "%.2f %s",
                        fit.fitted_cd, fit.stage + 1, fit.start_cd,
                        to_display(Quantity::linear, units, fit.apogee_error),
                        unit_entry(Quantity::linear, units).short_name));
    altimeter_text_->setText(text);
    if (notifier_.ask("Fit Cd", format("Apply Cd %.4f to stage %d of the rocket?", fit.fitted_cd,
                                       fit.stage + 1))) {
        apply_fitted_cd(state_, fit, notifier_);
        emit rocketChanged();
    }
}

}  // namespace altiq
