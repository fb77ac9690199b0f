#include "shell/dispersion_run.h"

#include <cmath>
#include <memory>

#include "common/conversions.h"
#include "common/notifier.h"
#include "guide/parallel_runs.h"
#include "model/rocket_model.h"
#include "shell/program_state.h"
#include "shell/run_control.h"

namespace altiq {

namespace {

constexpr long kDispersionStepLimit = 20'000'000;

// A worker's state: the catalogues once, the document before every flight.
std::unique_ptr<ProgramState> worker_copy(const ProgramState& from) {
    auto copy = std::make_unique<ProgramState>();
    copy->catalogues.motors = from.catalogues.motors;
    copy->document = from.document;
    copy->flight.path.record_samples = false;
    return copy;
}

// The point indices of every motor the stages in use fly, for scaling their thrust.
std::vector<int> points_in_use(const ProgramState& state) {
    std::vector<int> motors;
    const Rocket& rocket = state.document.rocket;
    for (int s = 0; s < stages_in_use(rocket); ++s) {
        const Stage& stage = rocket.stages[s];
        motors.push_back(stage.core_motor);
        for (int j = 0; stage.complex == 1 && j < kMotorGroups; ++j) {
            if (stage.group_count[j] > 0) motors.push_back(stage.group_motor[j]);
        }
    }
    std::vector<int> points;
    const MotorTable& table = state.catalogues.motors;
    for (int motor : motors) {
        if (!is_motor_index(table, motor)) continue;
        const Motor& m = table.motors[motor];
        for (int i = m.first_point; i < m.first_point + m.point_count; ++i) {
            if (std::find(points.begin(), points.end(), i) == points.end()) points.push_back(i);
        }
    }
    return points;
}

void apply_draw(ProgramState& flight, const ProgramState& base, const DispersionDraw& draw,
                const std::vector<int>& points) {
    flight.document = base.document;
    Rocket& rocket = flight.document.rocket;
    for (Stage& stage : rocket.stages) stage.cd *= draw.cd_factor;
    RecoveryAndWind& r = flight.document.recovery;
    r.wind_speed *= draw.wind_speed_factor;
    r.wind_from = std::fmod(r.wind_from + draw.wind_direction_deg + 360, 360);
    r.rod_angle += draw.rod_angle_deg;
    if (r.rod_angle < 0) {
        r.rod_angle = -r.rod_angle;
        r.rod_azimuth = std::fmod(r.rod_azimuth + 180, 360);
    }
    r.first.cd *= draw.recovery_cd_factor;
    r.main.cd *= draw.recovery_cd_factor;
    MotorTable& motors = flight.catalogues.motors;
    for (int i : points) {
        motors.point_thrusts[i] =
            static_cast<float>(base.catalogues.motors.point_thrusts[i] * draw.impulse_factor);
    }
    SilentNotifier quiet;
    recompute_rocket(flight.rocket_records(), quiet);
    if (draw.liftoff_mass_factor != 1) {
        // The empty stages carry the change, in proportion to their masses.
        double empty = 0;
        for (int s = 0; s < stages_in_use(rocket); ++s) empty += rocket.stages[s].empty_weight;
        if (empty > 0) {
            const double scale = 1 + rocket.total_weight * (draw.liftoff_mass_factor - 1) / empty;
            for (int s = 0; s < stages_in_use(rocket); ++s) rocket.stages[s].empty_weight *= scale;
            recompute_rocket(flight.rocket_records(), quiet);
        }
    }
}

DispersionFlight fly_one(ProgramState& flight) {
    prepare_own_method_launch(flight.flight.state);
    const OwnMethodRecords own = flight.own_method();
    int running = flight_step(own, 1);
    for (long step = 0; running == 1 && step < kDispersionStepLimit; ++step) {
        if (own_flight_stuck_on_pad(flight.flight.state, flight.document.rocket)) break;
        running = flight_step(own, 0);
    }
    const DescentResults& d = flight.flight.path.results;
    DispersionFlight result;
    result.landed = running == 0 && d.landed;
    result.x = d.landing_x;
    result.y = d.landing_y;
    result.apogee = flight.flight.results.apogee_altitude_ft / kFeetPerMetre;
    result.deployed = d.deployed;
    result.deploy_velocity = d.deploy_velocity;
    result.landing_velocity = d.landing_velocity;
    const std::optional<double>& field = flight.document.recovery.field_radius;
    result.beyond_field = result.landed && field && d.landing_distance > *field;
    return result;
}

}  // namespace

DispersionRun run_dispersion(const ProgramState& state, const DispersionQuery& query, int threads,
                             DispersionProgress* progress) {
    DispersionRun run;
    run.refusal = launch_refusal(*worker_copy(state));
    if (!run.refusal.empty()) return run;
    const int count = std::clamp(query.flights, 0, kMaxDispersionFlights);
    const std::vector<int> points = points_in_use(state);
    std::vector<std::unique_ptr<ProgramState>> workers(parallel_worker_count(threads, count));
    run.flights.resize(count);
    run_in_parallel(
        count, threads,
        [&](int worker, int item) {
            std::unique_ptr<ProgramState>& copy = workers[worker];
            if (!copy) copy = worker_copy(state);
            apply_draw(*copy, state, dispersion_draw(query.seed, item, query.sigmas), points);
            run.flights[item] = fly_one(*copy);
            if (progress != nullptr) progress->flown.fetch_add(1, std::memory_order_relaxed);
        },
        progress != nullptr ? &progress->cancel : nullptr);
    if (progress != nullptr && progress->flown.load() < count) {
        run.cancelled = true;
        run.flights.clear();
        return run;
    }
    run.summary = summarise_dispersion(run.flights);
    return run;
}

}  // namespace altiq
