#include "shell/flight_attitude_setup.h"

#include "common/conversions.h"
#include "stability/stability.h"

namespace altiq {

void fill_flight_attitude(const Rocket& rocket, const MotorTable& motors,
                          FlightAttitude& attitude) {
    attitude = FlightAttitude{};
    if (!rocket_has_components(rocket)) return;
    const StabilityReport report = assess_stability(rocket, motors);
    for (int k = 0; k < report.stack_count && k < kMaxStages; ++k) {
        const StackStability& from = report.stacks[static_cast<size_t>(k)];
        StackAttitude& to = attitude.stacks[static_cast<size_t>(k)];
        const double d = from.aero.reference_diameter;
        if (!from.computed || !(d > 0) || from.aero.surfaces.empty()) continue;
        to.known = true;
        to.reference_area = kPi * d * d / 4;
        for (const AeroSurface& s : from.aero.surfaces) {
            if (to.surface_count == kAttitudeSurfaces) break;
            to.surfaces[static_cast<size_t>(to.surface_count++)] = {s.cna, s.cp};
        }
        to.loaded_mass = from.loaded.mass;
        to.loaded_cg = from.loaded.cg;
        to.loaded_inertia = from.loaded.inertia;
        to.burnout_mass = from.burnout.mass;
        to.burnout_cg = from.burnout.cg;
        to.burnout_inertia = from.burnout.inertia;
    }
    attitude.active = attitude.stacks[0].known;
}

}  // namespace altiq
