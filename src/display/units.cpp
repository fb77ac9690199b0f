#include "display/units.h"

#include <cmath>
#include <cstdint>

#include "common/text_format.h"

namespace altiq {

namespace {

template <size_t N>
const UnitEntry& pick(const std::array<UnitEntry, N>& list, int choice) {
    return choice >= 0 && choice < static_cast<int>(N) ? list[choice] : list[0];
}

}  // namespace

const UnitEntry& unit_entry(Quantity quantity, const UnitChoice& units) {
    switch (quantity) {
        case Quantity::linear:
            return pick(kUnitTable.linear, units.linear);
        case Quantity::diameter:
            return pick(kUnitTable.diameter, units.linear);
        case Quantity::weight:
            return pick(kUnitTable.weight, units.weight);
        case Quantity::thrust:
            return pick(kUnitTable.thrust, units.thrust);
        case Quantity::pressure:
            return pick(kUnitTable.pressure, units.pressure);
        case Quantity::velocity:
            return pick(kUnitTable.velocity, units.velocity);
        case Quantity::density:
            return pick(kUnitTable.density, units.density);
        case Quantity::acceleration:
            return pick(kUnitTable.acceleration, units.acceleration);
    }
    return kUnitTable.linear[0];
}

double to_display(Quantity quantity, const UnitChoice& units, double internal) {
    const double factor = unit_entry(quantity, units).factor;
    if (quantity == Quantity::weight || quantity == Quantity::thrust) return internal / factor;
    return internal * factor;
}

const char* unit_suffix(Quantity quantity, const UnitChoice& units) {
    return unit_entry(quantity, units).suffix;
}

std::string length_display_text(const UnitChoice& units, double metres) {
    double shown = to_display(Quantity::linear, units, metres);
    if (std::fabs(shown) < 0.05) shown = 0;
    return format("%.1f%s", shown, unit_suffix(Quantity::linear, units));
}

std::string speed_display_text(const UnitChoice& units, double metres_per_second) {
    return format("%.1f%s", to_display(Quantity::velocity, units, metres_per_second),
                  unit_suffix(Quantity::velocity, units));
}

float celsius_to_fahrenheit(float c) {
    return ((c + 40) * 9 / 5) - 40;
}

float fahrenheit_to_celsius(float f) {
    return ((f + 40) * 5 / 9) - 40;
}

float temperature_to_display(const UnitChoice& units, float celsius) {
    return units.temperature == kTemperatureFahrenheit ? celsius_to_fahrenheit(celsius) : celsius;
}

const char* temperature_suffix(const UnitChoice& units) {
    return pick(kUnitTable.temperature, units.temperature).suffix;
}

const char* altitude_reference_suffix(const UnitChoice& units) {
    return pick(kUnitTable.altitude_reference, units.altitude_reference).suffix;
}

int scale_units(unsigned value, unsigned from, unsigned to) {
    if (from == 0) return 0;
    const std::uint32_t product =
        static_cast<std::uint32_t>(value) * static_cast<std::uint32_t>(to);
    return static_cast<int>(product / static_cast<std::uint32_t>(from));
}

}  // namespace altiq
