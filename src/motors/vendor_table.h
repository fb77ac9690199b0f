// Manufacturers known to the program ("vendor.dat"): a code, a name and alias codes, used to turn
// the aliases found in motor and configuration files into the vendor's own code.
#pragma once

#include <string>
#include <vector>

namespace altiq {

struct Vendor {
    std::string code;  // up to 7 characters
    std::string name;  // up to 31 characters
};

struct VendorAlias {
    std::string code;
    int vendor = 0;  // index into VendorTable::vendors
};

struct VendorTable {
    std::vector<Vendor> vendors;
    int vendor_count = 0;
    std::vector<VendorAlias> aliases;
    int alias_count = 0;
    std::vector<int> first_rocket;  // per vendor, first rocket database index or -1
};

}  // namespace altiq
