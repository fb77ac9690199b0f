#include "shell/recovery_entry.h"

#include "common/notifier.h"
#include "common/text_format.h"
#include "display/units.h"
#include "motors/motor_table.h"
#include "shell/program_state.h"
#include "shell/window_commands.h"

namespace altiq {

namespace {

NumberField plain_field(const char* pattern, double value) {
    return {format(pattern, value), value};
}

NumberField unit_field(const char* pattern, Quantity quantity, double internal,
                       const UnitChoice& units) {
    const UnitEntry& unit = unit_entry(quantity, units);
    const double shown = internal * unit.factor;
    return {format(pattern, shown, unit.suffix), shown};
}

RecoveryDeviceEntry device_entry(const RecoveryDevice& d, const UnitChoice& units) {
    RecoveryDeviceEntry e;
    e.kind = d.kind;
    const bool parachute = d.kind == RecoveryKind::parachute;
    const bool streamer = d.kind == RecoveryKind::streamer;
    e.diameter = unit_field("%.3f %s", Quantity::linear, parachute ? d.diameter : 0, units);
    e.length = unit_field("%.3f %s", Quantity::linear, streamer ? d.length : 0, units);
    e.width = unit_field("%.3f %s", Quantity::linear, streamer ? d.width : 0, units);
    // A device without its own Cd offers the parachute's default: the usual first choice.
    e.cd = two_decimals_field(has_device(d) ? d.cd : kDefaultParachuteCd);
    return e;
}

// Reads fields into model values, keeping the first problem.
class FieldReader {
  public:
    explicit FieldReader(const UnitChoice& units) : units_(units) {}

    // A plain number (degrees, an exponent, a Cd). A field left as it was keeps `opened`, the
    // stored value it showed; without one (a device just chosen) it gives the value shown.
    double plain(const NumberField& field, const RecoveryRange& range,
                 std::optional<double> opened) {
        return check(field, range, use_typed(field, opened) ? field.value : *opened);
    }

    // The same for a number shown in a unit, taken back to the model's unit.
    double in_unit(const NumberField& field, Quantity quantity, const RecoveryRange& range,
                   std::optional<double> opened) {
        const double factor = unit_entry(quantity, units_).factor;
        return check(field, range, use_typed(field, opened) ? field.value / factor : *opened);
    }

    std::string problem;

  private:
    static bool use_typed(const NumberField& field, const std::optional<double>& opened) {
        return !opened || (field.edited && !field.refused);
    }

    double check(const NumberField& field, const RecoveryRange& range, double value) {
        if (problem.empty() && !in_range(range, value)) {
            std::string range_text = describe_range(range);
            problem = format("The %s takes %s, not %s.", range.field, range_text.c_str(),
                             field.text.c_str());
        }
        return value;
    }

