#include "model/rocket_config_block.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "common/text_format.h"
#include "model/component_ranges.h"

namespace altiq {

namespace {

constexpr std::array<const char*, 4> kShapeNames = {"conical", "ogive", "parabolic", "elliptical"};

const char* shape_name(NoseShape shape) {
    return kShapeNames[static_cast<size_t>(shape)];
}

const char* place_name(TransitionPlace place) {
    return place == TransitionPlace::fore ? "fore" : "aft";
}

// A part's number fields by their key after "stageN.", with the range each must lie in.
struct NumberKey {
    const char* name;
    const FieldRange& range;
    double StageComponents::*direct;  // a field of the stage itself, or
    double NoseCone::*nose;           // of its nose,
    double Transition::*transition;   // its transition
    double FinSet::*fins;             // or its fins
};

const std::array<NumberKey, 13> kNumberKeys = {{
    {"nose.length_m", kNoseLengthRange, nullptr, &NoseCone::length, nullptr, nullptr},
    {"body.length_m", kBodyLengthRange, &StageComponents::body_length, nullptr, nullptr, nullptr},
    {"transition.fore_diameter_m", kTransitionDiameterRange, nullptr, nullptr,
     &Transition::fore_diameter, nullptr},
    {"transition.aft_diameter_m", kTransitionDiameterRange, nullptr, nullptr,
     &Transition::aft_diameter, nullptr},
    {"transition.length_m", kTransitionLengthRange, nullptr, nullptr, &Transition::length, nullptr},
    {"fins.root_chord_m", kRootChordRange, nullptr, nullptr, nullptr, &FinSet::root_chord},
    {"fins.tip_chord_m", kTipChordRange, nullptr, nullptr, nullptr, &FinSet::tip_chord},
    {"fins.span_m", kSpanRange, nullptr, nullptr, nullptr, &FinSet::span},
    {"fins.sweep_m", kSweepRange, nullptr, nullptr, nullptr, &FinSet::sweep},
    {"fins.position_m", kFinPositionRange, nullptr, nullptr, nullptr, &FinSet::position},
    {"fins.thickness_m", kFinThicknessRange, nullptr, nullptr, nullptr, &FinSet::thickness},
    {"motor_overhang_m", kOverhangRange, &StageComponents::motor_overhang, nullptr, nullptr,
     nullptr},
    {"cg_m", kCgRange, nullptr, nullptr, nullptr, nullptr},
}};

void put_number(std::vector<std::string>& lines, int stage, const char* key, double value) {
    lines.push_back(format("stage%d.%s=%.6f", stage + 1, key, value));
}

}  // namespace

std::string trimmed(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

bool parse_block_number(std::string_view text, double& value) {
    const std::string copy = trimmed(text);
    if (copy.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(read)) return false;
    value = read;
    return true;
}

std::vector<std::string> config_block_lines(const Rocket& rocket) {
    std::vector<std::string> lines;
    for (int i = 0; i < stages_in_use(rocket); ++i) {
        const StageComponents& c = rocket.stages[static_cast<size_t>(i)].components;
        if (c.nose.present) {
            lines.push_back(format("stage%d.nose.shape=%s", i + 1, shape_name(c.nose.shape)));
            put_number(lines, i, "nose.length_m", c.nose.length);
        }
        if (c.body_length != 0) put_number(lines, i, "body.length_m", c.body_length);
        if (c.transition.present) {
            lines.push_back(
                format("stage%d.transition.place=%s", i + 1, place_name(c.transition.place)));
            put_number(lines, i, "transition.fore_diameter_m", c.transition.fore_diameter);
            put_number(lines, i, "transition.aft_diameter_m", c.transition.aft_diameter);
            put_number(lines, i, "transition.length_m", c.transition.length);
        }
        if (c.fins.present) {
            lines.push_back(format("stage%d.fins.count=%d", i + 1, c.fins.count));
            put_number(lines, i, "fins.root_chord_m", c.fins.root_chord);
            put_number(lines, i, "fins.tip_chord_m", c.fins.tip_chord);
            put_number(lines, i, "fins.span_m", c.fins.span);
            put_number(lines, i, "fins.sweep_m", c.fins.sweep);
            put_number(lines, i, "fins.position_m", c.fins.position);
            put_number(lines, i, "fins.thickness_m", c.fins.thickness);
        }
        if (c.cg) put_number(lines, i, "cg_m", *c.cg);
        if (c.inertia) put_number(lines, i, "inertia_kg_m2", *c.inertia);
        if (c.motor_overhang != 0) put_number(lines, i, "motor_overhang_m", c.motor_overhang);
    }
    return lines;
}

std::string read_config_block_line(const std::string& line, int stage_count,
                                   StageComponentSet& components) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) {
        return format("the line \"%s\" is not of the form key=value", line.c_str());
    }
    const std::string key = trimmed(std::string_view(line).substr(0, equals));
    const std::string_view value = std::string_view(line).substr(equals + 1);
    const std::string unknown = format("the key \"%s\" is unknown", key.c_str());

