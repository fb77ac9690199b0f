#include "fly_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace altiq::cli {

const char* const kFlyUsage =
    "Usage: altiq-fly [options] [CONFIG.tvr]\n"
    "Flies the rocket of CONFIG.tvr, or the default rocket (\"Estes Alpha III\" on \"ES  A8\"),\n"
    "as the desktop program would, writes its output and plot files and prints the results.\n"
    "\n"
    "Files:\n"
    "  --settings FILE        settings file (default: $ALTIQ_INI, else\n"
    "                         $XDG_CONFIG_HOME/altiq/altiq.ini, else ~/.config/altiq/altiq.ini);\n"
    "                         it is read, never written\n"
    "  --no-settings          use the built-in default settings\n"
    "  --ignore-missing-motor load CONFIG.tvr even when it names a motor the catalogue lacks\n"
    "  --output FILE          flight output text file (default: altiq.out in $ALTIQ_PATH or .)\n"
    "  --plot FILE            plot-command file (default: altiq.plt in $ALTIQ_PATH or .)\n"
    "  --no-files             write neither file\n"
    "  --save-config FILE     save the rocket that was flown (after --apply or back-tracking:\n"
    "                         the tuned rocket)\n"
    "  --motors FILE          motor data file (default: from the settings, else tova.eng beside\n"
    "                         the program)\n"
    "  --builtin-motor        use the built-in motor and read no motor file\n"
    "  --integration RULE     rectangular, trapezoid or adams (default rectangular)\n"
    "  --atmosphere MODEL     ICAO, hot, cold or TOVA (default TOVA); ICAO, hot and cold set\n"
    "                         the sea-level temperature to 15, 25 and 5 C\n"
    "  --base-alt M           launch site altitude above sea level, metres\n"
    "  --rod M                launch rod length, metres (default 0.9144)\n"
    "  --temp C               sea-level temperature, degrees Celsius\n"
    "  --press MBAR           sea-level pressure, millibars\n"
    "\n"
    "Calculation:\n"
    "  --method NAME          altiq, korvalin or rsim (default from the settings)\n"
    "  --korvalin-report      with korvalin: the stage report replaces the flight summary\n"
    "  --mach-transition N    second method's Mach transition in tenths: 8 or 9\n"
    "  --constant-density     second method: constant air density\n"
    "  --optimal-mass         after a second-method flight, print the optimal lift-off mass\n"
    "  --apply                with --optimal-mass: apply it to the rocket and fly again\n"
    "  --backtrack-time SEC   find the drag trim that gives this time to apogee\n"
    "  --backtrack-alt M      find the drag trim that gives this apogee altitude (metres)\n"
    "  --stage N              stage whose drag is back-tracked (default 1)\n"
    "\n"
    "Tracking calculator (flies nothing):\n"
    "  --track BASELINE_FT AZ1 EL1 AZ2 EL2\n"
    "                         reduce two theodolite readings to an altitude\n"
    "  --track-log FILE       append the reduction to this tracking log\n"
    "\n"
    "Output:\n"
    "  --json                 print one JSON object instead of the text summary\n"
    "  --list-motors          list the loaded motor catalogue instead of flying\n"
    "  --help                 show this text\n"
    "\n"
    "Exit status: 0 flown; 1 the launch checks failed or the rocket did not lift off;\n"
    "2 usage error; 3 a file named on the command line cannot be read; 4 an output file\n"
    "cannot be written.\n";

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
        case 1:
            return "trapezoid";
        case 2:
            return "adams";
        default:
            return "rectangular";
    }
}

const char* method_name(int method) {
    switch (method) {
        case 1:
            return "korvalin";
        case 2:
            return "rsim";
        default:
            return "altiq";
    }
}

const char* atmosphere_name(int model) {
    switch (model) {
        case 0:
            return "ICAO";
        case 1:
            return "hot";
        case 2:
            return "cold";
        default:
            return "TOVA";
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
        } else if (arg == "--settings") {
            if (!value(text)) return result;
            o.settings_file = text;
        } else if (arg == "--no-settings") {
            o.no_settings = true;
        } else if (arg == "--ignore-missing-motor") {
            o.ignore_missing_motor = true;
        } else if (arg == "--output") {
            if (!value(text)) return result;
            o.output_file = text;
        } else if (arg == "--plot") {
            if (!value(text)) return result;
            o.plot_file = text;
        } else if (arg == "--no-files") {
            o.no_files = true;
        } else if (arg == "--save-config") {
            if (!value(text)) return result;
            o.save_config = text;
        } else if (arg == "--method") {
            if (!value(text)) return result;
            const int method = index_of(text, {"altiq", "korvalin", "rsim"});
            if (method < 0) {
                result.error = "--method takes altiq, korvalin or rsim";
                return result;
            }
            o.method = method;
        } else if (arg == "--korvalin-report") {
            o.korvalin_report = true;
        } else if (arg == "--mach-transition") {
            if (!value(text)) return result;
            if (text != "8" && text != "9") {
                result.error = "--mach-transition takes 8 or 9";
                return result;
            }
            o.mach_transition = text[0] - '0';
        } else if (arg == "--constant-density") {
            o.constant_density = true;
        } else if (arg == "--optimal-mass") {
            o.optimal_mass = true;
        } else if (arg == "--apply") {
            o.apply = true;
        } else if (arg == "--backtrack-time") {
            if (!number(x)) return result;
            o.backtrack_time = x;
        } else if (arg == "--backtrack-alt") {
            if (!number(x)) return result;
            o.backtrack_altitude = x;
        } else if (arg == "--stage") {
            if (!value(text)) return result;
            if (text != "1" && text != "2" && text != "3") {
                result.error = "--stage takes 1, 2 or 3";
                return result;
            }
            o.backtrack_stage = text[0] - '0';
        } else if (arg == "--track") {
            o.track = true;
            for (double& v : o.track_values) {
                if (!number(v)) return result;
            }
        } else if (arg == "--track-log") {
            if (!value(text)) return result;
            o.track_log = text;
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            result.error = "unknown option: " + arg;
            return result;
        } else {
            if (o.config_file) {
                result.error = "only one configuration file can be flown";
                return result;
            }
            o.config_file = arg;
        }
    }
    if (o.settings_file && o.no_settings) {
        result.error = "--settings and --no-settings exclude each other";
    } else if (o.apply && !o.optimal_mass) {
        result.error = "--apply goes with --optimal-mass";
    } else if (o.backtrack_time && o.backtrack_altitude) {
        result.error = "--backtrack-time and --backtrack-alt exclude each other";
    } else if (o.backtrack_stage && !o.backtrack_time && !o.backtrack_altitude) {
        result.error = "--stage goes with --backtrack-time or --backtrack-alt";
    } else if (o.track_log && !o.track) {
        result.error = "--track-log goes with --track";
    } else if (o.no_files && (o.output_file || o.plot_file)) {
        result.error = "--no-files excludes --output and --plot";
    }
    if (!result.error.empty()) return result;
    if (o.builtin_motor && o.motor_file) {
        result.error = "--motors and --builtin-motor exclude each other";
    }
    return result;
}

}  // namespace altiq::cli
