#include "model/component_ranges.h"

#include <cmath>

#include "common/text_format.h"
#include "model/physical_ranges.h"

namespace altiq {

bool in_range(const FieldRange& range, double value) {
    if (!std::isfinite(value)) return false;
    const bool above_low = range.low_included ? value >= range.low : value > range.low;
    return above_low && value <= range.high;
}

std::string describe_range(const FieldRange& range) {
    const char* space = range.unit[0] != '\0' ? " " : "";
    if (range.low_included) {
        return format("%g to %g%s%s", range.low, range.high, space, range.unit);
    }
    return format("more than %g up to %g%s%s", range.low, range.high, space, range.unit);
}

std::string range_problem(int stage_index, const FieldRange& range, double value) {
    if (in_range(range, value)) return {};
    return value_problem(format("Stage %d %s", stage_index + 1, range.field), range, value);
}

}  // namespace altiq