    int stage = 0;
    int used = 0;
    if (std::sscanf(key.c_str(), "stage%d.%n", &stage, &used) != 1 || used == 0) return unknown;
    const std::string field = key.substr(static_cast<size_t>(used));
    if (stage < 1 || stage > kMaxStages) return unknown;
    if (stage > stage_count) {
        return format("\"%s\" names stage %d of a rocket of %d stage(s)", key.c_str(), stage,
                      stage_count);
    }
    StageComponents& c = components[static_cast<size_t>(stage - 1)];
    const std::string text = trimmed(value);

    if (field == "nose.shape") {
        for (size_t s = 0; s < kShapeNames.size(); ++s) {
            if (text == kShapeNames[s]) {
                c.nose.present = true;
                c.nose.shape = static_cast<NoseShape>(s);
                return {};
            }
        }
        return format("%s=%s: the nose shape is conical, ogive, parabolic or elliptical",
                      key.c_str(), text.c_str());
    }
    if (field == "transition.place") {
        if (text != "fore" && text != "aft") {
            return format("%s=%s: the transition's place is fore or aft", key.c_str(),
                          text.c_str());
        }
        c.transition.present = true;
        c.transition.place = text == "fore" ? TransitionPlace::fore : TransitionPlace::aft;
        return {};
    }

    double number = 0;
    const bool is_number = parse_block_number(value, number);
    const auto refused = [&](const FieldRange& range) -> std::string {
        if (!is_number) return format("%s=%s is not a number", key.c_str(), text.c_str());
        std::string problem = range_problem(stage - 1, range, number);
        if (!problem.empty() && problem.back() == '.') problem.pop_back();
        return format("%s=%s: %s", key.c_str(), text.c_str(), problem.c_str());
    };
    if (field == "fins.count") {
        if (!is_number || !in_range(kFinCountRange, number) || number != std::floor(number)) {
            return refused(kFinCountRange);
        }
        c.fins.present = true;
        c.fins.count = static_cast<int>(number);
        return {};
    }
    if (field == "inertia_kg_m2") {
        if (!is_number || !in_range(kInertiaRange, number)) return refused(kInertiaRange);
        c.inertia = number;
        return {};
    }
    for (const NumberKey& k : kNumberKeys) {
        if (field != k.name) continue;
        if (!is_number || !in_range(k.range, number)) return refused(k.range);
        if (k.direct != nullptr) {
            c.*k.direct = number;
        } else if (k.nose != nullptr) {
            c.nose.present = true;
            c.nose.*k.nose = number;
        } else if (k.transition != nullptr) {
            c.transition.present = true;
            c.transition.*k.transition = number;
        } else if (k.fins != nullptr) {
            c.fins.present = true;
            c.fins.*k.fins = number;
        } else {
            c.cg = number;
        }
        return {};
    }
    return unknown;
}

void finish_config_block(int stage_count, StageComponentSet& components,
                         std::vector<std::string>& warnings) {
    for (int i = 0; i < stage_count && i < kMaxStages; ++i) {
        StageComponents& c = components[static_cast<size_t>(i)];
        const auto leave_out =
            [&](bool& present, const char* part,
                std::initializer_list<std::pair<const FieldRange*, double>> needed) {
                if (!present) return;
                for (const auto& [range, value] : needed) {
                    const std::string problem = range_problem(i, *range, value);
                    if (problem.empty()) continue;
                    warnings.push_back(
                        format("stage%d.%s is left out: %s", i + 1, part, problem.c_str()));
                    present = false;
                    return;
                }
            };
        leave_out(c.nose.present, "nose", {{&kNoseLengthRange, c.nose.length}});
        leave_out(c.transition.present, "transition",
                  {{&kTransitionDiameterRange, c.transition.fore_diameter},
                   {&kTransitionDiameterRange, c.transition.aft_diameter},
                   {&kTransitionLengthRange, c.transition.length}});
        leave_out(c.fins.present, "fins",
                  {{&kRootChordRange, c.fins.root_chord}, {&kSpanRange, c.fins.span}});
        if (!c.nose.present) c.nose = {};
        if (!c.transition.present) c.transition = {};
        if (!c.fins.present) c.fins = {};
    }
}

}  // namespace altiq