    const UnitChoice& units_;
};

RecoveryDevice read_device(const RecoveryDeviceEntry& e, const RecoveryDevice& opened,
                           FieldReader& reader) {
    RecoveryDevice d;
    d.kind = e.kind;
    const bool same_kind = opened.kind == e.kind;
    const auto was = [same_kind](double value) {
        return same_kind ? std::optional<double>(value) : std::nullopt;
    };
    switch (e.kind) {
        case RecoveryKind::parachute:
            d.diameter = reader.in_unit(e.diameter, Quantity::linear, kParachuteDiameterRange,
                                        was(opened.diameter));
            break;
        case RecoveryKind::streamer:
            d.length =
                reader.in_unit(e.length, Quantity::linear, kStreamerSizeRange, was(opened.length));
            d.width =
                reader.in_unit(e.width, Quantity::linear, kStreamerSizeRange, was(opened.width));
            break;
        case RecoveryKind::none:
            return d;
    }
    d.cd = reader.plain(e.cd, kDeviceCdRange, was(opened.cd));
    return d;
}

}  // namespace

RecoveryEntry open_recovery(const ProgramDocument& document, const ProgramCatalogues& catalogues) {
    const RecoveryAndWind& r = document.recovery;
    const UnitChoice& units = document.settings.units;
    RecoveryEntry e;
    e.opened = r;
    e.rod_angle = plain_field("%.1f", r.rod_angle);
    e.rod_azimuth = plain_field("%.1f", r.rod_azimuth);
    e.wind_speed = unit_field("%.1f %s", Quantity::velocity, r.wind_speed, units);
    e.wind_from = plain_field("%.1f", r.wind_from);
    e.wind_exponent = three_decimals_field(r.wind_exponent);
    e.first = device_entry(r.first, units);
    e.dual = has_device(r.main);
    e.main = device_entry(r.main, units);
    if (!e.dual) e.main.kind = RecoveryKind::parachute;
    e.main_altitude = linear_field(e.dual ? r.main_altitude : 150, units);
    e.deploy = r.deploy;

    e.delay_texts.push_back("Nearest apogee");
    e.delays.push_back(std::nullopt);
    const Stage& top = top_stage(document.rocket);
    // A plugged motor has no ejection charge, so none of its delays opens a device: the chooser
    // offers only the nearest-apogee choice (and a stored delay of the file's own).
    if (is_motor_index(catalogues.motors, top.core_motor) &&
        !catalogues.motors.motors[static_cast<size_t>(top.core_motor)].plugged) {
        const Motor& motor = catalogues.motors.motors[static_cast<size_t>(top.core_motor)];
        for (int i = 0; i < motor.delay_count && i < kMaxDelays; ++i) {
            const int delay = motor.delays[static_cast<size_t>(i)];
            if (delay < 0) continue;
            e.delay_texts.push_back(format("%d s", delay));
            e.delays.push_back(static_cast<double>(delay));
        }
    }
    if (r.delay) {
        bool listed = false;
        for (size_t i = 1; i < e.delays.size(); ++i) {
            if (*e.delays[i] == *r.delay) {
                e.delay_choice = static_cast<int>(i);
                listed = true;
            }
        }
        if (!listed) {
            e.delay_texts.push_back(format("%g s", *r.delay));
            e.delays.push_back(*r.delay);
            e.delay_choice = static_cast<int>(e.delays.size()) - 1;
        }
    }
    e.field_limit = r.field_radius.has_value();
    e.field_radius = linear_field(r.field_radius.value_or(100), units);
    return e;
}

RecoveryReading read_recovery(const RecoveryEntry& e, const UnitChoice& units) {
    RecoveryReading reading;
    RecoveryAndWind& r = reading.recovery;
    const RecoveryAndWind& o = e.opened;
    FieldReader reader(units);
    r.rod_angle = reader.plain(e.rod_angle, kRodAngleRange, o.rod_angle);
    r.rod_azimuth = reader.plain(e.rod_azimuth, kAzimuthRange, o.rod_azimuth);
    r.wind_speed = reader.in_unit(e.wind_speed, Quantity::velocity, kWindSpeedRange, o.wind_speed);
    r.wind_from = reader.plain(e.wind_from, kAzimuthRange, o.wind_from);
    r.wind_exponent = reader.plain(e.wind_exponent, kWindExponentRange, o.wind_exponent);
    r.first = read_device(e.first, o.first, reader);
    if (e.dual && e.main.kind != RecoveryKind::none) {
        r.main = read_device(e.main, o.main, reader);
        r.main_altitude = reader.in_unit(
            e.main_altitude, Quantity::linear, kMainAltitudeRange,
            has_device(o.main) ? std::optional<double>(o.main_altitude) : std::nullopt);
    }
    r.deploy = e.deploy;
    if (e.deploy == DeployAt::delay && e.delay_choice > 0 &&
        e.delay_choice < static_cast<int>(e.delays.size())) {
        r.delay = e.delays[static_cast<size_t>(e.delay_choice)];
    }
    if (e.field_limit) {
        r.field_radius =
            reader.in_unit(e.field_radius, Quantity::linear, kFieldRadiusRange, o.field_radius);
    }
    reading.problem = reader.problem;
    return reading;
}

bool apply_recovery(ProgramState& state, const RecoveryEntry& entry, Notifier& notifier) {
    const RecoveryReading reading = read_recovery(entry, state.document.settings.units);
    if (!reading.problem.empty()) {
        notifier.warn(kRecoveryCaption, reading.problem);
        return false;
    }
    state.document.recovery = reading.recovery;
    finish_data_command(state, DataCommand::recovery, notifier);
    return true;
}

}  // namespace altiq
