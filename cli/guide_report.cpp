#include "guide_report.h"

#include <algorithm>
#include <optional>

#include "common/text_format.h"
#include "display/units.h"
#include "model/settings.h"
#include "output/flight_csv.h"

namespace altiq::cli {
namespace {

// One column of the guide in every output form.
struct GuideColumn {
    const char* key;  // JSON key and CSV header, SI unit in the name
    enum class Kind { text, number, integer, flag } kind;
};

// A figure of a row, in SI units, or its text.
struct GuideValue {
    std::string text;
    std::optional<double> number;
    bool flag = false;
};

constexpr GuideColumn kColumns[] = {
    {"motor", GuideColumn::Kind::text},
    {"maker", GuideColumn::Kind::text},
    {"impulse_class", GuideColumn::Kind::text},
    {"total_impulse_n_s", GuideColumn::Kind::number},
    {"liftoff_mass_kg", GuideColumn::Kind::number},
    {"average_thrust_to_weight", GuideColumn::Kind::number},
    {"peak_thrust_to_weight", GuideColumn::Kind::number},
    {"rod_exit_velocity_m_per_s", GuideColumn::Kind::number},
    {"max_velocity_m_per_s", GuideColumn::Kind::number},
    {"max_mach", GuideColumn::Kind::number},
    {"max_acceleration_m_per_s2", GuideColumn::Kind::number},
    {"apogee_m", GuideColumn::Kind::number},
    {"apogee_time_s", GuideColumn::Kind::number},
    {"coast_time_s", GuideColumn::Kind::number},
    {"best_delay_s", GuideColumn::Kind::integer},
    {"ejection_velocity_m_per_s", GuideColumn::Kind::number},
    {"did_not_lift_off", GuideColumn::Kind::flag},
    {"slow_off_rod", GuideColumn::Kind::flag},
    {"no_delay_near_coast", GuideColumn::Kind::flag},
};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

GuideValue value_of(const MotorGuideRow& r, int column) {
    const bool flown = !r.did_not_lift_off;
    const bool has_delay = flown && r.best_delay >= 0;
    const auto number = [](double v, bool present = true) {
        return GuideValue{{}, present ? std::optional<double>(v) : std::nullopt};
    };
    const auto flag = [](bool v) { return GuideValue{{}, std::nullopt, v}; };
    switch (column) {
        case 0:
            return {r.designation, std::nullopt};
        case 1:
            return {r.manufacturer, std::nullopt};
        case 2:
            return {r.impulse_class, std::nullopt};
        case 3:
            return number(r.total_impulse);
        case 4:
            return number(r.liftoff_mass);
        case 5:
            return number(r.average_thrust_to_weight);
        case 6:
            return number(r.peak_thrust_to_weight);
        case 7:
            return number(r.rod_exit_velocity, flown);
        case 8:
            return number(r.max_velocity, flown);
        case 9:
            return number(r.max_mach, flown);
        case 10:
            return number(r.max_acceleration, flown);
        case 11:
            return number(r.apogee, flown);
        case 12:
            return number(r.apogee_time, flown);
        case 13:
            return number(r.coast_time, flown);
        case 14:
            return number(r.best_delay, has_delay);
        case 15:
            return number(r.ejection_velocity, has_delay);
        case 16:
            return flag(r.did_not_lift_off);
        case 17:
            return flag(r.slow_off_rod);
        default:
            return flag(r.no_delay_near_coast);
    }
}

// Characters on the screen: UTF-8 continuation bytes take no room.
size_t screen_width(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string unit_name(const UnitEntry& unit) {
    std::string name = unit.suffix;
    name.erase(0, name.find_first_not_of(' '));
    if (!name.empty() && name.back() == '.') name.pop_back();
    return name;
}

std::string flags_text(const MotorGuideRow& r) {
    std::string text;
    const auto add = [&text](bool on, const char* word) {
        if (on) text += (text.empty() ? "" : ", ") + std::string(word);
    };
    add(r.did_not_lift_off, "did not lift off");
    add(r.slow_off_rod, "slow off the rod");
    add(r.no_delay_near_coast, "no delay near the coast time");
    return text;
}

}  // namespace

std::string guide_table(const std::vector<MotorGuideRow>& rows, const Settings& settings) {
    const UnitChoice& u = settings.units;
    const UnitEntry& linear = kUnitTable.linear[std::clamp(u.linear, 0, 1)];
    const UnitEntry& weight = kUnitTable.weight[std::clamp(u.weight, 0, 2)];
    const UnitEntry& velocity = kUnitTable.velocity[std::clamp(u.velocity, 0, 4)];
    const UnitEntry& acceleration = kUnitTable.acceleration[std::clamp(u.acceleration, 0, 2)];
    const std::string v = unit_name(velocity);

    // Heading, right-aligned or not, and the cell text of one row.
    struct Column {
        std::string heading;
        bool right;
    };
    const std::vector<Column> columns = {
        {"motor", false},
        {"maker", false},
        {"class", false},
        {"impulse N·s", true},
        {"mass " + unit_name(weight), true},
        {"T/W avg", true},
        {"T/W peak", true},
        {"rod " + v, true},
        {"max vel " + v, true},
        {"Mach", true},
        {"max accel " + unit_name(acceleration), true},
        {"apogee " + unit_name(linear), true},
        {"at s", true},
        {"coast s", true},
        {"delay s", true},
        {"eject " + v, true},
        {"flags", false},
    };
    const auto cells = [&](const MotorGuideRow& r) {
        const bool flown = !r.did_not_lift_off;
        const auto shown = [flown](const char* fmt, double value) {
            return flown ? format(fmt, value) : std::string("-");
        };
        const bool has_delay = flown && r.best_delay >= 0;
        return std::vector<std::string>{
            r.designation,
            r.manufacturer,
            r.impulse_class,
            format("%.1f", r.total_impulse),
            format("%.3f", r.liftoff_mass / weight.factor),
            format("%.1f", r.average_thrust_to_weight),
            format("%.1f", r.peak_thrust_to_weight),
            shown("%.1f", r.rod_exit_velocity * velocity.factor),
            shown("%.1f", r.max_velocity * velocity.factor),
            shown("%.2f", r.max_mach),
            shown("%.1f", r.max_acceleration * acceleration.factor),
            shown("%.1f", r.apogee * linear.factor),
            shown("%.3f", r.apogee_time),
            shown("%.1f", r.coast_time),
            has_delay ? format("%d", r.best_delay) : "-",
            has_delay ? format("%.1f", r.ejection_velocity * velocity.factor) : "-",
            flags_text(r),
        };
    };

    std::vector<std::vector<std::string>> table;
    for (const MotorGuideRow& r : rows) table.push_back(cells(r));
    std::vector<size_t> widths;
    for (const Column& c : columns) widths.push_back(screen_width(c.heading));
    for (const auto& line : table) {
        for (size_t i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], screen_width(line[i]));
    }

