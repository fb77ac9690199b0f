#include "motors/rocket_database.h"

#include <iconv.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "common/conversions.h"
#include "common/text_format.h"
#include "model/rocket.h"
#include "motors/field_scanner.h"
#include "motors/vendor_table.h"

namespace altiq {
namespace {

constexpr std::size_t kNameLineMax = 127;
constexpr std::size_t kLineMax = 255;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// One line up to its line feed, of which at most `limit` bytes are kept; the rest of a longer line
// is skipped so that every kit keeps its three lines. A carriage return before the line feed is
// part of the line end, as in a text-mode read of a DOS file. Text after a NUL byte is dropped.
// Returns false at the end of the file when nothing was read, and once `budget` bytes have been
// taken from the file, which then counts as at its end.
bool read_kit_line(std::FILE* file, std::size_t limit, std::string& line, std::size_t& budget) {
    line.clear();
    bool any = false;
    bool carriage_return = false;
    int c;
    while (budget > 0 && (c = std::getc(file)) != EOF) {
        --budget;
        any = true;
        if (c == '\n') break;
        if (carriage_return && line.size() < limit) line.push_back('\r');
        carriage_return = (c == '\r');
        if (!carriage_return && line.size() < limit) line.push_back(static_cast<char>(c));
    }
    line.resize(std::strlen(line.c_str()));
    return any;
}

// Up to three reals of "%f %f %f %d" into weight, length and diameter; the integer is not used.
// As with scanf, reading stops at the first field that does not convert (here also a value that
// is out of range or not finite), and the fields after it stay 0.
void parse_numbers_line(const std::string& line, RocketEntry& entry) {
    FieldScanner scanner(line);
    scanner.read_float(entry.weight_oz) && scanner.read_float(entry.length_in) &&
        scanner.read_float(entry.diameter_in);
}

// A CP437 to UTF-8 converter for one load. Without the conversion module, bytes above 127
// become "?".
class Cp437Converter {
  public:
    Cp437Converter() : cd_(iconv_open("UTF-8", "CP437")) {}
    ~Cp437Converter() {
        if (usable()) iconv_close(cd_);
    }
    Cp437Converter(const Cp437Converter&) = delete;
    Cp437Converter& operator=(const Cp437Converter&) = delete;

    std::string convert(const std::string& text) {
        std::string out;
        if (!usable()) {
            for (char c : text) out.push_back(static_cast<unsigned char>(c) < 0x80 ? c : '?');
            return out;
        }
        std::string in = text;
        char* in_ptr = in.data();
        std::size_t in_left = in.size();
        // Every CP437 character lies in the Basic Multilingual Plane: at most 3 UTF-8 bytes.
        std::string buffer(in.size() * 3 + 4, '\0');
        char* out_ptr = buffer.data();
        std::size_t out_left = buffer.size();
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (in_left > 0) {
            if (iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left) !=
                static_cast<std::size_t>(-1)) {
                break;
            }
            if (errno == E2BIG || out_left == 0) break;
            // A byte without a mapping: mark it and go on with the next.
            *out_ptr++ = '?';
            --out_left;
            ++in_ptr;
            --in_left;
        }
        buffer.resize(buffer.size() - out_left);
        return buffer;
    }

  private:
    bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t cd_;
};

void parse_text_line(std::string line, std::string& catalog_number, std::string& description,
                     Cp437Converter& converter) {
    catalog_number.clear();
    description.clear();
    if (line.empty()) return;
    if (std::size_t tab = line.find('\t'); tab != std::string::npos) line[tab] = ' ';
    std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) return;
    std::string text = line.substr(start);
    std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        // No catalogue number: the whole text is the description.
        description = converter.convert(text.substr(0, kDescriptionMax));
        return;
    }
    catalog_number = text.substr(0, std::min(comma, kCatalogNumberMax));
    std::size_t rest = comma + 1;
    if (rest < text.size() && text[rest] == ' ') ++rest;
    description = converter.convert(text.substr(rest, kDescriptionMax));
}

// strncmp(code followed by three blanks, name, 4) == 0
bool padded_code_matches(const std::string& code, const std::string& name) {
    const std::string key = code + "   ";
    for (std::size_t i = 0; i < 4; ++i) {
        const char a = i < key.size() ? key[i] : '\0';
        const char b = i < name.size() ? name[i] : '\0';
        if (a != b) return false;
        if (a == '\0') return true;
    }
    return true;
}

// What padded_code_matches compares of a text: its first four characters, up to a NUL.
std::string compared_start(const std::string& text) {
    const std::size_t end = std::min(text.find('\0'), std::size_t{4});
    return text.substr(0, std::min(end, text.size()));
}

