// Start-up options that touch no file: no settings file (every default of a first start), no
// vendor list, no message log, no configuration and no airstart files; the built-in motor unless
// the caller names another source. Free of any test framework, so the Qt tests use it too.
#pragma once

#include "shell/startup.h"

namespace altiq::testing {

inline StartupOptions offline_startup(MotorSource motors = MotorSource::builtin) {
    StartupOptions options;
    options.vendor_file.clear();
    options.motor_source = motors;
    return options;
}

}  // namespace altiq::testing
