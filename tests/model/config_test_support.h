// Shared set-up of the configuration file tests: a three-motor catalogue with a vendor alias,
// fixture paths, and a text snapshot of everything a configuration load may change.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/notifier.h"
#include "common/text_format.h"
#include "model/rocket_model.h"
#include "shell/program_state.h"
#include "support/started_program.h"

namespace altiq::config_test {

inline std::string fixture(const std::string& name) {
    return std::string(ALTIQ_FIXTURES_DIR) + "/config/" + name;
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline Motor make_motor(const char* manufacturer, const char* designation, double burn_time,
                        double impulse, double loaded_kg, int diameter_mm) {
    Motor m;
    m.manufacturer = manufacturer;
    m.designation = designation;
    m.burn_time = burn_time;
    m.total_impulse = impulse;
    m.loaded_weight = loaded_kg;
    m.diameter_mm = diameter_mm;
    return m;
}

// Motors 0 "ES  A8", 1 "ES  C6", 2 "AT  F20"; "AERO" is an alias of AT. The default rocket is
// applied and recomputed.
inline std::unique_ptr<ProgramState> new_state() {
    auto state = std::make_unique<ProgramState>();
    state->catalogues.motors.motors = {make_motor("ES", "A8", 0.45, 2.3, 0.0162, 18),
                                       make_motor("ES", "C6", 1.8, 10.0, 0.024, 18),
                                       make_motor("AT", "F20", 0.9, 40.0, 0.08, 29)};
    build_motor_lists(state->catalogues.motors);
    state->catalogues.vendors.vendors = {{"AT", "AeroTech"}, {"ES", "Estes"}};
    state->catalogues.vendors.vendor_count = 2;
    state->catalogues.vendors.aliases = {{"AERO", 0}};
    state->catalogues.vendors.alias_count = 1;
    testing::start_offline(*state, MotorSource::given);
    return state;
}

// Every field a load writes or derives, as text, so that "unchanged" is one comparison.
inline std::string snapshot(const ProgramState& state) {
    const Rocket& r = state.document.rocket;
    std::string out =
        format("name <%s> nose %d stages %d cd %.9g total %.9g impulse %.9g <%s> flight %.9g\n",
               r.name.c_str(), r.nose_sharp, r.stage_count, r.current_cd, r.total_weight,
               r.total_impulse, r.impulse_class_text.c_str(), state.flight.state.flight_time);
    for (int i = 0; i < kMaxStages; ++i) {
        const Stage& s = r.stages[i];
        out += format(
            "stage %d: complex %d empty %.9g loaded %.9g dia %.9g cd %.9g launch %d air %.9g "
            "sep %.9g ign %.9g out %.9g core %d x%d |",
            i, s.complex, s.empty_weight, s.loaded_weight, s.diameter, s.cd, s.ignite_from_launch,
            s.airstart_delay, s.separation_delay, s.ignition_time, s.burnout_time, s.core_motor,
            s.core_count);
        for (int g = 0; g < kMotorGroups; ++g) {
            out += format(" %d x%d @%.9g", s.group_motor[g], s.group_count[g], s.group_delay[g]);
        }
        const KorvalinData& k = state.document.korvalin;
        out += format(" | profile <%s> used %d mach %d built %d\n", k.drag_profile_file[i].c_str(),
                      k.drag_profile_used[i], k.mach_correct[i], k.mach_table_built[i]);
    }
    const RecoveryAndWind& w = state.document.recovery;
    out += format("rod %.9g %.9g wind %.9g %.9g %.9g deploy %d delay %.9g field %.9g\n",
                  w.rod_angle, w.rod_azimuth, w.wind_speed, w.wind_from, w.wind_exponent,
                  static_cast<int>(w.deploy), w.delay.value_or(-1), w.field_radius.value_or(-1));
    for (const RecoveryDevice* d : {&w.first, &w.main}) {
        out += format("device %d %.9g %.9g %.9g %.9g\n", static_cast<int>(d->kind), d->diameter,
                      d->length, d->width, d->cd);
    }
    out += format("main altitude %.9g\n", w.main_altitude);
    return out;
}

}  // namespace altiq::config_test
