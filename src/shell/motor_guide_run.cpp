#include "shell/motor_guide_run.h"

#include <algorithm>
#include <memory>

#include "common/notifier.h"
#include "guide/parallel_runs.h"
#include "model/rocket_model.h"
#include "shell/program_state.h"
#include "shell/run_control.h"
#include "sim/korvalin_stage_preparation.h"

namespace altiq {
namespace {

// What a flight may change: put back from the user's state before every guide flight, so that
// each flight starts exactly as an ordinary launch of the user's rocket would. Every member of
// ProgramState but the catalogues, the paths and the message log (see worker_copy) is listed.
void restore_flight_records(const ProgramState& from, ProgramState& to) {
    to.document.rocket = from.document.rocket;
    to.document.environment = from.document.environment;
    to.document.settings = from.document.settings;
    to.document.recovery = from.document.recovery;
    to.flight.atmosphere = from.flight.atmosphere;
    to.flight.state = from.flight.state;
    to.flight.results = from.flight.results;
    to.flight.history = from.flight.history;
    to.document.korvalin = from.document.korvalin;
    to.flight.korvalin_state = from.flight.korvalin_state;
    to.session.korvalin_tools = from.session.korvalin_tools;
    to.flight.backtrack = from.flight.backtrack;
    to.session.chart_stage = from.session.chart_stage;
    to.session.browser_motor = from.session.browser_motor;
    to.session.display = from.session.display;
    // A guide flight is a fresh launch even while the user's own flight is paused.
    to.flight.run = from.flight.run;
    to.flight.run.run_state = RunState::idle;
    to.session.window_title = from.session.window_title;
}

// A worker's own state: the catalogues once, the flight records before each flight. The message
// log stays closed; a flight and a stage preparation write no file, so the guide writes nothing.
std::unique_ptr<ProgramState> worker_copy(const ProgramState& from) {
    auto copy = std::make_unique<ProgramState>();
    copy->catalogues.motors = from.catalogues.motors;
    copy->catalogues.vendors = from.catalogues.vendors;
    copy->catalogues.rocket_database = from.catalogues.rocket_database;
    copy->session.paths = from.session.paths;
    restore_flight_records(from, *copy);
    return copy;
}

}  // namespace

MotorGuidePlan plan_motor_guide(const ProgramState& state, const MotorGuideQuery& query) {
    MotorGuidePlan plan;
    plan.refusal = motor_guide_query_error(query);
    if (!plan.refusal.empty()) return plan;
    const Stage& booster = state.document.rocket.stages[0];
    if (booster.complex == 1) {
        plan.refusal =
            "Stage 1 is a clustered stage; the motor guide flies one motor type in stage 1.";
        return plan;
    }
    const MotorTable& motors = state.catalogues.motors;
    if (!is_motor_index(motors, booster.core_motor)) {
        plan.refusal = "Stage 1 has no motor of the catalogue.";
        return plan;
    }

    GuideCandidateList candidates = select_guide_candidates(
        motors, state.catalogues.vendors, motors.motors[booster.core_motor].diameter_mm, query);
    if (candidates.motors.empty()) {
        plan.empty_reason = candidates.reason;
        return plan;
    }

    // The launch checks do not depend on the motor: a rocket that fails them fails for every one.
    plan.refusal = launch_refusal(*worker_copy(state));
    if (!plan.refusal.empty()) return plan;
    plan.motors = std::move(candidates.motors);
    return plan;
}

std::unique_ptr<ProgramState> motor_guide_snapshot(const ProgramState& state) {
    return worker_copy(state);
}

MotorGuideFlyer::MotorGuideFlyer(const ProgramState& state) : state_(state) {}

MotorGuideFlyer::~MotorGuideFlyer() = default;

MotorGuideRow MotorGuideFlyer::fly(int motor, const MotorGuideQuery& query) {
    if (!copy_) {
        copy_ = worker_copy(state_);
    } else {
        restore_flight_records(state_, *copy_);
    }
    ProgramState& flight = *copy_;
    flight.document.rocket.stages[0].core_motor = motor;
    korvalin_prepare_stage(flight.stage_preparation(), 0);
    // The consistency pass's advice (a motor wider than the body) is not the guide's concern.
    SilentNotifier quiet;
    // The same path as an ordinary flight: Launch, then the timer's ticks.
    const FlightOutcome outcome = fly_whole_flight(flight, quiet).outcome;
    const Rocket& flown = flight.document.rocket;
    const int delay_motor = top_stage(flown).core_motor;
    return motor_guide_row(state_.catalogues.motors, motor, flown, flight.flight.results,
                           delay_motor, outcome == FlightOutcome::completed, query);
}

MotorGuideResult run_motor_guide(const ProgramState& state, const MotorGuideQuery& query,
                                 int threads) {
    MotorGuideResult result;
    const MotorGuidePlan plan = plan_motor_guide(state, query);
    result.refusal = plan.refusal;
    result.empty_reason = plan.empty_reason;
    if (plan.motors.empty()) return result;

    const int count = static_cast<int>(plan.motors.size());
    std::vector<std::unique_ptr<MotorGuideFlyer>> workers(parallel_worker_count(threads, count));
    result.rows.resize(count);
    run_in_parallel(count, threads, [&](int worker, int item) {
        std::unique_ptr<MotorGuideFlyer>& flyer = workers[worker];
        if (!flyer) flyer = std::make_unique<MotorGuideFlyer>(state);
        result.rows[item] = flyer->fly(plan.motors[item], query);
    });
    sort_guide_rows(result.rows, query.sort, state.catalogues.motors);
    return result;
}

}  // namespace altiq