int vendor_total(const VendorTable& vendors) {
    return std::clamp(vendors.vendor_count, 0, static_cast<int>(vendors.vendors.size()));
}

int clamp_kit(const RocketDatabase& database, int kit) {
    return std::clamp(kit, 0, static_cast<int>(database.entries.size()) - 1);
}

std::string lower_ascii(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string kit_name_from_line(std::string line) {
    auto drop_trailing_blank = [&line] {
        if (!line.empty() && line.back() == ' ') line.pop_back();
    };
    for (std::size_t semicolon = line.rfind(';'); semicolon != std::string::npos;
         semicolon = line.rfind(';')) {
        drop_trailing_blank();
        line.resize(std::min(semicolon, line.size()));
    }
    drop_trailing_blank();
    if (line.size() > kKitNameMax) line.resize(kKitNameMax);
    return line;
}

std::string cp437_to_utf8(const std::string& text) {
    Cp437Converter converter;
    return converter.convert(text);
}

void parse_kit_text_line(std::string line, std::string& catalog_number, std::string& description) {
    Cp437Converter converter;
    parse_text_line(std::move(line), catalog_number, description, converter);
}

int load_rocket_database(RocketDatabase& database, const std::string& database_dir) {
    database.loaded = false;
    database.entries.clear();
    database.entry_count = 0;
    File file(std::fopen((database_dir + "rocket.dat").c_str(), "rb"));
    if (!file) return 0;
    // A file over the limit is taken as one that cannot be read: a regular one is not read at
    // all, anything else (a device) as far as the limit.
    struct stat info {};
    if (::fstat(fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uintmax_t>(info.st_size) > kRocketDatabaseMaxBytes) {
        return 0;
    }

    std::string line;
    int count = 0;
    // One byte more than allowed tells a file that goes on past the limit.
    std::size_t budget = kRocketDatabaseMaxBytes + 1;
    while (count < kMaxRocketEntries && read_kit_line(file.get(), kNameLineMax, line, budget)) {
        ++count;
        read_kit_line(file.get(), kLineMax, line, budget);
        read_kit_line(file.get(), kLineMax, line, budget);
    }
    if (budget == 0) return 0;

    database.entries.resize(count);
    std::rewind(file.get());
    budget = kRocketDatabaseMaxBytes;
    Cp437Converter converter;
    for (RocketEntry& entry : database.entries) {
        read_kit_line(file.get(), kNameLineMax, line, budget);
        entry.name = kit_name_from_line(line);
        if (read_kit_line(file.get(), kLineMax, line, budget)) parse_numbers_line(line, entry);
        if (read_kit_line(file.get(), kLineMax, line, budget)) {
            parse_text_line(line, entry.catalog_number, entry.description, converter);
        }
    }
    database.entry_count = count;
    database.loaded = true;
    return count;
}

void fill_first_rocket(VendorTable& vendors, const RocketDatabase& database) {
    const int total = vendor_total(vendors);
    vendors.first_rocket.assign(total, -1);
    // The first kit of every name start, so that the work grows with the vendors plus the kits
    // rather than with their product.
    std::unordered_map<std::string, int> first_kit;
    for (int k = 0; k < static_cast<int>(database.entries.size()); ++k) {
        first_kit.emplace(compared_start(database.entries[k].name), k);
    }
    for (int v = 0; v < total; ++v) {
        const auto found = first_kit.find(compared_start(vendors.vendors[v].code + "   "));
        if (found != first_kit.end()) vendors.first_rocket[v] = found->second;
    }
}

int kit_vendor(const VendorTable& vendors, const std::string& kit_name) {
    const int total = vendor_total(vendors);
    for (int v = 0; v < total; ++v) {
        if (padded_code_matches(vendors.vendors[v].code, kit_name)) return v;
    }
    return -1;
}

void split_description(const std::string& description, KitView& view) {
    view.date.clear();
    view.body.clear();
    if (description.empty()) {
        view.price = "N/A";
        return;
    }
    // Tokens separated by runs of "$": the first is the body, the second the price.
    std::string body = description;
    const std::size_t first = description.find_first_not_of('$');
    if (first == std::string::npos) {
        view.price = "N/A";
    } else {
        view.price.clear();
        const std::size_t first_end = description.find('$', first);
        if (first_end != std::string::npos) {
            body.resize(first_end);
            const std::size_t second = description.find_first_not_of('$', first_end);
            if (second != std::string::npos) {
                view.price = description.substr(second, description.find('$', second) - second);
            }
        }
    }
    // A date is four characters in parentheses: the last "(" and the last ")" five apart.
    const std::size_t open = body.rfind('(');
    const std::size_t close = body.rfind(')');
    if (open != std::string::npos && close != std::string::npos && close > open) {
        int characters = 0;
        for (std::size_t i = open + 1; i <= close; ++i) {
            if ((static_cast<unsigned char>(body[i]) & 0xC0) != 0x80) ++characters;
        }
        if (characters == 5) {
            view.date = body.substr(open);
            body.resize(open);
        }
    }
    view.body = std::move(body);
}

KitView show_kit(RocketDatabase& database, const VendorTable& vendors, int kit) {
    KitView view;
    if (database.entries.empty()) {
        view.vendor = database.selected_vendor;
        return view;
    }
    const RocketEntry& entry = database.entries[clamp_kit(database, kit)];
    view.weight = format("%.1f", static_cast<double>(entry.weight_oz));
    view.length = format("%.1f", static_cast<double>(entry.length_in));
    view.diameter = format("%.3f", static_cast<double>(entry.diameter_in));
    view.catalog_number = entry.catalog_number;
    split_description(entry.description, view);
    view.vendor = kit_vendor(vendors, entry.name);
    database.selected_vendor = view.vendor;
    return view;
}

std::vector<std::string> vendor_list_lines(const VendorTable& vendors) {
    std::vector<std::string> lines;
    const int total = vendor_total(vendors);
    for (int v = 0; v < total; ++v) {
        lines.push_back(
            format("%-4s %s", vendors.vendors[v].code.c_str(), vendors.vendors[v].name.c_str()));
    }
    return lines;
}

RocketBrowserView open_rocket_browser(RocketDatabase& database, VendorTable& vendors,
                                      const std::string& database_dir,
                                      const std::string& vendor_path, MessageLog& log,
                                      int verbose) {
    bool vendors_loaded = false;
    if (vendor_total(vendors) == 0) {
        load_vendor_table(vendors, vendor_path, log, verbose);
        vendors_loaded = vendor_total(vendors) > 0;
    }
    bool database_loaded = false;
    if (!database.loaded) {
        load_rocket_database(database, database_dir);
        database_loaded = database.loaded;
    }
    // A vendor table read after the kits would otherwise keep first_rocket unset.
    if (database_loaded || (vendors_loaded && database.loaded)) {
        fill_first_rocket(vendors, database);
    }

    RocketBrowserView view;
    view.vendor_lines = vendor_list_lines(vendors);
    for (const RocketEntry& entry : database.entries) view.kit_lines.push_back(entry.name);
    view.vendor_count = format("%d", vendor_total(vendors));
    view.kit_count = format("%d", static_cast<int>(database.entries.size()));
    if (!database.entries.empty()) {
        database.selected_kit = clamp_kit(database, database.selected_kit);
        view.kit_selection = database.selected_kit;
    }
    view.kit = show_kit(database, vendors, database.selected_kit);
    return view;
}

KitView select_vendor(RocketDatabase& database, const VendorTable& vendors, int position) {
    if (position >= 0 && position < vendor_total(vendors) &&
        position < static_cast<int>(vendors.first_rocket.size())) {
        const int first = vendors.first_rocket[position];
        if (first >= 0 && first < static_cast<int>(database.entries.size())) {
            database.selected_kit = first;
        }
    }
    return show_kit(database, vendors, database.selected_kit);
}

KitView select_kit(RocketDatabase& database, const VendorTable& vendors, int kit) {
    if (!database.entries.empty()) database.selected_kit = clamp_kit(database, kit);
    return show_kit(database, vendors, database.selected_kit);
}

KitView search_kits(RocketDatabase& database, const VendorTable& vendors, const std::string& text) {
    if (database.entries.empty()) return show_kit(database, vendors, 0);
    const std::string wanted = lower_ascii(text);
    const int count = static_cast<int>(database.entries.size());
    for (int k = clamp_kit(database, database.selected_kit) + 1; k < count; ++k) {
        if (lower_ascii(database.entries[k].name).find(wanted) != std::string::npos) {
            database.selected_kit = k;
            break;
        }
    }
    return show_kit(database, vendors, database.selected_kit);
}

bool load_kit_data(const RocketDatabase& database, Rocket& rocket, int& stage_index) {
    if (database.entries.empty()) return false;
    const RocketEntry& entry = database.entries[clamp_kit(database, database.selected_kit)];
    rocket.stage_count = 1;
    rocket.name = entry.name;
    rocket.stages[0].empty_weight = entry.weight_oz * kKgPerOunce;
    rocket.stages[0].diameter = entry.diameter_in;
    stage_index = 0;
    return true;
}

}  // namespace altiq
