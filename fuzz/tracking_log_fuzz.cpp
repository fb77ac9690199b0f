// Fuzz target: continuing an existing tracking log. Whatever the file holds, it is either left
// exactly as it was (not a log) or continued: one more line and a closing line that counts every
// reduction, so that continuing it again finds one reduction more.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_input.h"
#include "tracking/tracking_log.h"
#include "tracking/tracking_reduction.h"

namespace {

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    altiq::fuzz::TemporaryInput input(data, size);
    if (!input.ok()) return 0;
    const std::string original(reinterpret_cast<const char*>(data), size);
    const altiq::TrackingLogDate date{7, 4, 1999};
    altiq::TrackingObservation readings;
    altiq::TrackingResult result;
    result.geodesic = {380.2, 1.5, true};
    result.midpoint = {375.0, 2.0, true};

    int count = 0;
    {
        altiq::TrackingLog log;
        const auto status = log.open_for_append(input.path(), date);
        if (status == altiq::TrackingLog::OpenStatus::not_a_log) {
            if (file_text(input.path()) != original) __builtin_trap();
            return 0;
        }
        if (status != altiq::TrackingLog::OpenStatus::opened) __builtin_trap();
        if (log.track_count() < 0) __builtin_trap();
        if (!log.append("fuzz", readings, result)) __builtin_trap();
        count = log.track_count();
        if (!log.close_tracking_log()) __builtin_trap();
    }
    const std::string continued = file_text(input.path());
    const std::string closing = altiq::tracking_log_closing_text(count);
    if (continued.size() < closing.size() ||
        continued.compare(continued.size() - closing.size(), closing.size(), closing) != 0) {
        __builtin_trap();
    }

    altiq::TrackingLog again;
    if (again.open_for_append(input.path(), date) != altiq::TrackingLog::OpenStatus::opened ||
        again.track_count() != count) {
        __builtin_trap();
    }
    return 0;
}
