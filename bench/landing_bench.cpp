// Where it lands: the reference flight (Estes Alpha III on the built-in A8, 0.9144 m rod, constant
// air) vertical as always, the same flight in a 4 m/s wind under a 0.3 m parachute down to the
// ground, the same again for the rocket described by its components (its attitude turning under
// the aerodynamic moment), and a dispersion of 10,000 such flights on two threads.
#include <benchmark/benchmark.h>

#include "common/notifier.h"
#include "model/rocket_model.h"
#include "offline_start.h"
#include "shell/dispersion_run.h"
#include "shell/program_state.h"
#include "sim/flight_integrator.h"

namespace {

void make_reference(altiq::ProgramState& state) {
    altiq::bench_support::start_offline(state);
    state.document.environment.model = 3;
    state.document.environment.rod_length = 0.9144;
}

void add_wind_and_parachute(altiq::ProgramState& state) {
    altiq::RecoveryAndWind& r = state.document.recovery;
    r.wind_speed = 4;
    r.wind_from = 270;
    r.first = {.kind = altiq::RecoveryKind::parachute, .diameter = 0.3, .cd = 0.75};
}

// The kit's parts: a 70 mm ogive nose, a 200 mm tube, three fins of root 50, tip 30, span 50 and
// sweep 20 mm at the aft end.
void add_components(altiq::ProgramState& state) {
    altiq::StageComponents& c = state.document.rocket.stages[0].components;
    c.nose = {true, altiq::NoseShape::ogive, 0.07};
    c.body_length = 0.2;
    c.fins = {true, 3, 0.05, 0.03, 0.05, 0.02, 0.05, 0.0032};
}

void fly(benchmark::State& bench, altiq::ProgramState& state) {
    altiq::SilentNotifier quiet;
    long steps = 0;
    for (auto _ : bench) {
        steps += altiq::bench_support::fly_own_method_once(state, quiet, 1000000);
        double landing = state.flight.path.results.landing_x;
        benchmark::DoNotOptimize(landing);
    }
    bench.counters["steps_per_flight"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}

void BM_VerticalReferenceFlight(benchmark::State& bench) {
    altiq::ProgramState state;
    make_reference(state);
    fly(bench, state);
}

void BM_WindAndParachuteToTheGround(benchmark::State& bench) {
    altiq::ProgramState state;
    make_reference(state);
    add_wind_and_parachute(state);
    state.flight.path.record_samples = false;
    fly(bench, state);
    bench.counters["landing_m"] = state.flight.path.results.landing_distance;
}

void BM_WindAndParachuteWithDescentSamples(benchmark::State& bench) {
    altiq::ProgramState state;
    make_reference(state);
    add_wind_and_parachute(state);
    fly(bench, state);
}

void BM_VerticalFlightWithComponents(benchmark::State& bench) {
    altiq::ProgramState state;
    make_reference(state);
    add_components(state);
    fly(bench, state);
}

void BM_WindAndParachuteWithComponents(benchmark::State& bench) {
    altiq::ProgramState state;
    make_reference(state);
    add_components(state);
    add_wind_and_parachute(state);
    state.flight.path.record_samples = false;
    fly(bench, state);
    bench.counters["landing_m"] = state.flight.path.results.landing_distance;
}

void BM_Dispersion10000FlightsOnTwoThreads(benchmark::State& bench) {
    altiq::ProgramState state;
    make_reference(state);
    add_wind_and_parachute(state);
    altiq::DispersionQuery query;
    query.flights = 10000;
    for (auto _ : bench) {
        const altiq::DispersionRun run = altiq::run_dispersion(state, query, 2);
        double mean = run.summary.mean_x;
        benchmark::DoNotOptimize(mean);
    }
}

BENCHMARK(BM_VerticalReferenceFlight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindAndParachuteToTheGround)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindAndParachuteWithDescentSamples)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VerticalFlightWithComponents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindAndParachuteWithComponents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dispersion10000FlightsOnTwoThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
