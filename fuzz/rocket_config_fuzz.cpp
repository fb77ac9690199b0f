// Fuzz target: the rocket configuration reader. Each input is read strictly and with missing
// motors tolerated. A failed read leaves the rocket as it was; a file the strict read accepts
// the tolerant read accepts alike; and a loaded rocket is written out and read back to the same
// text, so whatever a file can put into the rocket can also be saved (or is refused for a number
// too long to be written).

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/notifier.h"
#include "fuzz_input.h"
#include "model/rocket_config.h"
#include "model/rocket_model.h"
#include "shell/program_state.h"
#include "shell/rocket_config_load.h"

namespace {

using altiq::ProgramState;

altiq::Motor make_motor(const char* manufacturer, const char* designation, double burn_time,
                        double impulse, double loaded_kg, int diameter_mm) {
    altiq::Motor m;
    m.manufacturer = manufacturer;
    m.designation = designation;
    m.burn_time = burn_time;
    m.total_impulse = impulse;
    m.loaded_weight = loaded_kg;
    m.diameter_mm = diameter_mm;
    return m;
}

// Motors "ES  A8", "ES  C6" and "AT  F20", with "AERO" an alias of AT; the default rocket.
std::unique_ptr<ProgramState> new_state() {
    auto s = std::make_unique<ProgramState>();
    s->catalogues.motors.motors = {make_motor("ES", "A8", 0.45, 2.3, 0.0162, 18),
                                   make_motor("ES", "C6", 1.8, 10.0, 0.024, 18),
                                   make_motor("AT", "F20", 0.9, 40.0, 0.08, 29)};
    altiq::build_motor_lists(s->catalogues.motors);
    s->catalogues.vendors.vendors = {{"AT", "AeroTech"}, {"ES", "Estes"}};
    s->catalogues.vendors.vendor_count = 2;
    s->catalogues.vendors.aliases = {{"AERO", 0}};
    s->catalogues.vendors.alias_count = 1;
    altiq::reset_stages(s->document.rocket, s->document.korvalin);
    s->session.browser_motor =
        altiq::apply_default_rocket(s->document.rocket, s->catalogues.motors);
    altiq::korvalin_prepare_stages_in_use(s->stage_preparation());
    altiq::SilentNotifier quiet;
    altiq::recompute_rocket(s->rocket_records(), quiet);
    return s;
}

// The rocket as a configuration file holds it; empty when it cannot be written.
std::string saved_text(const ProgramState& state) {
    char* buffer = nullptr;
    size_t length = 0;
    std::FILE* file = open_memstream(&buffer, &length);
    if (file == nullptr) std::abort();
    const bool written =
        altiq::write_rocket_config(file, state.document.rocket, state.document.korvalin,
                                   state.document.recovery, state.catalogues.motors);
    std::fclose(file);
    std::string text = written ? std::string(buffer, length) : std::string();
    std::free(buffer);
    return text;
}

// Texts equal line by line, numbers within rounding: an ounce figure far beyond any rocket goes
// through kilograms and back, which may move its last digits.
bool same_saved_text(const std::string& a, const std::string& b) {
    if (a == b) return true;
    const char* pa = a.c_str();
    const char* pb = b.c_str();
    while (*pa != '\0' && *pb != '\0') {
        char* end_a = nullptr;
        char* end_b = nullptr;
        const double x = std::strtod(pa, &end_a);
        const double y = std::strtod(pb, &end_b);
        if (end_a != pa && end_b != pb) {
            if (std::fabs(x - y) > 1e-12 * std::fmax(std::fabs(x), std::fabs(y))) return false;
            pa = end_a;
            pb = end_b;
            continue;
        }
        if (*pa != *pb) return false;
        ++pa;
        ++pb;
    }
    return *pa == *pb;
}

bool read_text(ProgramState& state, const std::string& text, int tolerant) {
    std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    if (file == nullptr) std::abort();
    altiq::SilentNotifier quiet;
    const bool loaded = altiq::read_rocket_config(state, file, "saved.tvr", tolerant, quiet);
    std::fclose(file);
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    altiq::fuzz::TemporaryInput input(data, size);
    if (!input.ok()) return 0;
    const std::string before = saved_text(*new_state());

    bool loaded[2] = {false, false};
    std::string after[2];
    for (int tolerant = 0; tolerant < 2; ++tolerant) {
        auto state = new_state();
        altiq::SilentNotifier quiet;
        const altiq::ConfigLoadResult result =
            altiq::load_rocket_config(*state, input.path(), tolerant, quiet);
        loaded[tolerant] = result == altiq::ConfigLoadResult::loaded;
        after[tolerant] = saved_text(*state);
        if (!loaded[tolerant]) {
            if (after[tolerant] != before) __builtin_trap();
            continue;
        }
        // The loaded rocket saves, unless a number is too long for a line, and the saved file
        // reads back to the same rocket.
        if (after[tolerant].empty()) {
            const std::string problem =
                altiq::rocket_config_problem(state->document.rocket, state->document.korvalin,
                                             state->document.recovery, state->catalogues.motors);
            if (problem.find("number too large") == std::string::npos) __builtin_trap();
            continue;
        }
        auto again = new_state();
        if (!read_text(*again, after[tolerant], 0)) __builtin_trap();
        if (!same_saved_text(saved_text(*again), after[tolerant])) __builtin_trap();
    }
    if (loaded[0] && (!loaded[1] || after[0] != after[1])) __builtin_trap();
    return 0;
}
