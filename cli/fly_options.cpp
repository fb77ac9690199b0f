#include "fly_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace altiq::cli {

const char* const kFlyUsage =
    "Usage: altiq-fly [options]\n"
    "Flies the default rocket (\"Estes Alpha III\" on \"ES  A8\") with the Altiq method and\n"
    "prints the results.\n"
    "\n"
    "Options:\n"
    "  --motors FILE          motor data file (default: tova.eng beside the program)\n"
    "  --builtin-motor        use the built-in motor and read no motor file\n"
    "  --integration RULE     rectangular, trapezoid or adams (default rectangular)\n"
    "  --atmosphere MODEL     ICAO, hot, cold or TOVA (default TOVA); ICAO, hot and cold set\n"
    "                         the sea-level temperature to 15, 25 and 5 C\n"
    "  --base-alt M           launch site altitude above sea level, metres\n"
    "  --rod M                launch rod length, metres (default 0.9144)\n"
    "  --temp C               sea-level temperature, degrees Celsius\n"
    "  --press MBAR           sea-level pressure, millibars\n"
    "  --json                 print one JSON object instead of the text summary\n"
    "  --list-motors          list the loaded motor catalogue instead of flying\n"
    "  --help                 show this text\n"
    "\n"
    "Exit status: 0 flown; 1 the launch checks failed or the rocket did not lift off;\n"
    "2 usage error; 3 a file named on the command line cannot be read.\n";

namespace {

bool parse_double(const std::string& text, double& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(v)) return false;
    value = v;
    return true;
}

int index_of(const std::string& word, std::initializer_list<const char*> words) {
    int i = 0;
    for (const char* w : words) {
        if (word == w) return i;
        ++i;
    }
    return -1;
}

}  // namespace

const char* integration_name(int integration) {
    switch (integration) {
        case 1: return "trapezoid";
        case 2: return "adams";
        default: return "rectangular";
    }
}

const char* atmosphere_name(int model) {
    switch (model) {
        case 0: return "ICAO";
        case 1: return "hot";
        case 2: return "cold";
        default: return "TOVA";
    }
}

ParseResult parse_fly_options(const std::vector<std::string>& args) {
    ParseResult result;
    FlyOptions& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        const auto number = [&](double& out) {
            std::string text;
            if (!value(text)) return false;
            if (!parse_double(text, out)) {
                result.error = arg + ": not a number: " + text;
                return false;
            }
            return true;
        };
        std::string text;
        double x = 0;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--json") {
            o.json = true;
        } else if (arg == "--list-motors") {
            o.list_motors = true;
        } else if (arg == "--builtin-motor") {
            o.builtin_motor = true;
        } else if (arg == "--motors") {
            if (!value(text)) return result;
            o.motor_file = text;
        } else if (arg == "--integration") {
            if (!value(text)) return result;
            const int rule = index_of(text, {"rectangular", "trapezoid", "adams"});
            if (rule < 0) {
                result.error = "--integration takes rectangular, trapezoid or adams";
                return result;
            }
            o.integration = rule;
        } else if (arg == "--atmosphere") {
            if (!value(text)) return result;
            const int model = index_of(text, {"ICAO", "hot", "cold", "TOVA"});
            if (model < 0) {
                result.error = "--atmosphere takes ICAO, hot, cold or TOVA";
                return result;
            }
            o.atmosphere = model;
        } else if (arg == "--base-alt") {
            if (!number(x)) return result;
            o.base_altitude = x;
        } else if (arg == "--rod") {
            if (!number(x)) return result;
            if (x < 0) {
                result.error = "--rod cannot be negative";
                return result;
            }
            o.rod_length = x;
        } else if (arg == "--temp") {
            if (!number(x)) return result;
            if (x <= -273.15) {
                result.error = "--temp must be above absolute zero";
                return result;
            }
            o.temperature = static_cast<float>(x);
        } else if (arg == "--press") {
            if (!number(x)) return result;
            if (x <= 0) {
                result.error = "--press must be positive";
                return result;
            }
            o.pressure = static_cast<float>(x);
        } else {
            result.error = "unknown option: " + arg;
            return result;
        }
    }
    if (o.builtin_motor && o.motor_file) {
        result.error = "--motors and --builtin-motor exclude each other";
    }
    return result;
}

}  // namespace altiq::cli
