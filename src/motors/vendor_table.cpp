#include "motors/vendor_table.h"

namespace altiq {

void normalize_manufacturer(const VendorTable& table, std::string& code) {
    // Vendor codes win over aliases, so a code that is both stays as it is.
    for (const Vendor& v : table.vendors) {
        if (v.code == code) return;
    }
    for (const VendorAlias& a : table.aliases) {
        if (a.code == code) {
            if (a.vendor >= 0 && a.vendor < static_cast<int>(table.vendors.size())) {
                code = table.vendors[a.vendor].code;
            }
            return;
        }
    }
}

}  // namespace altiq
