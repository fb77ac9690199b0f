#include "model/recovery_config_block.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "common/text_format.h"
#include "model/rocket_config_block.h"

namespace altiq {

namespace {

constexpr std::array<const char*, 3> kKindNames = {"none", "parachute", "streamer"};

const char* kind_name(RecoveryKind kind) {
    return kKindNames[static_cast<size_t>(kind)];
}

// The shortest text that reads back as exactly the value: "0.3", not "0.29999999999999999".
std::string exact_number(double value) {
    std::string text = format("%.15g", value);
    if (std::strtod(text.c_str(), nullptr) != value) text = format("%.17g", value);
    return text;
}

// A number key: where it goes and the range it must lie in.
struct RecoveryNumberKey {
    const char* key;
    const RecoveryRange& range;
    double RecoveryAndWind::*field;  // a field of the rod, wind or deployment, or
    RecoveryDevice RecoveryAndWind::*device;
    double RecoveryDevice::*device_field;  // of a device
    std::optional<double> RecoveryAndWind::*optional;
};

const std::array<RecoveryNumberKey, 16> kRecoveryNumberKeys = {{
    {"launch.rod_angle_deg", kRodAngleRange, &RecoveryAndWind::rod_angle, nullptr, nullptr,
     nullptr},
    {"launch.rod_azimuth_deg", kAzimuthRange, &RecoveryAndWind::rod_azimuth, nullptr, nullptr,
     nullptr},
    {"wind.speed_m_per_s", kWindSpeedRange, &RecoveryAndWind::wind_speed, nullptr, nullptr,
     nullptr},
    {"wind.from_deg", kAzimuthRange, &RecoveryAndWind::wind_from, nullptr, nullptr, nullptr},
    {"wind.exponent", kWindExponentRange, &RecoveryAndWind::wind_exponent, nullptr, nullptr,
     nullptr},
    {"recovery.first.diameter_m", kParachuteDiameterRange, nullptr, &RecoveryAndWind::first,
     &RecoveryDevice::diameter, nullptr},
    {"recovery.first.length_m", kStreamerSizeRange, nullptr, &RecoveryAndWind::first,
     &RecoveryDevice::length, nullptr},
    {"recovery.first.width_m", kStreamerSizeRange, nullptr, &RecoveryAndWind::first,
     &RecoveryDevice::width, nullptr},
    {"recovery.first.cd", kDeviceCdRange, nullptr, &RecoveryAndWind::first, &RecoveryDevice::cd,
     nullptr},
    {"recovery.main.diameter_m", kParachuteDiameterRange, nullptr, &RecoveryAndWind::main,
     &RecoveryDevice::diameter, nullptr},
    {"recovery.main.length_m", kStreamerSizeRange, nullptr, &RecoveryAndWind::main,
     &RecoveryDevice::length, nullptr},
    {"recovery.main.width_m", kStreamerSizeRange, nullptr, &RecoveryAndWind::main,
     &RecoveryDevice::width, nullptr},
    {"recovery.main.cd", kDeviceCdRange, nullptr, &RecoveryAndWind::main, &RecoveryDevice::cd,
     nullptr},
    {"recovery.main.altitude_m", kMainAltitudeRange, &RecoveryAndWind::main_altitude, nullptr,
     nullptr, nullptr},
    {"recovery.delay_s", kDelayRange, nullptr, nullptr, nullptr, &RecoveryAndWind::delay},
    {"recovery.field_radius_m", kFieldRadiusRange, nullptr, nullptr, nullptr,
     &RecoveryAndWind::field_radius},
}};

constexpr const char* kFirstKind = "recovery.first.kind";
constexpr const char* kMainKind = "recovery.main.kind";
constexpr const char* kDeploy = "recovery.deploy";

void put_device(std::vector<std::string>& lines, const char* prefix, const RecoveryDevice& d) {
    lines.push_back(format("recovery.%s.kind=%s", prefix, kind_name(d.kind)));
    if (d.kind == RecoveryKind::parachute) {
        lines.push_back(
            format("recovery.%s.diameter_m=%s", prefix, exact_number(d.diameter).c_str()));
    } else if (d.kind == RecoveryKind::streamer) {
        lines.push_back(format("recovery.%s.length_m=%s", prefix, exact_number(d.length).c_str()));
        lines.push_back(format("recovery.%s.width_m=%s", prefix, exact_number(d.width).c_str()));
    }
    if (has_device(d)) {
        lines.push_back(format("recovery.%s.cd=%s", prefix, exact_number(d.cd).c_str()));
    }
}

// A device's default Cd where none was given, and the size it lacks.
std::string finish_device(RecoveryDevice& d, const char* prefix) {
    if (d.kind == RecoveryKind::none) {
        d = {};
        return {};
    }
    if (d.cd == 0)
        d.cd = d.kind == RecoveryKind::parachute ? kDefaultParachuteCd : kDefaultStreamerCd;
    if (d.kind == RecoveryKind::parachute) {
        d.length = 0;
        d.width = 0;
        if (d.diameter == 0) {
            return format("recovery.%s.diameter_m is missing: a parachute needs its diameter",
                          prefix);
        }
        return {};
    }
    d.diameter = 0;
    if (d.length == 0 || d.width == 0) {
        return format("recovery.%s.%s is missing: a streamer needs its length and width", prefix,
                      d.length == 0 ? "length_m" : "width_m");
    }
    return {};
}

}  // namespace

std::vector<std::string> recovery_block_lines(const RecoveryAndWind& r) {
    std::vector<std::string> lines;
    if (!flies_a_path(r)) return lines;
    lines.push_back("launch.rod_angle_deg=" + exact_number(r.rod_angle));
    lines.push_back("launch.rod_azimuth_deg=" + exact_number(r.rod_azimuth));
    lines.push_back("wind.speed_m_per_s=" + exact_number(r.wind_speed));
    lines.push_back("wind.from_deg=" + exact_number(r.wind_from));
    lines.push_back("wind.exponent=" + exact_number(r.wind_exponent));
    put_device(lines, "first", r.first);
    put_device(lines, "main", r.main);
    if (has_device(r.main))
        lines.push_back("recovery.main.altitude_m=" + exact_number(r.main_altitude));
    lines.push_back(std::string(kDeploy) + (r.deploy == DeployAt::apogee ? "=apogee" : "=delay"));
    if (r.delay) lines.push_back("recovery.delay_s=" + exact_number(*r.delay));
    if (r.field_radius) lines.push_back("recovery.field_radius_m=" + exact_number(*r.field_radius));
    return lines;
}

bool is_recovery_key(const std::string& key) {
    if (key == kFirstKind || key == kMainKind || key == kDeploy) return true;
    for (const RecoveryNumberKey& k : kRecoveryNumberKeys) {
        if (key == k.key) return true;
    }
    return false;
}

std::string read_recovery_value(const std::string& key, const std::string& value,
                                RecoveryAndWind& r) {
    const std::string word = trimmed(value);

    if (key == kFirstKind || key == kMainKind) {
        for (size_t k = 0; k < kKindNames.size(); ++k) {
            if (word != kKindNames[k]) continue;
            (key == kFirstKind ? r.first : r.main).kind = static_cast<RecoveryKind>(k);
            return {};
        }
        return format("%s=%s: the device is none, parachute or streamer", key.c_str(),
                      word.c_str());
    }
    if (key == kDeploy) {
        if (word != "delay" && word != "apogee") {
            return format("%s=%s: the deployment is delay or apogee", key.c_str(), word.c_str());
        }
        r.deploy = word == "apogee" ? DeployAt::apogee : DeployAt::delay;
        return {};
    }
    for (const RecoveryNumberKey& k : kRecoveryNumberKeys) {
        if (key != k.key) continue;
        double number = 0;
        if (!parse_block_number(word, number)) {
            return format("%s=%s is not a number", key.c_str(), word.c_str());
        }
        if (!in_range(k.range, number)) {
            return format("%s=%s: the %s takes %s, not %s", key.c_str(), word.c_str(),
                          k.range.field, describe_range(k.range).c_str(), word.c_str());
        }
        if (k.field != nullptr) {
            r.*k.field = number;
        } else if (k.device != nullptr) {
            (r.*k.device).*k.device_field = number;
        } else {
            r.*k.optional = number;
        }
        return {};
    }
    return format("the key \"%s\" is unknown", key.c_str());
}

std::string finish_recovery_block(RecoveryAndWind& r, std::string& kind_key) {
    std::string problem = finish_device(r.first, "first");
    kind_key = kFirstKind;
    if (!problem.empty()) return problem;
    problem = finish_device(r.main, "main");
    kind_key = kMainKind;
    if (!problem.empty()) return problem;
    if (!has_device(r.main)) {
        r.main_altitude = 0;
    } else if (r.main_altitude == 0) {
        return "recovery.main.altitude_m is missing: a main device opens at an altitude";
    }
    kind_key.clear();
    return {};
}

const char* recovery_kind_key(bool main) {
    return main ? kMainKind : kFirstKind;
}

}  // namespace altiq
