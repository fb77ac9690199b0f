// The rocket kit catalogue ("rocket.dat"): name, weight, length, diameter, catalogue number and
// description of commercial kits, read once and kept for the run, and the kit browser's
// operations on it without a window. Weights in oz, lengths and diameters in inches.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace altiq {

class MessageLog;
struct Rocket;
struct VendorTable;

inline constexpr std::size_t kKitNameMax = 35;
inline constexpr std::size_t kCatalogNumberMax = 7;
inline constexpr std::size_t kDescriptionMax = 127;  // characters of the file's code page
// Kits beyond this count are not read, so a huge file cannot exhaust memory.
inline constexpr int kMaxRocketEntries = 65536;

struct RocketEntry {
    std::string name;  // up to 35 characters
    float weight_oz = 0;
    float length_in = 0;
    float diameter_in = 0;
    std::string catalog_number;  // up to 7 characters
    std::string description;     // up to 127 characters, UTF-8
};

struct RocketDatabase {
    bool loaded = false;
    std::vector<RocketEntry> entries;
    int entry_count = 0;
    // Remembered by the browser for the whole run.
    int selected_vendor = 0;  // vendor list position, -1 when no vendor is selected
    int selected_kit = 0;     // index into entries
};

// Reads database_dir + "rocket.dat" (two passes: count, then fill) into a fresh database and
// returns entry_count. When the file cannot be opened, returns 0 and leaves the database absent
// (loaded false, no entries); the remembered selections are kept either way.
int load_rocket_database(RocketDatabase& database, const std::string& database_dir);

// The kit name of one name line (without its line end): alternatives after ";" dropped, each with
// one blank before it, then one more trailing blank; cut to 35 characters.
std::string kit_name_from_line(std::string line);

// Catalogue number and UTF-8 description of one text line (without its line end).
void parse_kit_text_line(std::string line, std::string& catalog_number, std::string& description);

// CP437 (DOS) text to UTF-8; a byte that cannot be converted becomes "?".
std::string cp437_to_utf8(const std::string& text);

// Sets first_rocket of every vendor: the first kit whose name begins with the vendor code
// padded with blanks (first four characters compared), -1 when none.
void fill_first_rocket(VendorTable& vendors, const RocketDatabase& database);

// Vendor list position of the first vendor whose padded code matches the kit name's first four
// characters; -1 when none.
int kit_vendor(const VendorTable& vendors, const std::string& kit_name);

// The texts of the kit detail controls.
struct KitView {
    std::string weight;          // 109, "%.1f" oz
    std::string length;          // 107, "%.1f" in
    std::string diameter;        // 108, "%.3f" in
    std::string catalog_number;  // 110
    std::string date;            // 111, e.g. "(1999) "
    std::string price;           // 112, "N/A" when there is no description
    std::string body;            // 113
    int vendor = -1;             // vendor list position it selects, -1 none
};

// Splits a description into body, date and price as the browser shows them.
void split_description(const std::string& description, KitView& view);

// Shows kit `kit` (clamped to the database) and makes its vendor the remembered vendor. An empty
// database gives empty fields and keeps the remembered vendor.
KitView show_kit(RocketDatabase& database, const VendorTable& vendors, int kit);

// What the browser shows when it opens.
struct RocketBrowserView {
    std::vector<std::string> vendor_lines;  // 102, "%-4s %s" code and name
    std::vector<std::string> kit_lines;     // 105
    std::string vendor_count;               // 101
    std::string kit_count;                  // 106
    int kit_selection = -1;                 // -1 with no kits
    KitView kit;                            // kit.vendor is the vendor selection
};

// Opening the browser: loads the vendor table from `vendor_path` when it holds no vendor, loads
// the database when it is absent (filling first_rocket when it was just loaded), and shows the
// remembered kit.
RocketBrowserView open_rocket_browser(RocketDatabase& database, VendorTable& vendors,
                                      const std::string& database_dir,
                                      const std::string& vendor_path, MessageLog& log, int verbose);

// "%-4s %s" per vendor.
std::vector<std::string> vendor_list_lines(const VendorTable& vendors);

// Choosing vendor list position `position`: its first kit, if it has one, becomes the remembered
// kit; the remembered kit is shown (so the vendor selection follows the kit).
KitView select_vendor(RocketDatabase& database, const VendorTable& vendors, int position);

// Choosing kit `kit` in the kit list.
KitView select_kit(RocketDatabase& database, const VendorTable& vendors, int kit);

// "Search": the first kit after the remembered one whose name contains `text`, compared without
// regard to ASCII case, becomes the remembered kit; no wrap-around, and a miss keeps the kit.
// The remembered kit is shown (its index is database.selected_kit).
KitView search_kits(RocketDatabase& database, const VendorTable& vendors, const std::string& text);

// "Load Data": the remembered kit becomes a one-stage rocket (name, stage 1 empty weight in kg
// and diameter); motors, Cd and nose stay. `stage_index` returns to the first stage. Returns false
// and changes nothing when there is no kit.
bool load_kit_data(const RocketDatabase& database, Rocket& rocket, int& stage_index);

}  // namespace altiq
