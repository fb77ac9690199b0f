// Loading and saving rocket configuration files with the built-in motor: the one-stage default
// rocket and a three-stage rocket whose stages all carry five motor groups. "Write" formats into
// /dev/null; "Save" is the full replacement through a synced temporary file in a scratch
// directory under TMPDIR (or /tmp), so its figure depends on that file system.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/notifier.h"
#include "model/rocket_config.h"
#include "model/rocket_model.h"
#include "motors/motor_table.h"
#include "shell/program_state.h"
#include "shell/rocket_config_load.h"

namespace {

namespace fs = std::filesystem;

class Scratch {
  public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "altiq-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string file(const char* name) const { return path_ + "/" + name; }
    bool ok() const { return !path_.empty(); }

  private:
    std::string path_;
};

void default_rocket(altiq::ProgramState& state) {
    state.session.browser_motor =
        altiq::apply_default_rocket(state.document.rocket, state.catalogues.motors);
    altiq::korvalin_prepare_stages_in_use(state.stage_preparation());
}

void three_stage_complex_rocket(altiq::ProgramState& state) {
    state.session.browser_motor =
        altiq::apply_default_rocket(state.document.rocket, state.catalogues.motors);
    altiq::korvalin_prepare_stages_in_use(state.stage_preparation());
    state.document.rocket.name = "Three Stage Cluster";
    state.document.rocket.stage_count = altiq::kMaxStages;
    for (int i = 0; i < altiq::kMaxStages; ++i) {
        altiq::Stage& stage = state.document.rocket.stages[i];
        stage.complex = 1;
        stage.empty_weight = 0.05 * (altiq::kMaxStages - i);
        stage.diameter = 1.325;
        stage.ignite_from_launch = i == 0 ? 1 : 0;
        stage.separation_delay = i + 1 < altiq::kMaxStages ? 0.25 : 0;
        stage.airstart_delay = i == 0 ? 0 : 0.3;
        stage.cd = 0.5 + 0.05 * i;
        stage.core_motor = 0;
        stage.core_count = 3;
        for (int g = 0; g < altiq::kMotorGroups; ++g) {
            stage.group_motor[g] = 0;
            stage.group_count[g] = 2;
            stage.group_delay[g] = 0.1 * (g + 1);
        }
        state.document.korvalin.drag_profile_file[i] = "drag.csv";
        state.document.korvalin.mach_correct[i] = 1;
    }
}

// A state with the built-in motor table holding the rocket `make` builds.
void prepare(altiq::ProgramState& state, void (*make)(altiq::ProgramState&)) {
    altiq::install_builtin_motor(state.catalogues.motors);
    altiq::reset_stages(state.document.rocket, state.document.korvalin);
    make(state);
    altiq::SilentNotifier quiet;
    altiq::recompute_rocket(state.rocket_records(), quiet);
}

void load(benchmark::State& bench, void (*make)(altiq::ProgramState&)) {
    Scratch scratch;
    altiq::ProgramState state;
    prepare(state, make);
    altiq::SilentNotifier quiet;
    const std::string path = scratch.file("rocket.tvr");
    if (!scratch.ok() ||
        !altiq::save_rocket_config(path, state.document.rocket, state.document.korvalin,
                                   state.document.recovery, state.catalogues.motors, quiet)) {
        bench.SkipWithError("cannot write the configuration to load");
        return;
    }
    for (auto _ : bench) {
        const auto result = altiq::load_rocket_config(state, path, 0, quiet);
        if (result != altiq::ConfigLoadResult::loaded) {
            bench.SkipWithError("the saved configuration did not load");
            return;
        }
        benchmark::DoNotOptimize(state.document.rocket.stage_count);
    }
    bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) *
                            static_cast<int64_t>(fs::file_size(path)));
}

void write(benchmark::State& bench, void (*make)(altiq::ProgramState&)) {
    altiq::ProgramState state;
    prepare(state, make);
    std::FILE* sink = std::fopen("/dev/null", "w");
    if (sink == nullptr) {
        bench.SkipWithError("cannot open /dev/null");
        return;
    }
    for (auto _ : bench) {
        if (!altiq::write_rocket_config(sink, state.document.rocket, state.document.korvalin,
                                        state.document.recovery, state.catalogues.motors)) {
            bench.SkipWithError("the configuration was not written");
            break;
        }
    }
    std::fclose(sink);
}

void save(benchmark::State& bench, void (*make)(altiq::ProgramState&)) {
    Scratch scratch;
    altiq::ProgramState state;
    prepare(state, make);
    altiq::SilentNotifier quiet;
    const std::string path = scratch.file("rocket.tvr");
    for (auto _ : bench) {
        if (!scratch.ok() ||
            !altiq::save_rocket_config(path, state.document.rocket, state.document.korvalin,
                                       state.document.recovery, state.catalogues.motors, quiet)) {
            bench.SkipWithError("the configuration was not saved");
            break;
        }
    }
}

void BM_LoadDefaultRocket(benchmark::State& bench) {
    load(bench, default_rocket);
}
void BM_LoadThreeStageComplexRocket(benchmark::State& bench) {
    load(bench, three_stage_complex_rocket);
}
void BM_WriteDefaultRocket(benchmark::State& bench) {
    write(bench, default_rocket);
}
void BM_WriteThreeStageComplexRocket(benchmark::State& bench) {
    write(bench, three_stage_complex_rocket);
}
void BM_SaveDefaultRocket(benchmark::State& bench) {
    save(bench, default_rocket);
}
void BM_SaveThreeStageComplexRocket(benchmark::State& bench) {
    save(bench, three_stage_complex_rocket);
}

BENCHMARK(BM_LoadDefaultRocket)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadThreeStageComplexRocket)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteDefaultRocket)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteThreeStageComplexRocket)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveDefaultRocket)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveThreeStageComplexRocket)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
