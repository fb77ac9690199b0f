// Fuzz target: the vendor list reader and manufacturer normalisation.

#include <cstdint>

#include "fuzz_input.h"
#include "motors/vendor_table.h"
#include "common/message_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    altiq::fuzz::TemporaryInput input(data, size);
    if (!input.ok()) return 0;
    altiq::VendorTable table;
    altiq::MessageLog log;
    log.open_in_memory();
    altiq::load_vendor_table(table, input.path(), log, 1);
    for (const auto& alias : table.aliases) {
        std::string code = alias.code;
        altiq::normalize_manufacturer(table, code);
    }
    return 0;
}
