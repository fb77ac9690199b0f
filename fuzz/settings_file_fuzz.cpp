// Fuzz target: the settings file read through the profile-file layer. Whatever the file holds,
// reading must succeed or refuse cleanly with finite numbers, and settings written into the file
// must read back as they were written.

#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "model/rocket.h"
#include "model/settings.h"
#include "shell/profile_file.h"
#include "shell/settings_file.h"

namespace {

struct Values {
    altiq::Settings settings;
    altiq::Environment environment;
};

const std::string kHome = "/opt/altiq/";

// The settings as the file writer would store them in an empty file.
std::string stored_text(Values values) {
    altiq::ProfileFile profile;
    altiq::write_settings(profile, values.settings, values.environment);
    return altiq::profile_text(profile);
}

Values read_back(const std::string& text) {
    Values values;
    altiq::read_settings(altiq::parse_profile(text), kHome, values.settings, values.environment);
    return values;
}

void check_finite(const Values& v) {
    const double numbers[] = {v.environment.base_altitude,
                              v.environment.rod_length,
                              static_cast<double>(v.environment.sea_level_temperature),
                              static_cast<double>(v.environment.sea_level_pressure),
                              v.settings.dt,
                              v.settings.tracking_baseline};
    for (double x : numbers) {
        if (!std::isfinite(x)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    altiq::fuzz::TemporaryInput input(data, size);
    if (!input.ok()) return 0;
    Values first;
    const altiq::ProfileLoadResult result =
        altiq::read_settings_file(input.path(), kHome, first.settings, first.environment);
    const bool refused = result.status != altiq::ProfileLoadStatus::loaded;
    if (refused && result.message.empty()) __builtin_trap();
    check_finite(first);
    if (first.settings.motor_file.size() >= 4096) __builtin_trap();

    // The file's own lines stay where they are when the settings are written into it.
    altiq::ProfileFile profile;
    altiq::load_profile_file(input.path(), profile);
    Values written = first;
    altiq::write_settings(profile, written.settings, written.environment);
    const Values second = read_back(altiq::profile_text(profile));
    if (stored_text(written) != stored_text(second)) __builtin_trap();
    return 0;
}
