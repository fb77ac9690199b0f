#include "fly_recovery.h"

#include <cmath>
#include <cstdio>

#include "common/notifier.h"
#include "common/text_format.h"
#include "display/units.h"
#include "output/descent_report.h"
#include "shell/dispersion_run.h"
#include "shell/program_state.h"
#include "stability/stability.h"

namespace altiq::cli {

namespace {

using Json = nlohmann::ordered_json;

Json or_null(bool known, double value) {
    return known ? Json(value) : Json(nullptr);
}

const char* device_name(RecoveryKind kind) {
    switch (kind) {
        case RecoveryKind::parachute:
            return "parachute";
        case RecoveryKind::streamer:
            return "streamer";
        case RecoveryKind::none:
            break;
    }
    return "none";
}

// Display values in the units the settings choose.
std::string length(const UnitChoice& units, double metres) {
    double shown = to_display(Quantity::linear, units, metres);
    if (std::fabs(shown) < 0.05) shown = 0;  // no "-0.0" for a point just west or south
    return format("%.1f%s", shown, unit_suffix(Quantity::linear, units));
}

std::string speed(const UnitChoice& units, double metres_per_second) {
    return format("%.1f%s", to_display(Quantity::velocity, units, metres_per_second),
                  unit_suffix(Quantity::velocity, units));
}

std::string device_text(const UnitChoice& units, const RecoveryDevice& d) {
    if (d.kind == RecoveryKind::parachute) {
        return format("parachute %s, Cd %.2f", length(units, d.diameter).c_str(), d.cd);
    }
    if (d.kind == RecoveryKind::streamer) {
        return format("streamer %s x %s, Cd %.2f", length(units, d.length).c_str(),
                      length(units, d.width).c_str(), d.cd);
    }
    return "none";
}

}  // namespace

void apply_recovery_options(ProgramState& state, const RecoveryOptions& o) {
    RecoveryAndWind& r = state.document.recovery;
    if (o.launch_angle) r.rod_angle = *o.launch_angle;
    if (o.launch_azimuth) r.rod_azimuth = *o.launch_azimuth;
    if (o.wind) r.wind_speed = *o.wind;
    if (o.wind_from) r.wind_from = *o.wind_from;
    if (o.wind_exponent) r.wind_exponent = *o.wind_exponent;
    if (o.chute) r.first = *o.chute;
    if (o.streamer) r.first = *o.streamer;
    if (o.main) r.main = *o.main;
    if (o.main_altitude) r.main_altitude = *o.main_altitude;
    if (o.deploy) r.deploy = *o.deploy;
    if (o.delay) r.delay = *o.delay;
    if (o.field_radius) r.field_radius = *o.field_radius;
    if (o.mass_model) state.document.settings.mass_model = *o.mass_model;
}

void say_descent_warnings(const ProgramState& state, Notifier& notifier) {
    if (state.flight.path.phase == PathPhase::off) return;
    for (const std::string& line :
         descent_warnings(state.flight.path.results, state.document.recovery)) {
        notifier.warn(kDescentCaption, line);
    }
    // The second method's ascent does not turn: the rule is the own method's.
    if (state.document.settings.calc_method == kOwnMethod &&
        point_mass_note_applies(state.document.recovery, state.flight.path)) {
        notifier.inform(kDescentCaption, kPointMassNote);
    }
    if (const std::string crooked = crooked_flight_warning(state.flight.path); !crooked.empty()) {
        notifier.warn(kStabilityCaption, crooked);
    }
}

std::optional<Json> descent_json(const ProgramState& state) {
    const FlightPath& p = state.flight.path;
    if (p.phase == PathPhase::off) return std::nullopt;
    const DescentResults& d = p.results;
    const RecoveryAndWind& c = state.document.recovery;
    return Json{{"device", device_name(c.first.kind)},
                {"main_device", device_name(c.main.kind)},
                {"deploy_time_s", or_null(d.deployed, d.deploy_time)},
                {"deploy_altitude_m", or_null(d.deployed, d.deploy_altitude)},
                {"deploy_velocity_m_per_s", or_null(d.deployed, d.deploy_velocity)},
                {"main_deploy_time_s", or_null(d.main_deployed, d.main_time)},
                {"main_deploy_altitude_m", or_null(d.main_deployed, d.main_altitude)},
                {"main_deploy_velocity_m_per_s", or_null(d.main_deployed, d.main_velocity)},
                {"descent_rate_100m_m_per_s", or_null(d.rate_100m_known, d.descent_rate_100m)},
                {"landing_time_s", or_null(d.landed, d.landing_time)},
                {"landing_velocity_m_per_s", or_null(d.landed, d.landing_velocity)},
                {"landing_x_m", or_null(d.landed, d.landing_x)},
                {"landing_y_m", or_null(d.landed, d.landing_y)},
                {"landing_distance_m", or_null(d.landed, d.landing_distance)},
                {"landing_bearing_deg", or_null(d.landed, d.landing_bearing)},
                {"max_drift_m", or_null(d.landed, d.max_drift)},
                {"apogee_x_m", d.apogee_position.x},
                {"apogee_y_m", d.apogee_position.y}};
}

Json dispersion_json(const DispersionRun& run, std::uint64_t seed, const DispersionSigmas& g) {
    const DispersionSummary& s = run.summary;
    Json ellipses = Json::array();
    for (int k = 0; k < 3; ++k) {
        ellipses.push_back({{"sigma", k + 1},
                            {"semi_major_m", s.ellipses[k].semi_major},
                            {"semi_minor_m", s.ellipses[k].semi_minor}});
    }
    Json points = Json::array();
    for (const DispersionFlight& f : run.flights) {
        points.push_back(f.landed ? Json::array({f.x, f.y}) : Json(nullptr));
    }
    return {{"flights", s.flights},
            {"seed", seed},
            {"sigmas",
             {{"wind_speed_pct", g.wind_speed_pct},
              {"wind_direction_deg", g.wind_direction_deg},
              {"cd_pct", g.cd_pct},
              {"liftoff_mass_pct", g.liftoff_mass_pct},
              {"impulse_pct", g.impulse_pct},
              {"rod_angle_deg", g.rod_angle_deg},
              {"recovery_cd_pct", g.recovery_cd_pct}}},
            {"landed", s.landed},
            {"mean_x_m", or_null(s.landed > 0, s.mean_x)},
            {"mean_y_m", or_null(s.landed > 0, s.mean_y)},
            {"ellipses", ellipses},
            {"ellipse_orientation_deg", s.orientation_deg},
            {"apogee_mean_m", s.apogee_mean},
            {"apogee_sigma_m", s.apogee_sigma},
            {"apogee_min_m", s.apogee_min},
            {"apogee_max_m", s.apogee_max},
            {"max_deploy_velocity_m_per_s", or_null(s.any_deployed, s.max_deploy_velocity)},
            {"beyond_field_share", s.beyond_field_share},
            {"hard_landing_share", s.hard_landing_share},
            {"landing_points_m", points}};
}

void print_descent_lines(const ProgramState& state) {
    const FlightPath& p = state.flight.path;
    if (p.phase == PathPhase::off) return;
    const UnitChoice& u = state.document.settings.units;
    const RecoveryAndWind& c = state.document.recovery;
    const DescentResults& d = p.results;
    std::printf(
        "Rod and wind:  rod %.1f deg toward %.0f deg; wind %s from %.0f deg at 10 m, "
        "exponent %.3f\n",
        c.rod_angle, c.rod_azimuth, speed(u, c.wind_speed).c_str(), c.wind_from, c.wind_exponent);
    std::string recovery = device_text(u, c.first);
    if (has_device(c.main)) {
        recovery += "; main " + device_text(u, c.main) + " at " + length(u, c.main_altitude);
    }
    std::printf("Recovery:      %s\n", recovery.c_str());
    if (d.deployed) {
        std::printf("Deployment:    %.3f s at %s, %s\n", d.deploy_time,
                    length(u, d.deploy_altitude).c_str(), speed(u, d.deploy_velocity).c_str());
    } else if (has_device(c.first)) {
        std::printf("Deployment:    none: the flight ended before the device could open\n");
    }
    if (d.main_deployed) {
        std::printf("Main:          %.3f s at %s, %s\n", d.main_time,
                    length(u, d.main_altitude).c_str(), speed(u, d.main_velocity).c_str());
    }
    if (d.rate_100m_known) {
        std::printf("Descent rate:  %s at 100 m\n", speed(u, d.descent_rate_100m).c_str());
    }
    if (d.landed) {
        std::printf(
            "Landing:       %.3f s at %s; %s from the rod, bearing %.0f deg "
            "(east %s, north %s)\n",
            d.landing_time, speed(u, d.landing_velocity).c_str(),
            length(u, d.landing_distance).c_str(), d.landing_bearing,
            length(u, d.landing_x).c_str(), length(u, d.landing_y).c_str());
        std::printf("Max drift:     %s\n", length(u, d.max_drift).c_str());
    } else {
        std::printf("Landing:       none: the descent did not reach the ground\n");
    }
}

void print_dispersion_lines(const ProgramState& state, const DispersionRun& run) {
    const UnitChoice& u = state.document.settings.units;
    const DispersionSummary& s = run.summary;
    std::printf("Dispersion:    %d flights, %d landed; mean landing east %s, north %s\n", s.flights,
                s.landed, length(u, s.mean_x).c_str(), length(u, s.mean_y).c_str());
    for (int k = 0; k < 3; ++k) {
        std::printf("Ellipse %d sigma:%s by %s, major axis toward %.0f deg\n", k + 1,
                    length(u, s.ellipses[k].semi_major).c_str(),
                    length(u, s.ellipses[k].semi_minor).c_str(), s.orientation_deg);
    }
    std::printf("Apogee:        mean %s, sigma %s, from %s to %s\n",
                length(u, s.apogee_mean).c_str(), length(u, s.apogee_sigma).c_str(),
                length(u, s.apogee_min).c_str(), length(u, s.apogee_max).c_str());
    if (s.any_deployed) {
        std::printf("Deployment:    fastest %s\n", speed(u, s.max_deploy_velocity).c_str());
    }
    std::printf("Landings:      %.1f %% beyond the field radius, %.1f %% faster than 6 m/s\n",
                s.beyond_field_share * 100, s.hard_landing_share * 100);
}

}  // namespace altiq::cli
