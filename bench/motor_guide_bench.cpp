// The motor guide on the default rocket (Estes Alpha III) against the whole shipped catalogue
// (every diameter), own method, in the constant-air (TOVA) and the ICAO standard-day model, on one
// thread, two threads and every core. Wall-clock time: the speed-up over one thread is the ratio
// of the threads:1 row to the others.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "common/notifier.h"
#include "model/environment_presets.h"
#include "model/rocket_model.h"
#include "motors/motor_file.h"
#include "motors/vendor_table.h"
#include "shell/motor_guide_run.h"
#include "shell/profile_file.h"
#include "shell/program_state.h"
#include "shell/settings_file.h"
#include "sim/atmosphere.h"

namespace {

constexpr int kTova = 3;
constexpr int kIcao = 0;

// The state altiq-fly builds without a settings file: default settings and environment, the
// shipped vendor list and catalogue, the default rocket, the air at the launch site.
std::unique_ptr<altiq::ProgramState> default_rocket_state(int model) {
    auto state = std::make_unique<altiq::ProgramState>();
    state->environment.sea_level_temperature = 0;
    state->environment.sea_level_pressure = 0;
    altiq::read_settings(altiq::ProfileFile{}, "", state->settings, state->environment);
    const std::string data = ALTIQ_DATA_DIR;
    altiq::load_vendor_table(state->vendors, data + "/vendor.dat", state->message_log, 0);
    altiq::SilentNotifier quiet;
    altiq::load_motor_file(state->motors, state->vendors, data + "/tova.eng", quiet,
                           state->message_log, state->window_title);
    altiq::reset_stages(state->rocket, state->korvalin);
    altiq::apply_atmosphere_preset(state->environment, model);
    altiq::compute_launch_site_air(state->environment, state->atmosphere);
    altiq::apply_default_rocket(*state);
    return state;
}

void BM_MotorGuideWholeCatalogue(benchmark::State& bench) {
    const int model = static_cast<int>(bench.range(0));
    const int threads = static_cast<int>(bench.range(1));
    const auto state = default_rocket_state(model);
    altiq::MotorGuideQuery query;
    query.candidates = altiq::GuideCandidates::all;
    std::size_t rows = 0;
    double highest = 0;
    for (auto _ : bench) {
        const altiq::MotorGuideResult result = altiq::run_motor_guide(*state, query, threads);
        rows = result.rows.size();
        highest = rows > 0 ? result.rows.front().apogee : 0;
        benchmark::DoNotOptimize(highest);
    }
    bench.SetLabel(model == kTova ? "TOVA" : "ICAO");
    bench.counters["flights"] = static_cast<double>(rows);
    bench.counters["flights_per_s"] = benchmark::Counter(
        static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
}

// threads 0: one per core.
BENCHMARK(BM_MotorGuideWholeCatalogue)
    ->ArgNames({"model", "threads"})
    ->ArgsProduct({{kTova, kIcao}, {1, 2, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
