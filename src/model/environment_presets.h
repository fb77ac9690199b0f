// The launch-site presets that choosing an atmosphere model applies: the model and the sea-level
// temperature (°C) and pressure (mbar) that go with it.
#pragma once

namespace altiq {

struct Environment;

// Model 0 and 3: 15 °C and 1013.25 mbar; model 1: 25 °C and model 2: 5 °C, pressure unchanged.
void apply_atmosphere_preset(Environment& environment, int model);

}  // namespace altiq
