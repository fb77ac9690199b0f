#include "sim/flight_integrator.h"

#include <algorithm>

#include "common/conversions.h"
#include "motors/motor_table.h"
#include "sim/atmosphere.h"
#include "sim/flight_descent.h"
#include "sim/flight_turning.h"
#include "sim/own_method_terms.h"

namespace altiq {
namespace {

constexpr double kGravity = kStandardGravity;

// Propellant burned per second by one motor, kg/s.
double burn_rate(const MotorTable& table, int index) {
    if (!is_motor_index(table, index)) return 0;
    const Motor& m = table.motors[index];
    if (m.burn_time <= 0) return 0;
    return m.propellant_weight / m.burn_time;
}

// The ejection delay that runs next, or -1 when the motor's list is exhausted. A motor with
// eight delays has no -1 after them, and the results hold only kDelayEvents events: the list
// counts as exhausted after the seventh.
int next_delay(const MotorTable& table, int motor, int delay_events) {
    if (!is_motor_index(table, motor) || delay_events < 0 || delay_events >= kDelayEvents ||
        delay_events >= kMaxDelays) {
        return -1;
    }
    return table.motors[motor].delays[delay_events];
}

// Largest body diameter of the stack whose lowest stage is `lowest`, in m.
double reference_diameter(const Rocket& rocket, int lowest) {
    double inches = 0;
    for (int s = lowest; s < stages_in_use(rocket); ++s) {
        inches = std::max(inches, rocket.stages[s].diameter);
    }
    return inches * kMetresPerInch;
}

// Air at the current altitude, with the rocket's drag coefficient in effect, for the rocket moving
// at `speed` (m/s through the air, negative descending). The constant-air model only refreshes the
// Mach number.
ALTIQ_STEP_INLINE void update_air(FlightState& f, const Environment& environment,
                                  AtmosphereState& air, const Rocket& rocket, double speed) {
    if (environment.model == kConstantAirModel) {
        f.mach = speed / f.speed_of_sound;
        return;
    }
    // Only the fields read below; the same figures as compute_atmosphere, at a fraction of its
    // cost.
    compute_flight_air(static_cast<float>((environment.base_altitude + f.altitude) * kFeetPerMetre),
                       static_cast<float>(speed * kFeetPerMetre), air);
    f.speed_of_sound = air.speed_of_sound / kFeetPerMetre;
    f.mach = air.mach;
    f.density = density_kg_m3(air.density);
    f.drag_factor = drag_factor(f.density, rocket.current_cd, f.reference_diameter);
}

void refresh_display_copies(FlightState& f) {
    f.altitude_ft = f.altitude * kFeetPerMetre;
    f.velocity_ft = f.velocity * kFeetPerMetre;
    f.acceleration_ft = f.acceleration * kFeetPerMetre;
    f.weight_oz = f.mass / kKgPerOunce;
}

// The impulse of a motor's curve over the own method's steps from its ignition.
double sampled_impulse(const MotorTable& motors, int motor, double dt) {
    if (!is_motor_index(motors, motor)) return 0;
    const double end = motors.motors[motor].burn_time + 1;
    double impulse = 0;
    for (int k = 1; k * dt <= end; ++k) impulse += motor_thrust(motors, motor, k * dt) * dt;
    return impulse;
}

// The curves' impulses of every motor the stages in use fly, for the impulse mass model.
void note_curve_impulses(FlightPath& p, const Rocket& rocket, const MotorTable& motors, double dt) {
    p.curve_impulses.fill({});
    int used = 0;
    const auto add = [&](int motor) {
        for (int i = 0; i < used; ++i) {
            if (p.curve_impulses[i].motor == motor) return;
        }
        if (used < kCurveImpulses)
            p.curve_impulses[used++] = {motor, sampled_impulse(motors, motor, dt)};
    };
    for (int s = 0; s < stages_in_use(rocket); ++s) {
        const Stage& stage = rocket.stages[s];
        add(stage.core_motor);
        for (int j = 0; stage.complex == 1 && j < kMotorGroups; ++j) {
            if (stage.group_count[j] > 0) add(stage.group_motor[j]);
        }
    }
}

void initialise(const OwnMethodRecords& own) {
    FlightState& f = own.flight;
    FlightResults& r = own.results;
    Rocket& rocket = own.rocket;
    const Stage& booster = rocket.stages[0];

    f.reference_diameter = reference_diameter(rocket, 0);
    f.sample_interval = 0.1;
    f.steps_per_sample = static_cast<int>(0.1 / f.time_step + 0.5);
    f.steps_since_sample = 0;

    f.prev_velocity = 0;
    f.prev_acceleration = 0;
    f.current_stage = 0;
    f.stage_time = 0;
    f.stage_drop_weight = booster.loaded_weight;
    f.current_motor = booster.core_motor;
    f.stage_changed = 1;

    // Every result of the previous flight goes, so that nothing stale is reported for an event
    // this flight does not reach.
    r = FlightResults{};
    f.mass = rocket.total_weight;
    r.liftoff_mass = rocket.total_weight;

    if (own.environment.model == kConstantAirModel) {
        f.speed_of_sound = kConstantAirSoundSpeed;
        f.mach = 0;
        f.density = kConstantAirDensity;
    } else {
        compute_launch_site_air(own.environment, own.atmosphere);
        f.speed_of_sound = own.atmosphere.speed_of_sound / kFeetPerMetre;
        f.mach = own.atmosphere.mach;
        f.density = density_kg_m3(own.atmosphere.density);
    }

    rocket.current_cd = booster.cd;
    f.drag_factor = drag_factor(f.density, rocket.current_cd, f.reference_diameter);

    f.prev_thrust = 0;
    f.burnout_flag = 0;
    f.stages_ended = 0;
    f.delay_events = 0;
    f.delay_flag = 0;
    f.apogee_flag = 0;
    f.lifted_off = 0;
    f.running = 1;

    FlightHistory& h = own.history;
    record_launch_sample(h, f.mass, rocket.current_cd);
    h.count = 1;

    if (flies_a_path(own.conditions)) {
        begin_path(own.path, own.conditions);
        if (own.attitude_source != nullptr)
            own.attitude_source(rocket, own.motors, own.path.attitude);
    } else {
        own.path.phase = PathPhase::off;
    }
    const bool constant_rate = own.settings.mass_model == kConstantRateMass;
    if (!constant_rate) note_curve_impulses(own.path, rocket, own.motors, f.time_step);
    const bool on_path = own.path.phase == PathPhase::ascent;
    const bool turning = on_path && own.path.attitude.active;
    own.path.step_kind =
        turning   ? (constant_rate ? StepKind::turning_path : StepKind::turning_path_by_model)
        : on_path ? (constant_rate ? StepKind::path : StepKind::path_by_model)
                  : (constant_rate ? StepKind::vertical : StepKind::vertical_by_model);
}

// The impulse and curve mass models: each motor of the stage burns the propellant its mass curve
// gives between the step's start and end (the curve model, for a motor whose file has one), or in
// proportion to the impulse it delivers in the step. Adds the groups' thrust to f.thrust.
void burn_by_impulse(FlightState& f, const Stage& s, const MotorTable& motors, double base,
                     const FlightPath& p, int mass_model) {
    const double dt = f.time_step;
    const auto used = [&](int motor, int count, double thrust, double time) {
        if (!is_motor_index(motors, motor)) return 0.0;
        const Motor& m = motors.motors[motor];
        if (mass_model == kCurveMass) {
            if (const float* curve = motor_mass_curve(motors, motor)) {
                const float* times = &motors.point_times[m.first_point];
                const double before =
                    interpolate_table(static_cast<float>(time - dt), times, curve, m.point_count);
                const double after =
                    interpolate_table(static_cast<float>(time), times, curve, m.point_count);
                return time > 0 ? std::max(before - after, 0.0) * count : 0.0;
            }
        }
        if (thrust <= 0) return 0.0;
        double impulse = 0;
        for (const CurveImpulse& c : p.curve_impulses) {
            if (c.motor == motor) impulse = c.impulse;
        }
        if (!(impulse > 0)) return 0.0;
        return m.propellant_weight * thrust * dt / impulse;
    };
    f.mass_decrement = used(s.core_motor, s.core_count, f.thrust, base);
    if (s.complex != 1) return;
    for (int j = 0; j < kMotorGroups; ++j) {
        const int count = s.group_count[j];
        if (count <= 0) continue;
        const double time = base - s.group_delay[j];
        const double group_thrust =
            static_cast<float>(count) * motor_thrust(motors, s.group_motor[j], time);
        f.thrust += group_thrust;
        f.mass_decrement += used(s.group_motor[j], count, group_thrust, time);
    }
}

// Thrust and propellant use of the lowest stage, or its separation once it has burnt out.
// kConstantRate: the constant-rate mass model, compiled without the other models' branches.
template <bool kConstantRate>
ALTIQ_STEP_INLINE void stage_and_burn(FlightState& f, Rocket& rocket, const MotorTable& motors,
                                      int stage_count, int mass_model, const FlightPath& path) {
    const Stage& s = rocket.stages[f.current_stage];

    if (f.flight_time > s.burnout_time) {
        if (f.current_stage < stage_count - 1) {
            f.stage_changed = 1;
            rocket.total_weight -= f.stage_drop_weight;
            f.mass = rocket.total_weight;
            f.current_stage += 1;
            const Stage& next = rocket.stages[f.current_stage];
            f.stage_drop_weight = next.loaded_weight;
            f.current_motor = next.core_motor;
            f.stage_time = 0;
            f.reference_diameter = reference_diameter(rocket, f.current_stage);
            rocket.current_cd = next.cd;
            f.drag_factor = drag_factor(f.density, rocket.current_cd, f.reference_diameter);
        }
        f.stage_advance = 1;
        return;
    }
    if (f.flight_time < s.ignition_time) return;

    const double base = s.ignite_from_launch == 1 ? f.flight_time - s.ignition_time
                                                  : f.stage_time - s.airstart_delay;
    const double dt = f.time_step;
    f.thrust = static_cast<float>(s.core_count) * motor_thrust(motors, s.core_motor, base);
    f.mass_decrement = 0;
    if constexpr (!kConstantRate) {
        burn_by_impulse(f, s, motors, base, path, mass_model);
    } else if (f.thrust > 0) {
        f.mass_decrement = burn_rate(motors, s.core_motor) * dt * s.core_count;
    }
    if (kConstantRate && s.complex == 1) {
        for (int j = 0; j < kMotorGroups; ++j) {
            const int count = s.group_count[j];
            if (count <= 0) continue;
            const float group_thrust =
                motor_thrust(motors, s.group_motor[j], base - s.group_delay[j]);
            f.thrust += static_cast<float>(count) * group_thrust;
            if (group_thrust > 0) {
                f.mass_decrement += count * burn_rate(motors, s.group_motor[j]) * dt;
            }
        }
    }
    f.stage_drop_weight -= f.mass_decrement;
    rocket.total_weight -= f.mass_decrement;
    f.mass = rocket.total_weight;
}

ALTIQ_STEP_INLINE void integrate(FlightState& f, int rule) {
    integrate_component(f.acceleration, f.time_step, rule, f.velocity, f.altitude, f.prev_velocity,
                        f.prev_acceleration);
}

// Lift-off, the pad hold, apogee and the end of the flight.
ALTIQ_STEP_INLINE void check_flight_phase(FlightState& f, FlightResults& r,
                                          const MotorTable& motors) {
    if (f.velocity > 0) {
        f.lifted_off = 1;
    } else if (f.lifted_off == 0 && f.velocity < 0) {
        // Still held by the pad; the previous values keep the negative figures.
        f.acceleration = 0;
        f.velocity = 0;
        f.altitude = 0;
    } else if (f.lifted_off == 1 && f.velocity < 0) {
        if (f.apogee_flag == 0) f.apogee_flag = 1;
        if (r.apogee_time == 0) {
            r.apogee_time = f.flight_time;
            // Before any stage has burnt out there is no coast to report.
            r.coast_time =
                f.stages_ended > 0 ? r.apogee_time - r.burnout_time[f.stages_ended - 1] : 0;
            r.apogee_altitude_ft = f.altitude * kFeetPerMetre;
        }
        if (next_delay(motors, f.current_motor, f.delay_events) < 0) {
            f.running = 0;
        } else if (f.altitude < 0) {
            f.running = 0;
        }
    }
}

ALTIQ_STEP_INLINE void record_extremes(const FlightState& f, FlightResults& r, double rod_length) {
    record_rod_clearance(r, f, rod_length);
    if (f.acceleration > r.max_acceleration) r.max_acceleration = f.acceleration;
    if (f.velocity > r.max_velocity) r.max_velocity = f.velocity;
    if (f.mach > r.max_mach) r.max_mach = f.mach;
}

ALTIQ_STEP_INLINE void check_burnout_and_delay(FlightState& f, FlightResults& r,
                                               const MotorTable& motors, int stage_count) {
    // stages_ended advances at the end of the step, so a burnout in a separation step is
    // booked under the stage that has just ended.
    if (f.thrust == 0 && f.prev_thrust != 0 && f.stages_ended < kMaxStages) {
        f.burnout_flag = 1;
        r.burnout_time[f.stages_ended] = f.flight_time;
        r.burnout_velocity_ft[f.stages_ended] = f.velocity * kFeetPerMetre;
        r.burnout_altitude_ft[f.stages_ended] = f.altitude * kFeetPerMetre;
    }
    // stage_count (stages_in_use) is at least 1, so `ended` reaching it leaves a stage to index.
    const int ended = f.stages_ended;
    if (ended == stage_count && f.current_stage == stage_count - 1 &&
        r.burnout_time[ended - 1] > 0) {
        const int delay = next_delay(motors, f.current_motor, f.delay_events);
        if (delay >= 0 && delay + r.burnout_time[ended - 1] < f.flight_time) f.delay_flag = 1;
    }
}

// `cd`: the drag coefficient in effect.
void take_sample(FlightState& f, FlightResults& r, FlightHistory& history, double cd) {
    if (f.steps_since_sample == f.steps_per_sample) f.steps_since_sample = 0;
    refresh_display_copies(f);

    if (f.burnout_flag) {
        f.event = kEventBurnout;
    } else if (f.apogee_flag == 1) {
        f.event = kEventApogee;
    } else if (f.delay_flag) {
        f.event = kEventDelay;
    } else if (f.stage_changed) {
        f.event = kEventStage;
    } else {
        f.event = kEventNone;
    }

    // One pending event per sample; the others make the next step sample again.
    if (f.burnout_flag) {
        f.burnout_flag = 0;
    } else if (f.apogee_flag == 1) {
        f.apogee_flag = -1;
    } else if (f.delay_flag) {
        if (f.delay_events >= 0 && f.delay_events < kDelayEvents) {
            r.delay_time[f.delay_events] = f.flight_time;
            r.delay_velocity_ft[f.delay_events] = f.velocity_ft;
            r.delay_altitude_ft[f.delay_events] = f.altitude_ft;
        }
        f.delay_flag = 0;
        f.delay_events += 1;
    }

    record_history_sample(history, f, cd, f.mach, f.event);
}

// The stack a rocket with components flies as, when its attitude turns; nullptr for the
// point-mass rule (no components, or a stack the stability assessment could not work out).
const StackAttitude* turning_stack(const FlightPath& p, const FlightState& f) {
    if (!p.attitude.active) return nullptr;
    const StackAttitude& stack = p.attitude.stacks[static_cast<size_t>(f.current_stage)];
    return stack.known ? &stack : nullptr;
}

// The step's motion on a path in three dimensions. On the rod the rocket moves along it, thrust,
// drag (from the air-relative speed along the rod) and weight all acting along the rod; above it,
// as a point mass, its axis follows the air-relative velocity at once, thrust along the axis, drag
// against the air-relative velocity, weight down. The own method's speed, height and acceleration
// follow as the path's: the height is z, the speed is along the path (negative descending) and the
// acceleration along it. For a vertical rod without wind every term is the vertical flight's to the
// last bit: on the rod the zero components add nothing and the unit ones multiply by exactly 1,
// and above it a motion straight up or down in still air takes the vertical flight's own terms.
// kTurning: the rocket has components (its attitude turns); each kind of path has a step of its
// own, so that the point mass's carries none of the turning and the turning's none of the point
// mass.
template <bool kTurning>
ALTIQ_STEP_INLINE void move_along_path(FlightState& f, FlightPath& p, const OwnMethodRecords& own) {
    const Vector3 air = air_velocity(p);
    const double air_speed = length_of(air);
    update_air(f, own.environment, own.atmosphere, own.rocket, air.z < 0 ? -air_speed : air_speed);
    f.drag_factor_mach = mach_corrected(f.drag_factor, f.mach);
    const double k = f.drag_factor_mach;

    Vector3 a;
    double along_acceleration = 0;
    if (p.on_rod) {
        const Vector3& axis = p.rod_axis;
        const double along = dot(p.velocity, axis);
        const double air_along = dot(air, axis);
        f.drag = k * air_along * air_along;
        const double thrust = along < 0 ? 0 : f.thrust;
        const double drag = air_along < 0 ? -f.drag : f.drag;
        along_acceleration = (thrust - drag) / f.mass - kGravity * axis.z;
        a = {along_acceleration * axis.x, along_acceleration * axis.y, along_acceleration * axis.z};
    } else if (air.x == 0 && air.y == 0 && p.velocity.x == 0 && p.velocity.y == 0 &&
               p.body_axis.x == 0 && p.body_axis.y == 0) {
        // Straight up or down in still air: the vertical flight's own terms.
        if (air_speed > 0) p.body_axis = {0, 0, air.z < 0 ? -1.0 : 1.0};
        f.drag = k * air.z * air.z;
        a = {0, 0,
             p.velocity.z < 0 ? f.drag / f.mass - kGravity
                              : (f.thrust - f.drag) / f.mass - kGravity};
    } else if (const StackAttitude* stack = kTurning ? turning_stack(p, f) : nullptr) [[likely]] {
        f.drag = k * air_speed * air_speed;
        a = turn_under_moments(p, *stack, {air, air_speed, f.density, k, f.thrust, f.mass},
                               f.time_step);
        // The angle of attack at the CG, cos α = axis·v/|v|, compared without the division.
        const double along = dot(p.body_axis, air);
        if (own.results.apogee_time == 0 && along < p.least_angle_cosine * air_speed) {
            p.least_angle_cosine = along / air_speed;
            p.max_angle_of_attack = std::acos(std::max(p.least_angle_cosine, -1.0));
        }
    } else {
        if (air_speed > 0) {
            const double inverse = 1 / air_speed;
            p.body_axis = {air.x * inverse, air.y * inverse, air.z * inverse};
        }
        const double thrust = p.velocity.z < 0 ? 0 : f.thrust;
        const double ks = k * air_speed;
        f.drag = ks * air_speed;
        const double per_kg = 1 / f.mass;
        a = {(thrust * p.body_axis.x - ks * air.x) * per_kg,
             (thrust * p.body_axis.y - ks * air.y) * per_kg,
             (thrust * p.body_axis.z - ks * air.z) * per_kg - kGravity};
    }
    p.acceleration = a;
    const int rule = own.settings.integration;
    const double dt = f.time_step;
    integrate_path(p, a, dt, rule);

    f.altitude = p.position.z;
    if (p.on_rod) {
        f.velocity = dot(p.velocity, p.rod_axis);
        f.acceleration = along_acceleration;
    } else if (p.velocity.x == 0 && p.velocity.y == 0) {
        f.velocity = p.velocity.z;
        f.acceleration = a.z;
    } else {
        const double speed = length_of(p.velocity);
        const double sign = p.velocity.z < 0 ? -1.0 : 1.0;
        f.velocity = sign * speed;
        f.acceleration = sign * dot(a, p.velocity) / speed;
    }
    // Held by the pad, as the vertical flight is (check_flight_phase zeroes the scalars).
    if (f.lifted_off == 0 && f.velocity < 0) {
        p.velocity = {};
        p.position = {};
        p.acceleration = {};
    }
}

// The rod's end: the first time the distance travelled along the rod reaches its length, the rod
// clearance figures (the height is z) and the free flight from the next step.
ALTIQ_STEP_INLINE void leave_rod(const FlightState& f, FlightResults& r, FlightPath& p,
                                 double rod_length) {
    if (!p.on_rod) return;
    if (!(dot(p.position, p.rod_axis) >= rod_length)) return;
    p.on_rod = false;
    if (r.rod_clear_time != 0) return;
    r.rod_clear_time = f.flight_time;
    r.rod_clear_velocity = f.velocity;
    r.rod_clear_altitude = f.altitude;
}

PathMoment moment_of(const FlightState& f, const FlightPath& p) {
    return {true, f.flight_time, p.position, p.velocity, f.mass};
}

// The states a device may open at (apogee, each ejection delay, the user's own delay), the
// positions of the samples just taken and the largest drift.
// Apogee and the ejection delays are booked only in a step that takes a sample (apogee makes one,
// and take_sample counts the delays), so a step without a sample has only the user's own delay and
// the drift to look at.
ALTIQ_STEP_INLINE void note_path_moments(const FlightState& f, const FlightResults& r,
                                         FlightPath& p, int stage_count, bool sampled,
                                         int samples_before, const FlightHistory& history) {
    if (sampled) {
        if (r.apogee_time > 0 && !p.at_apogee.taken) p.at_apogee = moment_of(f, p);
        const int events = f.delay_events;
        if (events > 0 && events <= kDelayEvents && !p.at_delay[events - 1].taken) {
            p.at_delay[events - 1] = moment_of(f, p);
        }
        for (int i = std::max(samples_before, 0); i < samples_in_history(history); ++i) {
            p.sample_x[i] = p.position.x;
            p.sample_y[i] = p.position.y;
        }
    }
    const int ended = f.stages_ended;
    if (p.conditions.delay && !p.at_chosen_delay.taken && ended == stage_count &&
        f.current_stage == stage_count - 1 && r.burnout_time[ended - 1] > 0 &&
        *p.conditions.delay + r.burnout_time[ended - 1] < f.flight_time) {
        p.at_chosen_delay = moment_of(f, p);
    }
    note_drift(p);
}

// One 1 ms step of the ascent. kOnPath: the path in three dimensions, else the vertical flight;
// kTurning: on the path, a rocket whose attitude turns;
// kConstantRate: the constant-rate mass model. Chosen once per flight (see StepKind), so that the
// vertical flight's step carries none of the path's or the other mass models' branches.
template <bool kOnPath, bool kConstantRate, bool kTurning = false>
ALTIQ_STEP_INLINE void one_step(const OwnMethodRecords& own) {
    // The records and the stage count (fixed through a step) once, passed on to the parts of
    // the step: kept in registers, they survive the out-of-line thrust and air calls, after
    // which each part would load them from `own` again.
    FlightState& f = own.flight;
    FlightResults& r = own.results;
    Rocket& rocket = own.rocket;
    const MotorTable& motors = own.motors;
    const int stage_count = stages_in_use(rocket);
    const Environment& environment = own.environment;
    const double dt = f.time_step;

    f.thrust = 0;
    f.flight_time += dt;
    f.stage_time += dt;
    f.stage_advance = 0;

    stage_and_burn<kConstantRate>(f, rocket, motors, stage_count, own.settings.mass_model,
                                  own.path);
    FlightPath& path = own.path;
    if constexpr (kOnPath) {
        move_along_path<kTurning>(f, path, own);
    } else {
        update_air(f, environment, own.atmosphere, rocket, f.velocity);

        f.drag_factor_mach = mach_corrected(f.drag_factor, f.mach);
        f.drag = f.drag_factor_mach * f.velocity * f.velocity;
        // Thrust does not act while the vehicle moves downward.
        if (f.velocity < 0) {
            f.acceleration = f.drag / f.mass - kGravity;
        } else {
            f.acceleration = (f.thrust - f.drag) / f.mass - kGravity;
        }
        integrate(f, own.settings.integration);
    }

    check_flight_phase(f, r, motors);
    if constexpr (kOnPath) leave_rod(f, r, path, environment.rod_length);
    record_extremes(f, r, environment.rod_length);
    f.steps_since_sample += 1;
    check_burnout_and_delay(f, r, motors, stage_count);

    const int samples_before = own.history.count;
    const bool sampled = f.steps_since_sample == f.steps_per_sample || f.burnout_flag ||
                         f.delay_flag || f.stage_changed || f.apogee_flag == 1;
    if (sampled) take_sample(f, r, own.history, rocket.current_cd);
    if constexpr (kOnPath) {
        note_path_moments(f, r, path, stage_count, sampled, samples_before, own.history);
    }

    f.stages_ended = std::min(f.stages_ended + f.stage_advance, stage_count);
    f.prev_thrust = f.thrust;
    f.stage_changed = 0;
}

// A step of the ascent on the path, which at the vertical record's end hands over to the descent
// (whose steps flight_step takes through descend_one_step).
template <bool kConstantRate, bool kTurning>
ALTIQ_STEP_INLINE void path_step(const OwnMethodRecords& own) {
    FlightState& f = own.flight;
    FlightPath& path = own.path;
    one_step<true, kConstantRate, kTurning>(own);
    // The vertical record ends where it always has; a path goes on down to the ground.
    if (f.running == 0 && path.phase == PathPhase::ascent) {
        begin_descent(own);
        if (path.phase == PathPhase::descent) f.running = 1;
    }
}

// A step of the descent under way. It moves the path alone: the own method's state, and so its
// display copies, stay as the ascent left them, and none of the ascent's dispatch is needed.
[[gnu::noinline]] int descend_one_step(const OwnMethodRecords& own) {
    FlightState& f = own.flight;
    if (f.running == 1 && !descent_step(own)) f.running = 0;
    return f.running;
}

}  // namespace

void prepare_own_method_launch(FlightState& f) {
    f.time_step = 0.001;
    f.density = kConstantAirDensity;
    f.flight_time = 0;
    f.altitude = 0;
    f.velocity = 0;
    f.acceleration = 0;
    f.mass = 0;
}

int flight_step(const OwnMethodRecords& own, int start) {
    // Checked before anything else, so that the descent's many steps skip the ascent's set-up.
    if (own.path.phase == PathPhase::descent && start == 0) [[unlikely]] {
        return descend_one_step(own);
    }
    if (start == 1) initialise(own);
    // Taken after the calls initialise makes, so that the step below shares it.
    FlightState& f = own.flight;
    if (f.running == 1) {
        switch (own.path.step_kind) {
            case StepKind::vertical:
                one_step<false, true>(own);
                break;
            case StepKind::vertical_by_model:
                one_step<false, false>(own);
                break;
            case StepKind::path:
                path_step<true, false>(own);
                break;
            case StepKind::path_by_model:
                path_step<false, false>(own);
                break;
            case StepKind::turning_path:
                path_step<true, true>(own);
                break;
            case StepKind::turning_path_by_model:
                path_step<false, true>(own);
                break;
        }
    }
    refresh_display_copies(f);
    return f.running;
}

bool own_flight_stuck_on_pad(const FlightState& f, const Rocket& rocket) {
    return f.running == 1 && f.lifted_off == 0 && f.stages_ended >= stages_in_use(rocket);
}

}  // namespace altiq
