#include "shell/trajectory_view.h"

#include "common/text_format.h"
#include "display/units.h"
#include "output/descent_report.h"
#include "shell/descent_notes.h"
#include "shell/program_state.h"

namespace altiq {

namespace {

std::vector<std::string> flight_lines(const ProgramState& state) {
    const UnitChoice& u = state.document.settings.units;
    const FlightPath& p = state.flight.path;
    const DescentResults& d = p.results;
    std::vector<std::string> lines;
    if (d.deployed) {
        lines.push_back(format("Deployment: %.2f s at %s, %s", d.deploy_time,
                               length_display_text(u, d.deploy_altitude).c_str(),
                               speed_display_text(u, d.deploy_velocity).c_str()));
    } else if (has_device(p.conditions.first)) {
        lines.push_back("Deployment: none: the flight ended before the device could open");
    }
    if (d.main_deployed) {
        lines.push_back(format("Main: %.2f s at %s, %s", d.main_time,
                               length_display_text(u, d.main_altitude).c_str(),
                               speed_display_text(u, d.main_velocity).c_str()));
    }
    if (d.landed) {
        lines.push_back(format("Landing: %.2f s at %s, %s from the rod toward %.0f\u00b0",
                               d.landing_time, speed_display_text(u, d.landing_velocity).c_str(),
                               length_display_text(u, d.landing_distance).c_str(),
                               d.landing_bearing));
    } else {
        lines.push_back("Landing: none: the descent did not reach the ground");
    }
    for (const std::string& warning : shown_descent_warnings(state)) {
        lines.push_back("Warning: " + warning);
    }
    if (state.document.settings.calc_method != kOwnMethod) {
        lines.push_back(std::string("Note: ") + kVerticalAscentNote);
    } else if (point_mass_note_applies(p.conditions, p)) {
        lines.push_back(
            "Note: as a point mass it turns into the wind faster than a real rocket and lands "
            "closer to the rod");
    }
    if (const std::string crooked = crooked_flight_warning(p); !crooked.empty()) {
        lines.push_back("Warning: " + crooked);
    }
    return lines;
}

std::vector<std::string> dispersion_lines(const UnitChoice& u, const DispersionShown& shown,
                                          bool field_set) {
    const DispersionSummary& s = shown.run.summary;
    std::vector<std::string> lines;
    lines.push_back(
        format("Dispersion of %d flights (seed %llu): %d landed, mean %s east, %s "
               "north",
               s.flights, static_cast<unsigned long long>(shown.query.seed), s.landed,
               length_display_text(u, s.mean_x).c_str(), length_display_text(u, s.mean_y).c_str()));
    lines.push_back(
        format("Ellipse 1\u03c3 %s by %s, 2\u03c3 %s by %s, 3\u03c3 %s by %s; major "
               "axis toward %.0f\u00b0",
               length_display_text(u, s.ellipses[0].semi_major).c_str(),
               length_display_text(u, s.ellipses[0].semi_minor).c_str(),
               length_display_text(u, s.ellipses[1].semi_major).c_str(),
               length_display_text(u, s.ellipses[1].semi_minor).c_str(),
               length_display_text(u, s.ellipses[2].semi_major).c_str(),
               length_display_text(u, s.ellipses[2].semi_minor).c_str(), s.orientation_deg));
    lines.push_back(format("Apogee: mean %s, \u03c3 %s, from %s to %s",
                           length_display_text(u, s.apogee_mean).c_str(),
                           length_display_text(u, s.apogee_sigma).c_str(),
                           length_display_text(u, s.apogee_min).c_str(),
                           length_display_text(u, s.apogee_max).c_str()));
    std::string landings =
        s.any_deployed ? "Fastest deployment " + speed_display_text(u, s.max_deploy_velocity)
                       : std::string("No deployment");
    landings += field_set ? format("; %.1f %% beyond the field radius", s.beyond_field_share * 100)
                          : std::string("; no field radius set");
    landings += format("; %.1f %% hard landings (faster than %.0f m/s)", s.hard_landing_share * 100,
                       kHardLandingSpeed);
    lines.push_back(landings);
    return lines;
}

}  // namespace

TrajectoryPicture trajectory_picture(const ProgramState& state, const DispersionShown* dispersion) {
    TrajectoryPicture picture;
    const UnitChoice& u = state.document.settings.units;
    const double factor = to_display(Quantity::linear, u, 1.0);
    const std::string unit = unit_entry(Quantity::linear, u).short_name;
    picture.length_unit = unit;
    picture.side_x_caption = "Distance downwind (" + unit + ")";
    picture.side_y_caption = "Height (" + unit + ")";
    picture.top_x_caption = "East (" + unit + ")";
    picture.top_y_caption = "North (" + unit + ")";
    const FlightPath& path = state.flight.path;
    picture.has_flight = path.phase == PathPhase::landed;
    if (!picture.has_flight) {
        picture.empty_text = kNoTrajectoryText;
    } else {
        picture.track = flight_track(state.flight.history, path, factor);
        picture.flight_lines = flight_lines(state);
        if (path.conditions.field_radius)
            picture.field_radius = *path.conditions.field_radius * factor;
    }
    const FlightTrack& t = picture.track;
    picture.side_bounds.include(t.ascent_side);
    picture.side_bounds.include(t.descent_side);
    picture.top_bounds.include(t.ascent_top);
    picture.top_bounds.include(t.descent_top);
    if (dispersion != nullptr && !dispersion->run.cancelled && dispersion->run.refusal.empty()) {
        const DispersionSummary& s = dispersion->run.summary;
        for (const DispersionFlight& f : dispersion->run.flights) {
            if (f.landed) picture.scatter.push_back({f.x * factor, f.y * factor});
        }
        if (s.landed > 0) {
            const PlanePoint mean{s.mean_x * factor, s.mean_y * factor};
            picture.scatter_mean = mean;
            for (int k = 0; k < 3; ++k) {
                picture.ellipses[k] =
                    ellipse_points(mean, s.ellipses[k].semi_major * factor,
                                   s.ellipses[k].semi_minor * factor, s.orientation_deg);
            }
        }
        picture.top_bounds.include(picture.scatter);
        picture.top_bounds.include(picture.ellipses[2]);
        picture.dispersion_lines =
            dispersion_lines(u, *dispersion, state.document.recovery.field_radius.has_value());
    }
    if (picture.field_radius) {
        const double r = *picture.field_radius;
        picture.top_bounds.include(PlanePoint{-r, -r});
        picture.top_bounds.include(PlanePoint{r, r});
    }
    return picture;
}

}  // namespace altiq
