#include "model/physical_ranges.h"

#include "common/text_format.h"

namespace altiq {

std::string value_problem(const std::string& name, const FieldRange& range, double value) {
    if (in_range(range, value)) return {};
    return format("%s must be %s, not %g.", name.c_str(), describe_range(range).c_str(), value);
}

}  // namespace altiq
