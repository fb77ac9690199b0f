// The Motor Guide window over the whole shipped catalogue (every diameter), offscreen, the default
// rocket in the constant-air (TOVA) model as bench/motor_guide_bench flies it: the time from
// "Run again" (and from a new window) to the first rows in the table, the time to the whole
// table, and the longest turn of the window's event loop meanwhile (what a frame may wait), by the
// clock and in the window thread's own processor time. Compare the whole table with
// BM_MotorGuideWholeCatalogue/model:3/threads:0.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <ctime>
#include <memory>
#include <string>

#include "common/notifier.h"
#include "model/environment_presets.h"
#include "motor_guide/motor_guide_model.h"
#include "motor_guide/motor_guide_window.h"
#include "shell/program_state.h"
#include "shell/startup.h"

namespace {

constexpr int kTova = 3;

struct Fixture {
    altiq::ProgramState state;
    altiq::SilentNotifier quiet;
    std::unique_ptr<altiq::MotorGuideWindow> window;
    Fixture() {
        const std::string data = ALTIQ_FIXTURES_DIR "/../../data";
        altiq::StartupOptions options;
        options.vendor_file = data + "/vendor.dat";
        options.motor_source = altiq::MotorSource::named_file;
        options.motor_file = data + "/tova.eng";
        options.override_settings = [](altiq::ProgramState& s) {
            altiq::apply_atmosphere_preset(s.document.environment, kTova);
            return true;
        };
        altiq::start_program(state, options, quiet);
        window = std::make_unique<altiq::MotorGuideWindow>(state, quiet, nullptr);
        window->resize(1000, 560);
        window->show();
        // The first paint (fonts, layout) is no part of a run.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        // Every diameter; choosing it starts a run, which the first iteration replaces.
        window->findChild<QComboBox*>("guide-candidates")->setCurrentIndex(1);
    }
};

double thread_cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The longest single turn of the event loop (what a frame may have to wait), in ms of the clock
// and of the window thread's own processor time; the clock's figure also counts the time the busy
// workers and other programs kept the thread off a core.
struct LongestTurn {
    double wall = 0;
    double cpu = 0;
};

// Runs the event loop as the window's own loop runs it, sleeping while no event waits, until
// `done`.
template <typename Done>
void spin_until(const Done& done) {
    while (!done()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The same without sleeping, timing each turn.
template <typename Done>
void spin_timing_turns(const Done& done, LongestTurn& longest) {
    QElapsedTimer turn;
    while (!done()) {
        turn.start();
        const double cpu = thread_cpu_ms();
        QApplication::processEvents(QEventLoop::AllEvents);
        longest.cpu = std::max(longest.cpu, thread_cpu_ms() - cpu);
        longest.wall = std::max(longest.wall, static_cast<double>(turn.nsecsElapsed()) / 1e6);
    }
}

void BM_GuideWindowFirstRows(benchmark::State& bench) {
    Fixture f;
    for (auto _ : bench) {
        QElapsedTimer clock;
        clock.start();
        f.window->runGuide();
        spin_until([&] { return f.window->model().rowCount() > 0; });
        bench.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        f.window->job().wait();
    }
}
BENCHMARK(BM_GuideWindowFirstRows)->Unit(benchmark::kMillisecond)->UseManualTime();

// From the menu command's work (a new window, opened) to the first rows on the screen.
void BM_GuideWindowOpenToFirstRows(benchmark::State& bench) {
    Fixture f;
    f.window.reset();
    for (auto _ : bench) {
        QElapsedTimer clock;
        clock.start();
        altiq::MotorGuideWindow window(f.state, f.quiet, nullptr);
        window.open();
        spin_until([&] { return window.model().rowCount() > 0; });
        bench.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_GuideWindowOpenToFirstRows)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_GuideWindowWholeTable(benchmark::State& bench) {
    Fixture f;
    for (auto _ : bench) {
        QElapsedTimer clock;
        clock.start();
        f.window->runGuide();
        spin_until([&] { return !f.window->job().isRunning(); });
        bench.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        // The workers' threads wind down outside the timing, as they do long before a user
        // asks for the next run.
        f.window->job().wait();
    }
    bench.counters["rows"] = f.window->model().rowCount();
}
BENCHMARK(BM_GuideWindowWholeTable)->Unit(benchmark::kMillisecond)->UseManualTime();

// The whole table again, turning the event loop without sleeping so that every turn is timed.
void BM_GuideWindowLongestTurn(benchmark::State& bench) {
    Fixture f;
    LongestTurn longest;
    for (auto _ : bench) {
        f.window->runGuide();
        spin_timing_turns([&] { return !f.window->job().isRunning(); }, longest);
    }
    bench.counters["longest_turn_ms"] = longest.wall;
    bench.counters["longest_turn_cpu_ms"] = longest.cpu;
}
BENCHMARK(BM_GuideWindowLongestTurn)->Unit(benchmark::kMillisecond);

}  // namespace
