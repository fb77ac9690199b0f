#include "shell/environment_entry.h"

#include "common/conversions.h"
#include "common/text_format.h"
#include "display/units.h"
#include "model/environment_presets.h"
#include "model/physical_ranges.h"
#include "shell/program_state.h"
#include "shell/window_commands.h"
#include "sim/atmosphere.h"

namespace altiq {

namespace {

// The air texts and the temperature and pressure fields for the pending values.
void show_figures(EnvironmentEntry& entry, const UnitChoice& units) {
    const EnvironmentFigures figures = environment_figures(entry.pending, units);
    entry.density = figures.density;
    entry.speed_of_sound = figures.speed_of_sound;
    // The fields show the sea-level values as the atmosphere takes them (0 as the defaults).
    entry.temperature = {figures.temperature,
                         display_from_celsius(figures.sea_level_temperature, units)};
    entry.pressure = {figures.pressure, display_from_millibars(figures.sea_level_pressure, units)};
}

}  // namespace

EnvironmentFigures environment_figures(const Environment& pending, const UnitChoice& units) {
    AtmosphereState air;
    air.sea_level_temperature = pending.sea_level_temperature;
    air.sea_level_pressure = pending.sea_level_pressure;
    compute_atmosphere(static_cast<float>(pending.base_altitude * kFeetPerMetre), 0.0f, air);

    const bool constant_air = pending.model == kConstantAirModel;
    const float density = constant_air ? kConstantAirDensitySlugs : air.density;
    const float sound_fps = constant_air ? kConstantAirSoundSpeedFps : air.speed_of_sound;
    const UnitEntry& density_unit = unit_entry(Quantity::density, units);
    const UnitEntry& velocity_unit = unit_entry(Quantity::velocity, units);
    const UnitEntry& pressure_unit = unit_entry(Quantity::pressure, units);

    EnvironmentFigures figures;
    figures.density = format("%.5f %s", density * density_unit.factor, density_unit.suffix);
    figures.speed_of_sound =
        format("%.1f %s", sound_fps / kFeetPerMetre * velocity_unit.factor, velocity_unit.suffix);
    const float temperature = temperature_to_display(units, air.sea_level_temperature);
    figures.temperature =
        format("%.1f %s", static_cast<double>(temperature), temperature_suffix(units));
    figures.pressure =
        format("%.2f %s", air.sea_level_pressure * pressure_unit.factor, pressure_unit.suffix);
    figures.sea_level_temperature = air.sea_level_temperature;
    figures.sea_level_pressure = air.sea_level_pressure;
    return figures;
}

int model_after_recalculation(int model, float temperature_c) {
    if (temperature_c > 15.1f) return kHotDayModel;
    if (temperature_c < 14.9f) return kColdDayModel;
    return model;
}

EnvironmentEntry open_environment(const ProgramDocument& document) {
    const UnitChoice& units = document.settings.units;
    EnvironmentEntry entry;
    entry.pending = document.environment;
    show_figures(entry, units);
    entry.rod_length = linear_field(entry.pending.rod_length, units);
    entry.base_altitude = linear_field(entry.pending.base_altitude, units);
    return entry;
}

void choose_environment_preset(EnvironmentEntry& entry, int model, const UnitChoice& units) {
    apply_atmosphere_preset(entry.pending, model);
    show_figures(entry, units);
}

void recalculate_environment(EnvironmentEntry& entry, const UnitChoice& units) {
    Environment& pending = entry.pending;
    // The values the temperature and pressure fields were last opened with, as stored.
    const EnvironmentFigures shown = environment_figures(pending, units);
    pending.rod_length = metres_from_display(entry.rod_length.value, units);
    pending.base_altitude = metres_from_display(entry.base_altitude.value, units);
    pending.sea_level_temperature = entry.temperature.edited && !entry.temperature.refused
                                        ? celsius_from_display(entry.temperature.value, units)
                                        : shown.sea_level_temperature;
    pending.sea_level_pressure = entry.pressure.edited && !entry.pressure.refused
                                     ? millibars_from_display(entry.pressure.value, units)
                                     : shown.sea_level_pressure;
    // What is now shown becomes each field's opening value; a text that gave no number is
    // replaced by the value that stayed.
    for (auto [field, metres] : {std::pair{&entry.rod_length, pending.rod_length},
                                 std::pair{&entry.base_altitude, pending.base_altitude}}) {
        if (field->refused) {
            *field = linear_field(metres, units);
        } else {
            *field = {field->text, field->value};
        }
    }
    show_figures(entry, units);
    pending.model = model_after_recalculation(pending.model, pending.sea_level_temperature);
}

EntryProblem environment_entry_problem(const EnvironmentEntry& entry, const UnitChoice& units) {
    const EntryProblem problems[] = {
        field_problem("Launch rod length", linear_range(kRodLengthRange, units), entry.rod_length,
                      EntryField::rod_length),
        field_problem("Base altitude", linear_range(kBaseAltitudeRange, units), entry.base_altitude,
                      EntryField::base_altitude),
        field_problem("Sea level temperature", temperature_range(kSeaLevelTemperatureRange, units),
                      entry.temperature, EntryField::temperature),
        // A pressure of 0 has always stood for the standard day's 1013.25 mbar.
        entry.pressure.value == 0
            ? EntryProblem{}
            : field_problem("Sea level pressure", pressure_range(kSeaLevelPressureRange, units),
                            entry.pressure, EntryField::pressure),
    };
    for (const EntryProblem& problem : problems) {
        if (!problem.message.empty()) return problem;
    }
    return {};
}

void apply_environment(ProgramState& state, const EnvironmentEntry& entry, Notifier& notifier) {
    discard_flight(state);
    EnvironmentEntry confirmed = entry;
    recalculate_environment(confirmed, state.document.settings.units);
    state.document.environment = confirmed.pending;
    compute_launch_site_air(state.document.environment, state.flight.atmosphere);
    state.flight.state.speed_of_sound = state.flight.atmosphere.speed_of_sound / kFeetPerMetre;
    state.flight.korvalin_state.twice_speed_of_sound = 2 * state.flight.state.speed_of_sound;
    finish_data_command(state, DataCommand::environment, notifier);
}

}  // namespace altiq