    std::string out;
    const auto emit = [&](const std::vector<std::string>& line) {
        std::string text;
        for (size_t i = 0; i < line.size(); ++i) {
            const std::string pad(widths[i] - screen_width(line[i]), ' ');
            if (i > 0) text += "  ";
            text += columns[i].right ? pad + line[i] : line[i] + (i + 1 < line.size() ? pad : "");
        }
        text.erase(text.find_last_not_of(' ') + 1);
        out += text + "\n";
    };
    std::vector<std::string> headings;
    for (const Column& c : columns) headings.push_back(c.heading);
    emit(headings);
    for (const auto& line : table) emit(line);
    return out;
}

nlohmann::ordered_json guide_json(const std::vector<MotorGuideRow>& rows) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const MotorGuideRow& r : rows) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (int c = 0; c < kColumnCount; ++c) {
            const GuideValue v = value_of(r, c);
            switch (kColumns[c].kind) {
                case GuideColumn::Kind::text:
                    object[kColumns[c].key] = v.text;
                    break;
                case GuideColumn::Kind::number:
                    object[kColumns[c].key] =
                        v.number ? nlohmann::ordered_json(*v.number) : nlohmann::ordered_json();
                    break;
                case GuideColumn::Kind::integer:
                    object[kColumns[c].key] =
                        v.number ? nlohmann::ordered_json(static_cast<int>(*v.number))
                                 : nlohmann::ordered_json();
                    break;
                case GuideColumn::Kind::flag:
                    object[kColumns[c].key] = v.flag;
                    break;
            }
        }
        array.push_back(std::move(object));
    }
    return array;
}

std::string guide_csv(const std::vector<MotorGuideRow>& rows) {
    std::string out;
    for (int c = 0; c < kColumnCount; ++c) out += (c ? "," : "") + csv_field(kColumns[c].key);
    out += "\r\n";
    for (const MotorGuideRow& r : rows) {
        for (int c = 0; c < kColumnCount; ++c) {
            const GuideValue v = value_of(r, c);
            if (c > 0) out += ",";
            switch (kColumns[c].kind) {
                case GuideColumn::Kind::text:
                    out += csv_field(v.text);
                    break;
                case GuideColumn::Kind::number:
                    if (v.number) out += csv_number(*v.number);
                    break;
                case GuideColumn::Kind::integer:
                    if (v.number) out += format("%d", static_cast<int>(*v.number));
                    break;
                case GuideColumn::Kind::flag:
                    out += v.flag ? "true" : "false";
                    break;
            }
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace altiq::cli
