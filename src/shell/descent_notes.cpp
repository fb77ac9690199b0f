#include "shell/descent_notes.h"

#include <cctype>
#include <string>

#include "common/text_format.h"
#include "display/units.h"
#include "output/descent_report.h"
#include "shell/program_state.h"

namespace altiq {

std::vector<PageNote> descent_page_notes(const ProgramState& state) {
    std::vector<PageNote> notes;
    const FlightPath& p = state.flight.path;
    if (p.phase != PathPhase::landed) return notes;
    const UnitChoice& u = state.document.settings.units;
    const DescentResults& d = p.results;
    const auto add = [&notes](std::string text) { notes.push_back({std::move(text), false}); };
    // Short lines: the area is five inches wide.
    if (state.document.settings.calc_method != kOwnMethod) add("Ascent: vertical, no drift");
    if (d.deployed) {
        add(format("Deploy: %.2f s, %s, %s", d.deploy_time,
                   length_display_text(u, d.deploy_altitude).c_str(),
                   speed_display_text(u, d.deploy_velocity).c_str()));
    } else if (has_device(p.conditions.first)) {
        add("Deploy: none before the ground");
    }
    if (d.main_deployed) {
        add(format("Main: %.2f s, %s, %s", d.main_time,
                   length_display_text(u, d.main_altitude).c_str(),
                   speed_display_text(u, d.main_velocity).c_str()));
    }
    if (d.rate_100m_known) {
        add(format("Descent rate: %s at %s", speed_display_text(u, d.descent_rate_100m).c_str(),
                   length_display_text(u, 100).c_str()));
    }
    if (d.landed) {
        add(format("Landing: %.2f s, %s", d.landing_time,
                   speed_display_text(u, d.landing_velocity).c_str()));
        add(format("Landed %s from the rod at %.0f\u00b0",
                   length_display_text(u, d.landing_distance).c_str(), d.landing_bearing));
        // Only when the rocket strayed farther than where it landed (a tilted rod into the wind).
        if (length_display_text(u, d.max_drift) != length_display_text(u, d.landing_distance)) {
            add(format("Largest drift: %s", length_display_text(u, d.max_drift).c_str()));
        }
    } else {
        add("Landing: none before the step limit");
    }
    for (std::string text : shown_descent_warnings(state)) {
        if (!text.empty())
            text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        notes.push_back({text, true});
    }
    return notes;
}

std::vector<std::string> shown_descent_warnings(const ProgramState& state) {
    const UnitChoice& u = state.document.settings.units;
    const auto speed = [&u](double v) { return speed_display_text(u, v); };
    const auto length = [&u](double v) { return length_display_text(u, v); };
    return descent_warnings(state.flight.path.results, state.flight.path.conditions,
                            {speed, speed, length});
}

}  // namespace altiq
