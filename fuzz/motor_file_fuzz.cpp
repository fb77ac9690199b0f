// Fuzz target: the motor data file reader.

#include <cstdint>

#include "fuzz_input.h"
#include "motors/motor_file.h"
#include "motors/vendor_table.h"
#include "common/message_log.h"
#include "common/notifier.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    altiq::fuzz::TemporaryInput input(data, size);
    if (!input.ok()) return 0;
    altiq::MotorTable table;
    altiq::VendorTable vendors;
    altiq::SilentNotifier notifier;
    altiq::MessageLog log;
    log.open_in_memory();
    std::string title;
    altiq::load_motor_file(table, vendors, input.path(), notifier, log, title);
    // Whatever happened, the table must be consistent and usable.
    const int count = altiq::motor_count(table);
    if (count < 1 || static_cast<int>(table.names.size()) != count) __builtin_trap();
    for (int i = 0; i < count; ++i) {
        const altiq::Motor& m = table.motors[i];
        if (m.first_point < 0 || m.point_count < 0 ||
            m.first_point + m.point_count > table.points_used ||
            table.points_used > altiq::kPointCapacity) {
            __builtin_trap();
        }
        (void)altiq::motor_thrust(table, i, m.burn_time * 0.5);
    }
    return 0;
}
