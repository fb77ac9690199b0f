#include "shell/dispersion_entry.h"

#include <cmath>

#include "common/text_format.h"

namespace altiq {

namespace {

NumberField whole_field(double value) {
    return {format("%.0f", value), value, false, false};
}

}  // namespace

DispersionEntry open_dispersion(const DispersionQuery& query) {
    DispersionEntry entry;
    entry.flights = count_field(query.flights);
    entry.seed = whole_field(static_cast<double>(query.seed));
    for (std::size_t i = 0; i < kDispersionSigmaRows.size(); ++i) {
        entry.sigmas[i] = two_decimals_field(query.sigmas.*kDispersionSigmaRows[i].sigma);
    }
    return entry;
}

std::string store_dispersion_entry(DispersionQuery& query, const DispersionEntry& entry) {
    DispersionQuery stored = query;
    const double flights = entry.flights.value;
    if (!(flights >= 1 && flights <= kMaxDispersionFlights) || flights != std::floor(flights)) {
        return format("The number of flights must be a whole number from 1 to %d.",
                      kMaxDispersionFlights);
    }
    stored.flights = static_cast<int>(flights);
    const double seed = entry.seed.value;
    if (!(seed >= 0 && seed <= kMaxDialogSeed) || seed != std::floor(seed)) {
        return format("The seed must be a whole number from 0 to %.0f.", kMaxDialogSeed);
    }
    stored.seed = static_cast<std::uint64_t>(seed);
    for (std::size_t i = 0; i < kDispersionSigmaRows.size(); ++i) {
        const DispersionSigmaRow& row = kDispersionSigmaRows[i];
        const double value = entry.sigmas[i].value;
        if (!in_range(*row.range, value)) {
            return format("The standard deviation of %s must be %s.", row.quantity,
                          describe_range(*row.range).c_str());
        }
        stored.sigmas.*row.sigma = value;
    }
    query = stored;
    return {};
}

}  // namespace altiq
