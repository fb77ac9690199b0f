/*
 * Turns the arguments of altiq-fly into a FlyOptions and builds the help text, both from the same
 * tables of OptionEntry rows. For each argument that is an option, take_option finds the row and
 * gathers its values, then the row's store function checks and keeps them. Functions that can
 * refuse return an error text, where empty means success, and the first such text ends the parse.
 * Once all arguments are read, kExclusions tests the stored options against each other, and after
 * that check_use tests each given row against the kind of run.
 */
#include "fly_options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>

#include "common/text_format.h"
#include "model/component_ranges.h"
#include "model/physical_ranges.h"
#include "model/rocket.h"
#include "model/rocket_model.h"
#include "model/settings.h"

namespace altiq::cli {
namespace {

// The values of one option, already separated from its name ("--rod 2" and "--rod=2" alike).
using OptionValues = std::span<const std::string>;
// Stores the option's values; returns the usage error, empty when the values are good. `name`
// is the option's own name, for the message.
using StoreOption = std::string (*)(FlyOptions& options, std::string_view name,
                                    OptionValues values);

// The kind does not convert or check a value; the row's store function does that. It matters in
// looks_like_option, where number lets a following argument such as -20 count as a value instead
// of a forgotten one. How many values are taken comes from the row's values text, not from here.
enum class ValueKind { none, text, number };

// What an option needs: `flight` options need a rocket flown (the motor guide flies too) and are
// refused with --list-motors and --track; `single_flight` options write or tune one flight and are
// refused with --motor-guide as well; `guide` options go with --motor-guide alone.
enum class Use { any, flight, single_flight, guide };

// One row drives both parsing and help. The rows are aggregates filled by position, so a new
// member belongs at the end with a default, as mentions and alias have. The parser keeps pointers
// to rows and compares them to detect a repeated option, so the rows must stay in the static
// tables and not be copied.
struct OptionEntry {
    FlyOption id;
    const char* name;    // "--rod": the one place each name is spelled
    const char* values;  // the values' names as the help shows them, blank-separated; "" for none
    ValueKind kind;
    Use use;
    // Called after take_option has gathered exactly value_count(entry) values, so a row that names
    // one value may read values[0] without looking at the size.
    StoreOption store;
    const char* help;  // wrapped to the help's width; each "{}" names the next of `mentions`
    std::array<FlyOption, 2> mentions{};
    const char* alias = nullptr;  // a second name, shown at the end of the help
};

// The span points into one of the static tables below. A table counts only once it is listed in
// kSections, because the name lookup, option_name and the help all walk that list.
struct OptionSection {
    const char* title;
    std::span<const OptionEntry> options;
};

// Counts the blank-separated words of the help's value names, so the help text also sets how many
// arguments the option takes. "" gives 0, "BASELINE_FT AZ1 EL1 AZ2 EL2" gives 5, and
// "SHAPE,LENGTH_M" gives 1 because a comma does not end a word. Adding a blank to a value name
// would therefore make the parser ask for one more argument.
int value_count(const OptionEntry& entry) {
    std::string_view values = entry.values;
    int count = 0;
    bool in_word = false;
    for (const char c : values) {
        if (c != ' ' && !in_word) ++count;
        in_word = c != ' ';
    }
    return count;
}

// The whole text as a finite decimal number: an optional sign, digits with an optional point and
// an optional exponent. Hexadecimal, "inf", "nan", blanks and trailing text are refused.
std::optional<double> strict_number(std::string_view text) {
    // std::from_chars does not accept a leading plus sign, so one is removed here; "+5" is read as
    // "5", while "++5" is refused by the next line.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    // std::from_chars would accept "inf" and "nan", so the first character after a minus sign must
    // be a digit or a point. "-inf" leaves "inf" here and is refused, and ".5" passes.
    const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
    if (digits.empty() ||
        !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.')) {
        return std::nullopt;
    }
    double value = 0;
    // The conversion ignores the locale, so the decimal separator is the point wherever the
    // program runs.
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The end pointer must reach the end of the text. "12abc" stops at the a, and "0x1F" reads
    // only the 0 and stops at the x, so both are refused. "1e999" is refused through the error
    // code, as it does not fit a double.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The range an option documents. `above_low` makes the lower end exclusive.
struct NumberRange {
    double low;
    // The upper end is inclusive whatever above_low says: {0, 600, true} takes 600 and refuses 0.
    double high;
    bool above_low = false;
};

// Words the range for an error message: {0, 600, true} gives "above 0 up to 600" and {0, 50} gives
// "0 to 50". With %g an end of 1000000 or more is printed in exponent form, as 1e+06.
std::string range_text(const NumberRange& range) {
    return range.above_low ? format("above %g up to %g", range.low, range.high)
                           : format("%g to %g", range.low, range.high);
}

// Returns the message for a text that is no number or lies outside the range, and an empty string
// when it is good. The value is written to out only on success, so a caller's earlier value
// survives a refusal.
std::string read_number(std::string_view name, const std::string& text, const NumberRange& range,
                        double& out) {
    const std::optional<double> value = strict_number(text);
    // The name is a string_view, which need not end in a null character, so its length is passed
    // along with the pointer for %.*s.
    if (!value)
        return format("%.*s: not a number: %s", static_cast<int>(name.size()), name.data(),
                      text.c_str());
    const bool low_ok = range.above_low ? *value > range.low : *value >= range.low;
    if (!low_ok || *value > range.high) {
        return format("%.*s takes %s, not %s", static_cast<int>(name.size()), name.data(),
                      range_text(range).c_str(), text.c_str());
    }
    out = *value;
    return {};
}

// Reads into a local double first and fills the optional only when there was no error. The
// conversion to T thus sees only numbers inside the range, and the optional stays empty after a
// refusal.
template <typename T>
std::string store_number(std::string_view name, const std::string& text, const NumberRange& range,
                         std::optional<T>& target) {
    double value = 0;
    std::string error = read_number(name, text, range, value);
    if (error.empty()) target = static_cast<T>(value);
    return error;
}

// Compares letter by letter after lowering both sides, so "tova" matches "TOVA". The sizes are
// compared first because the loop indexes both texts with one counter.
bool same_word(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char can hold for bytes above 127.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The index of `text` among `words`, compared without regard to case.
template <std::size_t N>
std::string store_choice(std::string_view name, const std::string& text,
                         const std::array<const char*, N>& words, std::optional<int>& target,
                         int first_value = 0) {
    // The position found, plus first_value, becomes the stored code. "trapezoid" is at index 1 of
    // the integration names and stores 1; "9" in the list 8, 9 with first_value 8 stores 8 + 1 =
    // 9. When no word matches, target is left as it was.
    for (std::size_t i = 0; i < N; ++i) {
        if (same_word(text, words[i])) {
            target = first_value + static_cast<int>(i);
            return {};
        }
    }
    std::string list;
    for (std::size_t i = 0; i < N; ++i) {
        // Puts nothing before the first word, " or " before the last and a comma before those
        // between, giving "rectangular, trapezoid or adams" for three words and "8 or 9" for two.
        list += i == 0 ? "" : (i + 1 == N ? " or " : ", ");
        list += words[i];
    }
    return format("%.*s takes %s, not %s", static_cast<int>(name.size()), name.data(), list.c_str(),
                  text.c_str());
}

// The table's stores for an option that only switches a flag on, and for one whose value is kept
// as the text given.
template <bool FlyOptions::*Flag>
std::string set_flag(FlyOptions& options, std::string_view, OptionValues) {
    // The member is a template argument and not a parameter, so each instance is an ordinary
    // function that fits the StoreOption pointer of a row.
    options.*Flag = true;
    return {};
}

// Keeps the text unchecked. An empty text, as from "--output=", still fills the optional, so the
// option counts as given.
template <std::optional<std::string> FlyOptions::*Text>
std::string set_text(FlyOptions& options, std::string_view, OptionValues values) {
    options.*Text = values[0];
    return {};
}

// The value names of the choices, each at the position of the code it stands for
// (IntegrationRule, AtmosphereModel, CalcMethod).
constexpr std::array<const char*, 3> kIntegrationNames = {"rectangular", "trapezoid", "adams"};
constexpr std::array<const char*, 4> kAtmosphereNames = {"ICAO", "hot", "cold", "TOVA"};
constexpr std::array<const char*, 3> kMethodNames = {"altiq", "korvalin", "rsim"};
// Each list has one name pinned to its constant, so a change that moves adams, TOVA or rsim away
// from its code stops the build. The other names are not pinned and need a look by hand when a
// list is reordered.
static_assert(std::string_view(kIntegrationNames[kAdamsRule]) == "adams");
static_assert(std::string_view(kAtmosphereNames[kConstantAirModel]) == "TOVA");
static_assert(std::string_view(kMethodNames[kRsimMethod]) == "rsim");

// The name at `code`, or at `fallback` for a code outside the list.
template <std::size_t N>
const char* name_of(const std::array<const char*, N>& names, int code, int fallback) {
    // The sign is tested before the cast, since a negative code converted to std::size_t would
    // turn into a huge index. The fallback is used as it is and so has to be a valid position in
    // the list.
    const bool inside = code >= 0 && static_cast<std::size_t>(code) < N;
    return names[static_cast<std::size_t>(inside ? code : fallback)];
}

// Documented ranges of the numeric options.
// The launch site options take the ranges the dialogs and the configuration reader use; the help
// texts below spell them out.
constexpr NumberRange option_range(const FieldRange& range) {
    // FieldRange records whether the low end belongs to the range and NumberRange whether it is
    // left out, hence the negation. The conversion lets read_number serve both the shared ranges
    // and those written out here.
    return {range.low, range.high, !range.low_included};
}
constexpr NumberRange kBaseAltitudeOption = option_range(kBaseAltitudeRange);        // m
constexpr NumberRange kRodOption = option_range(kRodLengthRange);                    // m
constexpr NumberRange kTemperatureOption = option_range(kSeaLevelTemperatureRange);  // °C
constexpr NumberRange kPressureOption = option_range(kSeaLevelPressureRange);        // mbar
// The help texts give these limits as plain words and cannot follow a changed constant by
// themselves. These checks stop the build when a shared range moves, as a reminder to change the
// help along with it.
static_assert(kBaseAltitudeOption.low == -500 && kBaseAltitudeOption.high == 10000);
static_assert(kRodOption.low == 0 && kRodOption.high == 50);
static_assert(kTemperatureOption.low == -50 && kTemperatureOption.high == 50);
static_assert(kPressureOption.low == 800 && kPressureOption.high == 1100);
// The low end of 0 is excluded because a climb that takes no time or reaches no height gives
// nothing to match; 600 and 100000 themselves are accepted.
constexpr NumberRange kBacktrackTimeRange{0, 600, true};         // s
constexpr NumberRange kBacktrackAltitudeRange{0, 100000, true};  // m
// The tracking readings are checked by the reduction itself (baseline, elevations).
constexpr NumberRange kAnyNumber{-1e300, 1e300};

// Rows for what is read and written. --output, --plot and --save-config concern the result of one
// flight and are single_flight, so check_use refuses them with the motor guide and with the runs
// that fly nothing. The others are any and pass check_use in every kind of run, though kExclusions
// may still refuse some pairs.
const OptionEntry kFileOptions[] = {
    {FlyOption::settings, "--settings", "FILE", ValueKind::text, Use::any,
     set_text<&FlyOptions::settings_file>,
     "settings file (default: $ALTIQ_INI, else $XDG_CONFIG_HOME/altiq/altiq.ini, else "
     "~/.config/altiq/altiq.ini); it is read, never written"},
    {FlyOption::no_settings, "--no-settings", "", ValueKind::none, Use::any,
     set_flag<&FlyOptions::no_settings>, "use the built-in default settings"},
    {FlyOption::ignore_missing_motor, "--ignore-missing-motor", "", ValueKind::none, Use::any,
     set_flag<&FlyOptions::ignore_missing_motor>,
     "load CONFIG.tvr even when it names a motor the catalogue lacks"},
    {FlyOption::output, "--output", "FILE", ValueKind::text, Use::single_flight,
     set_text<&FlyOptions::output_file>,
     "flight output text file (default: altiq.out in $ALTIQ_PATH or .)"},
    {FlyOption::plot, "--plot", "FILE", ValueKind::text, Use::single_flight,
     set_text<&FlyOptions::plot_file>,
     "plot-command file (default: altiq.plt in $ALTIQ_PATH or .)"},
    {FlyOption::no_files, "--no-files", "", ValueKind::none, Use::any,
     set_flag<&FlyOptions::no_files>, "write neither file, nor the message log and airstart files"},
    {FlyOption::save_config,
     "--save-config",
     "FILE",
     ValueKind::text,
     Use::single_flight,
     set_text<&FlyOptions::save_config>,
     "save the rocket that was flown (after {} or back-tracking: the tuned rocket)",
     {FlyOption::apply}},
    {FlyOption::motors, "--motors", "FILE", ValueKind::text, Use::any,
     set_text<&FlyOptions::motor_file>,
     "motor data file (default: from the settings, else tova.eng beside the program)"},
    {FlyOption::builtin_motor, "--builtin-motor", "", ValueKind::none, Use::any,
     set_flag<&FlyOptions::builtin_motor>, "use the built-in motor and read no motor file"},
    {FlyOption::import_motors, "--import-motors", "FILE...", ValueKind::text, Use::any,
     [](FlyOptions& o, std::string_view, OptionValues v) {
         // Stores only the first file. The value text "FILE..." is one word, so take_option hands
         // over one value; in "--import-motors a.eng b.eng" the second name reaches
         // parse_fly_options as a plain argument and is appended there.
         o.import_files.push_back(v[0]);
         return std::string();
     },
     "add the motors of these motor files (.eng or .rse) to your own motors, motors.eng in the "
     "workspace, which follow the catalogue everywhere; prints one line per motor and flies "
     "nothing. Exit status 0 when at least one motor was imported, 1 when none"},
};

// These rows fill optionals, so an option that was not given can be told from one given with a
// value equal to the default. They are flight rows, which the motor guide accepts as well.
const OptionEntry kLaunchOptions[] = {
    {FlyOption::integration, "--integration", "RULE", ValueKind::text, Use::flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_choice(name, v[0], kIntegrationNames, o.integration);
     },
     "rectangular, trapezoid or adams (default from the settings, else rectangular)"},
    {FlyOption::atmosphere, "--atmosphere", "MODEL", ValueKind::text, Use::flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         // The index in the name list is the stored model code: "tova" in any case stores 3, the
         // position that the check above ties to kConstantAirModel.
         return store_choice(name, v[0], kAtmosphereNames, o.atmosphere);
     },
     "ICAO, hot, cold or TOVA (default from the settings, else TOVA); ICAO, hot and cold set "
     "the sea-level temperature to 15, 25 and 5 C; TOVA is constant air"},
    {FlyOption::base_alt, "--base-alt", "M", ValueKind::number, Use::flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_number(name, v[0], kBaseAltitudeOption, o.base_altitude);
     },
     "launch site altitude above sea level, metres, -500 to 10000"},
    {FlyOption::rod, "--rod", "M", ValueKind::number, Use::flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_number(name, v[0], kRodOption, o.rod_length);
     },
     "launch rod length, metres, 0 to 50 (default 0.9144)"},
    {FlyOption::temp, "--temp", "C", ValueKind::number, Use::flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_number(name, v[0], kTemperatureOption, o.temperature);
     },
     "sea-level temperature, degrees Celsius, -50 to 50"},
    {FlyOption::press, "--press", "MBAR", ValueKind::number, Use::flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_number(name, v[0], kPressureOption, o.pressure);
     },
     "sea-level pressure, millibars, 800 to 1100"},
};

// Some of these options make sense only beside another, such as --apply with --optimal-mass or
// --stage with a back-tracking target. That is not tested in the rows, because the partner may
// come later on the command line; kExclusions does it at the end.
const OptionEntry kCalculationOptions[] = {
    {FlyOption::method, "--method", "NAME", ValueKind::text, Use::flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_choice(name, v[0], kMethodNames, o.method);
     },
     "altiq, korvalin or rsim (default from the settings, else altiq)"},
    {FlyOption::korvalin_report, "--korvalin-report", "", ValueKind::none, Use::single_flight,
     set_flag<&FlyOptions::korvalin_report>,
     "with korvalin: the stage report replaces the flight summary in the output file"},
    {FlyOption::mach_transition, "--mach-transition", "N", ValueKind::text, Use::flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         // The value is compared as a word and not read as a number, so "8.0" is refused. The
         // first_value of 8 turns index 0 into 8 and index 1 into 9.
         return store_choice(name, v[0], std::array<const char*, 2>{"8", "9"}, o.mach_transition,
                             8);
     },
     "second method's Mach transition in tenths: 8 or 9"},
    {FlyOption::constant_density, "--constant-density", "", ValueKind::none, Use::flight,
     set_flag<&FlyOptions::constant_density>, "second method: constant air density"},
    {FlyOption::optimal_mass, "--optimal-mass", "", ValueKind::none, Use::single_flight,
     set_flag<&FlyOptions::optimal_mass>,
     "after a second-method flight, print the optimal lift-off mass"},
    {FlyOption::apply,
     "--apply",
     "",
     ValueKind::none,
     Use::single_flight,
     set_flag<&FlyOptions::apply>,
     "with {}: apply it to the rocket and fly again",
     {FlyOption::optimal_mass}},
    {FlyOption::backtrack_time, "--backtrack-time", "SEC", ValueKind::number, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_number(name, v[0], kBacktrackTimeRange, o.backtrack_time);
     },
     "find the drag trim that gives this time to apogee, above 0 up to 600 seconds"},
    {FlyOption::backtrack_alt, "--backtrack-alt", "M", ValueKind::number, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_number(name, v[0], kBacktrackAltitudeRange, o.backtrack_altitude);
     },
     "find the drag trim that gives this apogee altitude, above 0 up to 100000 metres"},
    {FlyOption::stage, "--stage", "N", ValueKind::text, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         // The first_value of 1 makes the stored stage count from one: "2" is at index 1 and
         // stores 2. When the option is absent the optional stays empty, which kExclusions relies
         // on to tell whether a stage was asked for.
         return store_choice(name, v[0], std::array<const char*, 3>{"1", "2", "3"},
                             o.backtrack_stage, 1);
     },
     "stage whose drag is back-tracked: 1, 2 or 3 (default 1)"},
};

// --log-units and --fit-cd need a log to work on; kExclusions refuses either of them without
// --altimeter-log, in whatever order they were typed.
const OptionEntry kAltimeterOptions[] = {
    {FlyOption::altimeter_log, "--altimeter-log", "FILE", ValueKind::text, Use::single_flight,
     set_text<&FlyOptions::altimeter_log>,
     "compare the flight with an altimeter's log (CSV or blank-separated columns named time and "
     "altitude): apogee, time to apogee and the altitude error at 25, 50 and 75 % of the climb"},
    {FlyOption::log_units, "--log-units", "UNIT", ValueKind::text, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         // Stores 0 for ft and 1 for m. No unit is filled in when the option is missing, so the
         // empty optional stands for the unit named in the log's header.
         return store_choice(name, v[0], std::array<const char*, 2>{"ft", "m"}, o.log_units);
     },
     "the log's altitudes in ft or m (default: the unit its header names)"},
    {FlyOption::fit_cd,
     "--fit-cd",
     "",
     ValueKind::none,
     Use::single_flight,
     set_flag<&FlyOptions::fit_cd>,
     "with {}: also the drag coefficient whose flight reaches the log's apogee",
     {FlyOption::altimeter_log}},
};

// The position of a name is what ends up in guide_sort, so reordering this list changes the
// meaning of the stored number and not just the wording of the error message.
constexpr std::array<const char*, 3> kGuideSortNames = {"impulse", "apogee", "name"};
constexpr NumberRange kGuideDiameterRange{0, 1000, true};  // mm
constexpr NumberRange kMinRodSpeedRange{0, 1000};          // ft/s

// The --motor-guide row itself is a flight row; those that tune it are guide rows, which check_use
// refuses when --motor-guide is absent. The guide takes other flight options too, such as the
// launch site and component ones.
const OptionEntry kGuideOptions[] = {
    {FlyOption::motor_guide, "--motor-guide", "", ValueKind::none, Use::flight,
     set_flag<&FlyOptions::motor_guide>,
     "fly the rocket once on every motor of the catalogue that fits stage 1's mount (the "
     "diameter of its motor) and print one row per motor; writes no files"},
    {FlyOption::diameter, "--diameter", "MM", ValueKind::number, Use::guide,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         // Read as a double so that the usual range check and messages apply, and converted to int
         // only when it has passed every test.
         double mm = 0;
         std::string error = read_number(name, v[0], kGuideDiameterRange, mm);
         // The range alone would let 29.5 through, so fractions are refused separately. Testing
         // error first keeps the earlier message when the text was no number or out of range;
         // "29.0" and "2.9e1" are both whole and pass.
         if (error.empty() && mm != std::floor(mm)) {
             error = format("%.*s takes a whole number of millimetres, not %s",
                            static_cast<int>(name.size()), name.data(), v[0].c_str());
         }
         if (error.empty()) o.guide_diameter = static_cast<int>(mm);
         return error;
     },
     "the motors of this diameter instead, whole millimetres above 0 up to 1000"},
    {FlyOption::all, "--all", "", ValueKind::none, Use::guide, set_flag<&FlyOptions::guide_all>,
     "every motor of the catalogue, whatever its diameter"},
    {FlyOption::impulse_class, "--class", "LETTER", ValueKind::text, Use::guide,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         // Works on an upper-case copy, so "c" and "1/4a" are accepted and guide_class holds "C"
         // and "1/4A". The error message quotes v[0] instead, to show what was typed.
         std::string wanted = v[0];
         for (char& c : wanted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         if (!is_impulse_class_name(wanted)) {
             return format("%.*s takes 1/4A, 1/2A or a letter from A to P, not %s",
                           static_cast<int>(name.size()), name.data(), v[0].c_str());
         }
         o.guide_class = wanted;
         return std::string();
     },
     "only the motors of this impulse class (of the motor's own total impulse)"},
    {FlyOption::maker, "--maker", "CODE", ValueKind::text, Use::guide,
     set_text<&FlyOptions::guide_maker>,
     "only the motors of this manufacturer code (an alias of the vendor list counts too)"},
    {FlyOption::min_rod_speed, "--min-rod-speed", "FT_S", ValueKind::number, Use::guide,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_number(name, v[0], kMinRodSpeedRange, o.guide_min_rod_speed);
     },
     "flag rod exits slower than this, ft/s, 0 to 1000 (default 45)"},
    {FlyOption::sort, "--sort", "KEY", ValueKind::text, Use::guide,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         // Stores 0, 1 or 2 for impulse, apogee and name. A missing option leaves guide_sort empty
         // instead of storing the 0 of the default.
         return store_choice(name, v[0], kGuideSortNames, o.guide_sort);
     },
     "impulse (smallest first, the default), apogee (highest first) or name"},
};

// A component field of the command line, checked against the range the dialog and the
// configuration file use: "--fins: fin count must be 3 to 8, not 100".
std::string read_component(std::string_view name, const std::string& text, const FieldRange& range,
                           double& out) {
    // Differs from read_number in naming the field within the option, since one --fins argument
    // holds six numbers and the option's name alone would not tell which of them was refused. As
    // there, out changes only on success.
    const std::optional<double> value = strict_number(text);
    if (!value) {
        return format("%.*s: not a number: %s", static_cast<int>(name.size()), name.data(),
                      text.c_str());
    }
    if (!in_range(range, *value)) {
        return format("%.*s: %s must be %s, not %s", static_cast<int>(name.size()), name.data(),
                      range.field, describe_range(range).c_str(), text.c_str());
    }
    out = *value;
    return {};
}

// "a,b,c" as its comma-separated parts, exactly `count` of them.
std::string split_values(std::string_view name, const char* values, const std::string& text,
                         std::size_t count, std::vector<std::string>& parts) {
    // The parts are rebuilt from scratch, so whatever the caller's vector held before is dropped.
    parts.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // With "conical,0.3" the first comma is at 7 and the first part is "conical"; the search
        // goes on from 8, finds no comma, and the rest, "0.3", becomes the last part. Passing npos
        // as the length takes everything up to the end.
        parts.push_back(text.substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Empty parts count: "0.05,0.03," has three parts, the last one empty. Such a text passes the
    // count for --transition and is refused when the empty part is read as a number.
    if (parts.size() != count) {
        return format("%.*s takes %s, not %s", static_cast<int>(name.size()), name.data(), values,
                      text.c_str());
    }
    return {};
}

// Reads each part into its field, stopping at the first refusal.
std::string read_components(std::string_view name, const std::vector<std::string>& parts,
                            std::initializer_list<std::pair<const FieldRange*, double*>> fields) {
    // Parts and fields are walked in step, so there must be at least as many parts as fields; the
    // callers make sure of it by calling split_values first. Fields before a refused one have
    // already been written, which is why callers read into a local object and copy it to the
    // options only on success.
    std::size_t i = 0;
    for (const auto& [range, target] : fields) {
        std::string error = read_component(name, parts[i++], *range, *target);
        if (!error.empty()) return error;
    }
    return {};
}

// The position found in this list is cast straight to NoseShape, so the names have to stand in the
// order of that enum. Unlike the method and atmosphere lists, no static_assert guards it.
constexpr std::array<const char*, 4> kNoseShapeNames = {"conical", "ogive", "parabolic",
                                                        "elliptical"};

// Each store here reads into locals and assigns to the options as its last step, so a refused
// value leaves no half-filled component behind. All rows are flight rows, so a described component
// also applies to the motor guide's flights.
const OptionEntry kComponentOptions[] = {
    {FlyOption::nose, "--nose", "SHAPE,LENGTH_M", ValueKind::text, Use::flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         std::vector<std::string> parts;
         std::string error = split_values(name, "SHAPE,LENGTH_M", v[0], 2, parts);
         // Receives the index from store_choice; it is still empty if an earlier step failed, so
         // it may be read only after the error has been tested.
         std::optional<int> shape;
         if (error.empty()) error = store_choice(name, parts[0], kNoseShapeNames, shape);
         // The first member marks the nose as present. The ogive is only a starting value,
         // replaced by the chosen shape below once both parts are accepted.
         NoseCone nose{true, NoseShape::ogive, 0};
         if (error.empty()) error = read_component(name, parts[1], kNoseLengthRange, nose.length);
         if (!error.empty()) return error;
         // Reached only when store_choice succeeded, so the optional holds a value and the index
         // is within the names.
         nose.shape = static_cast<NoseShape>(*shape);
         o.nose = nose;
         return error;
     },
     "nose cone: conical, ogive, parabolic or elliptical, and its length, above 0 up to 10 m "
     "(the nose is the top stage's; here for a one-stage rocket)"},
    {FlyOption::body, "--body", "LENGTH_M", ValueKind::number, Use::flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         double length = 0;
         std::string error = read_component(name, v[0], kBodyLengthRange, length);
         if (error.empty()) o.body_length = length;
         return error;
     },
     "body tube length, above 0 up to 20 m"},
    {FlyOption::fins, "--fins", "COUNT,ROOT_M,TIP_M,SPAN_M,SWEEP_M,POSITION_M", ValueKind::text,
     Use::flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         const char* values = "COUNT,ROOT_M,TIP_M,SPAN_M,SWEEP_M,POSITION_M";
         std::vector<std::string> parts;
         std::string error = split_values(name, values, v[0], 6, parts);
         if (!error.empty()) return error;
         // The count is read as a double because read_components writes to doubles; it becomes the
         // int of the fin set after the check for a whole number.
         double count = 0;
         FinSet fins;
         fins.present = true;
         // The pairs must follow the order of the names in the value text, because the part at
         // index 0 goes to the first pair, index 1 to the second and so on. Swapping two of them
         // would read, say, a span as a sweep without any message unless the ranges differ.
         error = read_components(name, parts,
                                 {{&kFinCountRange, &count},
                                  {&kRootChordRange, &fins.root_chord},
                                  {&kTipChordRange, &fins.tip_chord},
                                  {&kSpanRange, &fins.span},
                                  {&kSweepRange, &fins.sweep},
                                  {&kFinPositionRange, &fins.position}});
         // A count such as 3.5 lies between 3 and 8 and passes the range, so it needs this test of
         // its own. Without it the cast below would quietly drop the fraction.
         if (error.empty() && count != std::floor(count)) {
             error = format("%.*s: the fin count is a whole number, not %s",
                            static_cast<int>(name.size()), name.data(), parts[0].c_str());
         }
         if (!error.empty()) return error;
         fins.count = static_cast<int>(count);
         o.fins = fins;
         return error;
     },
     "fin set: 3 to 8 trapezoidal fins; root and tip chord, span, sweep (root leading edge back "
     "to the tip's) and the root leading edge's distance forward of the stage's aft end, metres"},
    {FlyOption::transition, "--transition", "FORE_D_M,AFT_D_M,LENGTH_M", ValueKind::text,
     Use::flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         std::vector<std::string> parts;
         std::string error = split_values(name, "FORE_D_M,AFT_D_M,LENGTH_M", v[0], 3, parts);
         // Marked as present before anything is read, which has no effect on a refused text
         // because t is copied to the options only when the error is empty.
         Transition t;
         t.present = true;
         if (error.empty()) {
             error = read_components(name, parts,
                                     {{&kTransitionDiameterRange, &t.fore_diameter},
                                      {&kTransitionDiameterRange, &t.aft_diameter},
                                      {&kTransitionLengthRange, &t.length}});
         }
         if (error.empty()) o.transition = t;
         return error;
     },
     "transition: fore and aft diameter above 0 up to 2 m and length above 0 up to 10 m; a boat "
     "tail on a one-stage rocket, else the shoulder at the top of stage 1"},
    {FlyOption::cg, "--cg", "M", ValueKind::number, Use::flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         // The rocket's length is not known while the options are read, so only the fixed limits
         // of kCgRange apply here and not the length the help speaks of.
         double cg = 0;
         std::string error = read_component(name, v[0], kCgRange, cg);
         if (error.empty()) o.cg = cg;
         return error;
     },
     "the empty rocket's measured CG from the nose tip, 0 to the rocket's length (default: "
     "estimated from the components)"},
    {FlyOption::inertia, "--inertia", "KG_M2", ValueKind::number, Use::flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         double inertia = 0;
         std::string error = read_component(name, v[0], kInertiaRange, inertia);
         if (error.empty()) o.inertia = inertia;
         return error;
     },
     "the empty rocket's pitch moment of inertia about that CG, above 0 up to 1000 kg m2"},
    {FlyOption::motor_overhang, "--motor-overhang", "M", ValueKind::number, Use::flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         double overhang = 0;
         std::string error = read_component(name, v[0], kOverhangRange, overhang);
         if (error.empty()) o.motor_overhang = overhang;
         return error;
     },
     "how far the motor sticks out behind the aft end, 0 to 1 m"},
};

// The only row that takes more than one value. It is marked as number so that negative angles can
// follow as separate arguments without being taken for options.
const OptionEntry kTrackingOptions[] = {
    {FlyOption::track, "--track", "BASELINE_FT AZ1 EL1 AZ2 EL2", ValueKind::number, Use::any,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         o.track = true;
         // The value names of this row are five words, so take_option delivers five values and the
         // index runs from 0 to 4, in the order baseline, first azimuth and elevation, second
         // azimuth and elevation. Each is written straight into the options; after a refusal some
         // may be set, but the parse ends there.
         for (std::size_t i = 0; i < v.size(); ++i) {
             std::string error = read_number(name, v[i], kAnyNumber, o.track_values[i]);
             if (!error.empty()) return error;
         }
         return std::string();
     },
     "reduce two theodolite readings (degrees) to an altitude; elevations above 0 and below "
     "90"},
    {FlyOption::track_log, "--track-log", "FILE", ValueKind::text, Use::any,
     set_text<&FlyOptions::track_log>, "append the reduction to this tracking log"},
};

// The last row doubles as the fallback of entry_of, so a row added after --version takes over that
// part. --help and --version only set flags here; an error elsewhere on the command line is still
// reported, since the parser does not stop early for them.
const OptionEntry kOutputOptions[] = {
    {FlyOption::json,
     "--json",
     "",
     ValueKind::none,
     Use::any,
     set_flag<&FlyOptions::json>,
     "print JSON instead of the text: one object, or with {} an array of rows",
     {FlyOption::motor_guide}},
    {FlyOption::csv,
     "--csv",
     "FILE",
     ValueKind::text,
     Use::single_flight,
     set_text<&FlyOptions::csv_file>,
     "also write the flight's recorded samples to FILE as CSV (SI units); with {}, {} takes no "
     "FILE and prints the rows as CSV instead of the table",
     {FlyOption::motor_guide, FlyOption::csv}},
    {FlyOption::list_motors, "--list-motors", "", ValueKind::none, Use::any,
     set_flag<&FlyOptions::list_motors>, "list the loaded motor catalogue instead of flying"},
    {FlyOption::help,
     "--help",
     "",
     ValueKind::none,
     Use::any,
     set_flag<&FlyOptions::help>,
     "show this text",
     {},
     "-h"},
    {FlyOption::version, "--version", "", ValueKind::none, Use::any, set_flag<&FlyOptions::version>,
     "show the program's version"},
};

// A number of the recovery options, checked against the range the dialog and the reader use.
std::string read_recovery_number(std::string_view name, const std::string& text,
                                 const RecoveryRange& range, double& out) {
    // The counterpart of read_component for the recovery ranges, with the same promise that out is
    // written only on success. The wording differs to suit these ranges, whose field name is the
    // subject of the message: "the ... takes ..., not ...".
    const std::optional<double> value = strict_number(text);
    if (!value) {
        return format("%.*s: not a number: %s", static_cast<int>(name.size()), name.data(),
                      text.c_str());
    }
    if (!in_range(range, *value)) {
        return format("%.*s: the %s takes %s, not %s", static_cast<int>(name.size()), name.data(),
                      range.field, describe_range(range).c_str(), text.c_str());
    }
    out = *value;
    return {};
}

// Goes through a local so that the optional is filled only by an accepted number; kExclusions
// later asks whether these optionals are filled, not what they hold.
std::string store_recovery_value(std::string_view name, const std::string& text,
                                 const RecoveryRange& range, std::optional<double>& target) {
    double value = 0;
    std::string error = read_recovery_number(name, text, range, value);
    if (error.empty()) target = value;
    return error;
}

// "D[,CD]" or "L,W[,CD]": the sizes, then an optional drag coefficient.
std::string read_device(std::string_view name, const std::string& text, RecoveryKind kind,
                        RecoveryDevice& device) {
    // The text is split by hand and not with split_values, because that function demands an exact
    // number of parts and the drag coefficient here may be left out.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // A parachute has one size, its diameter, and a streamer two, length and width. So a parachute
    // takes 1 or 2 parts and a streamer 2 or 3, the extra one being the Cd.
    const std::size_t sizes = kind == RecoveryKind::parachute ? 1 : 2;
    if (parts.size() != sizes && parts.size() != sizes + 1) {
        return format("%.*s takes %s, not %s", static_cast<int>(name.size()), name.data(),
                      sizes == 1 ? "DIAMETER_M[,CD]" : "LENGTH_M,WIDTH_M[,CD]", text.c_str());
    }
    // Clears whatever the caller passed in, then sets the kind and its default Cd. The default has
    // to be in place before the optional part is read, since read_recovery_number changes it only
    // when a valid Cd was given.
    device = {};
    device.kind = kind;
    device.cd = kind == RecoveryKind::parachute ? kDefaultParachuteCd : kDefaultStreamerCd;
    std::string error;
    if (kind == RecoveryKind::parachute) {
        error = read_recovery_number(name, parts[0], kParachuteDiameterRange, device.diameter);
    } else {
        error = read_recovery_number(name, parts[0], kStreamerSizeRange, device.length);
        // The width is read only after the length was accepted, so the first wrong part is the one
        // reported.
        if (error.empty()) {
            error = read_recovery_number(name, parts[1], kStreamerSizeRange, device.width);
        }
    }
    // The index sizes is the first part after the sizes. "0.6,0.8" for a parachute has parts[1] =
    // 0.8 as its Cd; "1.2,0.1,0.4" for a streamer has parts[2] = 0.4. "0.6" alone skips this step
    // and keeps the default.
    if (error.empty() && parts.size() == sizes + 1) {
        error = read_recovery_number(name, parts[sizes], kDeviceCdRange, device.cd);
    }
    return error;
}

// The index is cast to DeployAt by the --deploy row, so this order must be that of the enum;
// kExclusions compares the result with DeployAt::apogee.
constexpr std::array<const char*, 2> kDeployNames = {"delay", "apogee"};
// The index goes into mass_model as a plain number, 0 for constant, 1 for impulse and 2 for curve,
// so a new model has to be added at the end to leave the existing codes alone.
constexpr std::array<const char*, 3> kMassModelNames = {"constant", "impulse", "curve"};

// These are single_flight rows and so refused with the motor guide, except --mass-model: it is a
// flight row, as it concerns the burn of each flight and not where one rocket lands.
const OptionEntry kRecoveryOptions[] = {
    {FlyOption::launch_angle, "--launch-angle", "DEG", ValueKind::number, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_recovery_value(name, v[0], kRodAngleRange, o.recovery.launch_angle);
     },
     "tilt the rod this far from vertical, 0 to 30 degrees (default 0)"},
    {FlyOption::launch_azimuth, "--launch-azimuth", "DEG", ValueKind::number, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_recovery_value(name, v[0], kAzimuthRange, o.recovery.launch_azimuth);
     },
     "toward this bearing, clockwise from north, 0 to 360 degrees (default 0)"},
    {FlyOption::wind, "--wind", "M_S", ValueKind::number, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_recovery_value(name, v[0], kWindSpeedRange, o.recovery.wind);
     },
     "wind speed at 10 m, 0 to 50 m/s (default 0)"},
    {FlyOption::wind_from, "--wind-from", "DEG", ValueKind::number, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_recovery_value(name, v[0], kAzimuthRange, o.recovery.wind_from);
     },
     "the bearing the wind blows from, clockwise from north, 0 to 360 degrees"},
    {FlyOption::wind_exponent, "--wind-exponent", "X", ValueKind::number, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_recovery_value(name, v[0], kWindExponentRange, o.recovery.wind_exponent);
     },
     "power law of the wind over height, 0 to 1: 0 the same at every height (default), 0.143 "
     "open ground"},
    {FlyOption::chute, "--chute", "DIAMETER_M[,CD]", ValueKind::text, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         // read_device may leave the device partly filled when it refuses a later part, so it
         // works on a local that reaches the options only when the whole text was good.
         RecoveryDevice d;
         std::string error = read_device(name, v[0], RecoveryKind::parachute, d);
         if (error.empty()) o.recovery.chute = d;
         return error;
     },
     "a parachute opening at ejection: diameter above 0 up to 20 m, Cd above 0 up to 3 (default "
     "0.75)"},
    {FlyOption::streamer, "--streamer", "LENGTH_M,WIDTH_M[,CD]", ValueKind::text,
     Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         RecoveryDevice d;
         std::string error = read_device(name, v[0], RecoveryKind::streamer, d);
         if (error.empty()) o.recovery.streamer = d;
         return error;
     },
     "a streamer opening at ejection instead: length and width above 0 up to 20 m, Cd (default "
     "0.3)"},
    {FlyOption::main, "--main", "DIAMETER_M[,CD]", ValueKind::text, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         // The main is read as a parachute, so it takes one diameter and gets the parachute's
         // default Cd when none is given. That its opening height is given as well is checked by
         // kExclusions.
         RecoveryDevice d;
         std::string error = read_device(name, v[0], RecoveryKind::parachute, d);
         if (error.empty()) o.recovery.main = d;
         return error;
     },
     "dual deployment: a main parachute opening at --main-alt on the way down"},
    {FlyOption::main_alt, "--main-alt", "M", ValueKind::number, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_recovery_value(name, v[0], kMainAltitudeRange, o.recovery.main_altitude);
     },
     "the main's opening height above the site, above 0 up to 10000 m"},
    {FlyOption::deploy, "--deploy", "WHEN", ValueKind::text, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         // store_choice writes to an optional int, while the option keeps a DeployAt, so the code
         // passes through this local and is cast once it is known to be valid.
         std::optional<int> when;
         std::string error = store_choice(name, v[0], kDeployNames, when);
         if (error.empty()) o.recovery.deploy = static_cast<DeployAt>(*when);
         return error;
     },
     "delay (the motor's ejection, the default) or apogee (an altimeter)"},
    {FlyOption::delay, "--delay", "SEC", ValueKind::number, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_recovery_value(name, v[0], kDelayRange, o.recovery.delay);
     },
     "ejection this long after the top stage's burnout, 0 to 60 s (default: the motor's delay "
     "nearest apogee)"},
    {FlyOption::field_radius, "--field-radius", "M", ValueKind::number, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_recovery_value(name, v[0], kFieldRadiusRange, o.recovery.field_radius);
     },
     "warn of a landing farther from the rod, above 0 up to 100000 m"},
    {FlyOption::mass_model, "--mass-model", "MODEL", ValueKind::text, Use::flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_choice(name, v[0], kMassModelNames, o.recovery.mass_model);
     },
     "own method's propellant burn: constant (rate, the default), impulse (in proportion to the "
     "impulse delivered) or curve (the .rse file's mass curve, else impulse)"},
};

// One function for all the spreads, with the member to fill chosen at compile time. The rows wrap
// it in a lambda because it also needs a range, which the StoreOption signature has no place for.
template <double DispersionSigmas::*Sigma>
std::string store_sigma(FlyOptions& o, std::string_view name, OptionValues v,
                        const RecoveryRange& range) {
    double value = 0;
    std::string error = read_recovery_number(name, v[0], range, value);
    if (error.empty()) {
        o.recovery.sigmas.*Sigma = value;
        // The sigmas are plain doubles, so their values cannot show whether one was typed. This
        // flag records it, and kExclusions uses it to refuse a sigma option without --dispersion.
        o.recovery.sigma_given = true;
    }
    return error;
}

// The rows in percent use kSigmaPercentRange and the two angles, the wind's direction and the
// rod's, use kSigmaDegreesRange. All but --dispersion itself depend on it, which is checked at the
// end of the parse.
const OptionEntry kDispersionOptions[] = {
    {FlyOption::dispersion, "--dispersion", "N", ValueKind::number, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         double n = 0;
         // The braces build a NumberRange with above_low left false, so 1 and the maximum are both
         // accepted and 0 is refused.
         std::string error = read_number(name, v[0], {1, kMaxDispersionFlights}, n);
         // A number of flights such as 2.5 is inside the range and would lose its fraction in the
         // cast below, so it is refused here, unless there already is an error to report.
         if (error.empty() && n != std::floor(n)) {
             error = format("%.*s takes a whole number of flights, not %s",
                            static_cast<int>(name.size()), name.data(), v[0].c_str());
         }
         if (error.empty()) o.recovery.dispersion = static_cast<int>(n);
         return error;
     },
     "after the flight, fly N varied flights (1 to 1000000, 1000 a good choice) and report "
     "the landing points' spread"},
    {FlyOption::seed, "--seed", "S", ValueKind::number, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         // The seed passes through a double, which represents every whole number up to 2^53
         // exactly. kMaxDispersionSeed must not exceed that, or two different seeds could be
         // stored as the same one.
         double seed = 0;
         std::string error = read_number(name, v[0], {0, kMaxDispersionSeed}, seed);
         if (error.empty() && seed != std::floor(seed)) {
             error = format("%.*s takes a whole number, not %s", static_cast<int>(name.size()),
                            name.data(), v[0].c_str());
         }
         if (error.empty()) o.recovery.seed = static_cast<std::uint64_t>(seed);
         return error;
     },
     "the dispersion's seed (default 1): the same seed, the same flights"},
    {FlyOption::sigma_wind, "--sigma-wind", "PCT", ValueKind::number, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_sigma<&DispersionSigmas::wind_speed_pct>(o, name, v, kSigmaPercentRange);
     },
     "standard deviation of the wind speed, percent (default 20)"},
    {FlyOption::sigma_wind_from, "--sigma-wind-from", "DEG", ValueKind::number, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_sigma<&DispersionSigmas::wind_direction_deg>(o, name, v, kSigmaDegreesRange);
     },
     "of the wind's direction, degrees (default 15)"},
    {FlyOption::sigma_cd, "--sigma-cd", "PCT", ValueKind::number, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_sigma<&DispersionSigmas::cd_pct>(o, name, v, kSigmaPercentRange);
     },
     "of the stages' Cd, percent (default 5)"},
    {FlyOption::sigma_mass, "--sigma-mass", "PCT", ValueKind::number, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_sigma<&DispersionSigmas::liftoff_mass_pct>(o, name, v, kSigmaPercentRange);
     },
     "of the lift-off mass, percent (default 2)"},
    {FlyOption::sigma_impulse, "--sigma-impulse", "PCT", ValueKind::number, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_sigma<&DispersionSigmas::impulse_pct>(o, name, v, kSigmaPercentRange);
     },
     "of the motors' total impulse (the thrust curve scaled), percent (default 3)"},
    {FlyOption::sigma_rod, "--sigma-rod", "DEG", ValueKind::number, Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_sigma<&DispersionSigmas::rod_angle_deg>(o, name, v, kSigmaDegreesRange);
     },
     "of the rod's angle, degrees (default 1)"},
    {FlyOption::sigma_recovery_cd, "--sigma-recovery-cd", "PCT", ValueKind::number,
     Use::single_flight,
     [](FlyOptions& o, std::string_view name, OptionValues v) {
         return store_sigma<&DispersionSigmas::recovery_cd_pct>(o, name, v, kSigmaPercentRange);
     },
     "of the recovery devices' Cd, percent (default 5)"},
};

// The order here is the order of the help's sections and of the searches below. Searching stops at
// the first match, so a name or id used in two rows would leave the later one unreachable.
const OptionSection kSections[] = {
    {"Files", kFileOptions},
    {"Launch site and integration", kLaunchOptions},
    {"Calculation", kCalculationOptions},
    {"Rocket components of stage 1 (over the configuration's)", kComponentOptions},
    {"Altimeter log", kAltimeterOptions},
    {"Rod tilt, wind and recovery (own method)", kRecoveryOptions},
    {"Dispersion (own method)", kDispersionOptions},
    {"Motor guide", kGuideOptions},
    {"Tracking calculator (flies nothing)", kTrackingOptions},
    {"Output", kOutputOptions},
};

// Matches a whole name or alias, with regard to case and without accepting abbreviations: "--ROD"
// and "--ro" are unknown, while "-h" finds the --help row through its alias. Returns null when
// nothing matches, which take_option turns into an error.
const OptionEntry* find_option(std::string_view name) {
    for (const OptionSection& section : kSections) {
        for (const OptionEntry& entry : section.options) {
            if (name == entry.name || (entry.alias != nullptr && name == entry.alias)) {
                return &entry;
            }
        }
    }
    return nullptr;
}

// The way back from an id to its row, by a search over the tables. It is used for building
// messages and help, where the time for the search does not matter.
const OptionEntry& entry_of(FlyOption option) {
    for (const OptionSection& section : kSections) {
        for (const OptionEntry& entry : section.options) {
            if (entry.id == option) return entry;
        }
    }
    // A reference has to be returned in any case; this is the last row of the output table. An id
    // that was added to the enum but not to a table would show up under that row's name.
    return kOutputOptions[std::size(kOutputOptions) - 1];  // every option has an entry
}

// A value given as its own argument that looks like an option is most likely a forgotten value.
bool looks_like_option(const std::string& text, ValueKind kind) {
    // A lone "-" is too short to be an option and passes as a value. For a number option "-20"
    // passes as well, because strict_number reads it. For a text option anything else that starts
    // with a minus sign is refused as a separate argument, but can still be given after "=", as in
    // "--output=-x.txt".
    if (text.size() < 2 || text[0] != '-') return false;
    return !(kind == ValueKind::number && strict_number(text));
}

// Combinations that cannot be carried out, checked once the whole command line is read.
struct Exclusion {
    // Returns true when the combination is present and the command line must be refused. The
    // lambdas in the table capture nothing, so they convert to this plain function pointer.
    bool (*holds)(const FlyOptions& options);
    const char* error;  // each "{}" names the next of `options`
    // Sized for the longest message, which names seven options. Shorter rows leave the rest at the
    // enum's zero value, which is not printed because with_option_names takes one entry for each
    // "{}".
    std::array<FlyOption, 7> options;
};

// The rows are tested from top to bottom and the first that holds supplies the message, so when
// several combinations are wrong the order decides which is reported. Each message needs as many
// options as it has "{}", in the order they are to be read.
const Exclusion kExclusions[] = {
    {[](const FlyOptions& o) { return o.settings_file && o.no_settings; },
     "{} and {} exclude each other",
     {FlyOption::settings, FlyOption::no_settings}},
    {[](const FlyOptions& o) { return o.apply && !o.optimal_mass; },
     "{} goes with {}",
     {FlyOption::apply, FlyOption::optimal_mass}},
    {[](const FlyOptions& o) { return o.backtrack_time && o.backtrack_altitude; },
     "{} and {} exclude each other",
     {FlyOption::backtrack_time, FlyOption::backtrack_alt}},
    {[](const FlyOptions& o) {
         // Either target is enough for --stage to make sense; both together have already been
         // refused by the row above.
         return o.backtrack_stage && !o.backtrack_time && !o.backtrack_altitude;
     },
     "{} goes with {} or {}",
     {FlyOption::stage, FlyOption::backtrack_time, FlyOption::backtrack_alt}},
    {[](const FlyOptions& o) { return o.track_log && !o.track; },
     "{} goes with {}",
     {FlyOption::track_log, FlyOption::track}},
    {[](const FlyOptions& o) { return o.no_files && (o.output_file || o.plot_file); },
     "{} excludes {} and {}",
     {FlyOption::no_files, FlyOption::output, FlyOption::plot}},
    {[](const FlyOptions& o) { return o.builtin_motor && o.motor_file.has_value(); },
     "{} and {} exclude each other",
     {FlyOption::motors, FlyOption::builtin_motor}},
    {[](const FlyOptions& o) {
         // Importing does nothing else, so options that choose a catalogue or ask for another kind
         // of run or output are refused. The list of files is used as the sign that
         // --import-motors was given, since it has no flag of its own.
         return !o.import_files.empty() &&
                (o.motors_named() || o.list_motors || o.track || o.motor_guide || o.json);
     },
     "{} excludes {}, {}, {}, {}, {} and {}",
     {FlyOption::import_motors, FlyOption::motors, FlyOption::builtin_motor, FlyOption::list_motors,
      FlyOption::track, FlyOption::motor_guide, FlyOption::json}},
    {[](const FlyOptions& o) { return o.list_motors && o.track; },
     "{} and {} exclude each other",
     {FlyOption::list_motors, FlyOption::track}},
    {[](const FlyOptions& o) { return o.motor_guide && (o.list_motors || o.track); },
     "{} excludes {} and {}",
     {FlyOption::motor_guide, FlyOption::list_motors, FlyOption::track}},
    {[](const FlyOptions& o) { return o.guide_all && o.guide_diameter; },
     "{} and {} exclude each other",
     {FlyOption::diameter, FlyOption::all}},
    {[](const FlyOptions& o) { return o.csv && o.json; },
     "{} and {} exclude each other",
     {FlyOption::csv, FlyOption::json}},
    {[](const FlyOptions& o) { return (o.fit_cd || o.log_units) && !o.altimeter_log; },
     "{} and {} go with {}",
     {FlyOption::fit_cd, FlyOption::log_units, FlyOption::altimeter_log}},
    {[](const FlyOptions& o) { return o.recovery.chute && o.recovery.streamer; },
     "{} and {} exclude each other",
     {FlyOption::chute, FlyOption::streamer}},
    {[](const FlyOptions& o) {
         // The two sides differ exactly when one of the pair is given without the other. Neither
         // given or both given makes them equal, and the row does not hold.
         return o.recovery.main.has_value() != o.recovery.main_altitude.has_value();
     },
     "{} and {} go together",
     {FlyOption::main, FlyOption::main_alt}},
    {[](const FlyOptions& o) { return o.recovery.delay && o.recovery.deploy == DeployAt::apogee; },
     "{} and {} apogee exclude each other",
     {FlyOption::delay, FlyOption::deploy}},
    {[](const FlyOptions& o) {
         // --seed is seen from its optional and the sigma options from the common flag set by
         // store_sigma, which is why the message names them as a group.
         return (o.recovery.seed || o.recovery.sigma_given) && !o.recovery.dispersion;
     },
     "{} and the --sigma options go with {}",
     {FlyOption::seed, FlyOption::dispersion}},
};

// What take_option found. The entry points into the static tables and outlives this object; it is
// null when the name was not known.
struct ParsedOption {
    const OptionEntry* entry = nullptr;
    std::vector<std::string> values;
};

// Takes the option at args[i] and its values, advancing i past them.
std::string take_option(const std::vector<std::string>& args, std::size_t& i,
                        ParsedOption& parsed) {
    const std::string& arg = args[i];
    // Looks for "=" only in arguments that start with two dashes. In "--rod=2" it is at 5, so the
    // name is "--rod"; without one, npos makes the substr below take the whole argument.
    const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, equals);
    parsed.entry = find_option(name);
    if (parsed.entry == nullptr) return "unknown option: " + name;
    const OptionEntry& entry = *parsed.entry;
    const int count = value_count(entry);
    if (equals != std::string::npos) {
        // Refuses, for example, "--json=1", which would otherwise leave a value that the flag's
        // store function ignores.
        if (count == 0) return name + " takes no value";
        // A value after "=" is taken as it stands, without looks_like_option. It may start with a
        // minus sign or be empty; the store function decides whether that will do.
        parsed.values.push_back(arg.substr(equals + 1));
    }
    // Counts the value that came with "=" as the first, so "--track=300 10 20 30 40" takes four
    // more arguments while "--track 300 10 20 30 40" takes five.
    while (static_cast<int>(parsed.values.size()) < count) {
        const bool none_left = i + 1 >= args.size();
        // none_left has to be tested first, since there is no args[i + 1] to look at when it is
        // true.
        if (none_left || looks_like_option(args[i + 1], entry.kind)) {
            const std::string needs =
                count == 1 ? format("%s needs a value (%s)", entry.name, entry.values)
                           : format("%s needs %d values (%s)", entry.name, count, entry.values);
            return none_left ? needs : needs + ", not the option " + args[i + 1];
        }
        // Leaves i at the last value taken and not beyond it; the loop of parse_fly_options then
        // steps to the next argument.
        parsed.values.push_back(args[++i]);
    }
    return {};
}

// Needs the rows that were given as well as the options, because only a row knows its Use. It runs
// after kExclusions, so at most one of --list-motors, --track and --import-motors is set and the
// mode is not ambiguous.
std::string check_use(const std::vector<const OptionEntry*>& given, const FlyOptions& options) {
    const char* mode = options.list_motors             ? option_name(FlyOption::list_motors)
                       : options.track                 ? option_name(FlyOption::track)
                       : !options.import_files.empty() ? option_name(FlyOption::import_motors)
                                                       : nullptr;
    for (const OptionEntry* entry : given) {
        // Guide rows are passed over here so that they reach the last test, whose message is more
        // to the point: "--diameter goes with --motor-guide".
        if (mode != nullptr && entry->use != Use::any && entry->use != Use::guide) {
            return format("%s flies nothing: %s has no use with it", mode, entry->name);
        }
        if (options.motor_guide && entry->use == Use::single_flight) {
            return format("%s flies many rockets and writes no files: %s has no use with it",
                          option_name(FlyOption::motor_guide), entry->name);
        }
        if (!options.motor_guide && entry->use == Use::guide) {
            return format("%s goes with %s", entry->name, option_name(FlyOption::motor_guide));
        }
    }
    return {};
}

// `text` broken into lines of at most `width` characters at blanks; "\n" forces a break.
std::vector<std::string> wrap(std::string_view text, std::size_t width) {
    // Starts with one empty line, so an empty text gives one empty line and lines.back() is valid
    // from the start.
    std::vector<std::string> lines(1);
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '\n') {
            lines.emplace_back();
            ++pos;
            continue;
        }
        // When no blank or newline is left, find_first_of returns npos, and std::min turns it into
        // the end of the text.
        const std::size_t end = std::min(text.find_first_of(" \n", pos), text.size());
        const std::string_view word = text.substr(pos, end - pos);
        std::string& line = lines.back();
        // The 1 is for the blank that would join the word to the line. A word longer than the
        // width is not split: it is put on a line of its own, which then exceeds the width.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.emplace_back(word);
        } else {
            if (!line.empty()) line += ' ';
            line += word;
        }
        // Steps over a single blank but stays on a newline, so that the next round sees it and
        // starts a new line.
        pos = end < text.size() && text[end] == ' ' ? end + 1 : end;
    }
    return lines;
}

// One option of the help: its name and values, then its help from column 25 (starting on a
// line of its own when the name and values leave no room), within 79 columns.
void append_help_entry(std::string& text, const std::string& left, std::string_view help) {
    constexpr std::size_t kColumn = 25;
    constexpr std::size_t kWidth = 79;
    std::string line = "  " + left;
    // "  --ignore-missing-motor" is 24 characters long, which leaves one blank before the help. "
    // --import-motors FILE..." is 25 and would touch it, so it gets its own line and the help
    // starts on the next.
    if (line.size() >= kColumn) {
        text += line + "\n";
        line.clear();
    }
    for (const std::string& piece : wrap(help, kWidth - kColumn)) {
        // On the first round this pads the name to the column; after line has been cleared it
        // produces 25 blanks, so all lines of the help begin in the same column. The help itself
        // has 79 - 25 = 54 characters per line.
        line.resize(kColumn, ' ');
        text += line + piece + "\n";
        line.clear();
    }
}

}  // namespace

// The pointer refers to a string literal of the table, so it stays valid for the whole run and
// need not be copied.
const char* option_name(FlyOption option) {
    return entry_of(option).name;
}

// Replaces each "{}" by the next option's name: "{} goes with {}" with apply and optimal_mass
// becomes "--apply goes with --optimal-mass". Once the options are used up, a further "{}" is
// copied as it is, and options left over are ignored.
std::string with_option_names(std::string_view text, std::span<const FlyOption> options) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '}' && next < options.size()) {
            out += option_name(options[next++]);
            // Skips the closing brace; the loop's own step then goes on to the character after it.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// An integration code outside the list is named as the kRectangularRule entry, so the result is a
// usable name for any int. The two functions below do the same with their own fallbacks.
const char* integration_name(int integration) {
    return name_of(kIntegrationNames, integration, kRectangularRule);
}

const char* method_name(int method) {
    return name_of(kMethodNames, method, kOwnMethod);
}

const char* atmosphere_name(int model) {
    return name_of(kAtmosphereNames, model, kConstantAirModel);
}

// Built anew on each call from the tables, so a new row appears in the help without a change here.
// The general text before and after the sections is written out by hand and has to be kept in step
// with the program's behaviour.
std::string fly_usage() {
    std::string text = with_option_names(
        "Usage: altiq-fly [options] [CONFIG.tvr]\n"
        "Flies the rocket of CONFIG.tvr, or the default rocket (\"Estes Alpha III\" on\n"
        "\"ES  A8\"), as the desktop program would, writes its output and plot files and\n"
        "prints the results. An option's value follows as the next argument or after \"=\"\n"
        "({}=1.2); rule, model and method names may be written in any case.\n",
        {FlyOption::rod});
    for (const OptionSection& section : kSections) {
        text += "\n";
        text += section.title;
        text += ":\n";
        for (const OptionEntry& entry : section.options) {
            const std::string left =
                entry.values[0] == '\0' ? entry.name : std::string(entry.name) + " " + entry.values;
            // Fills in the names before wrapping, since their length affects where the lines
            // break.
            std::string help = with_option_names(entry.help, entry.mentions);
            if (entry.alias != nullptr) help += format(" (also %s)", entry.alias);
            append_help_entry(text, left, help);
        }
    }
    text +=
        "\n"
        "Exit status: 0 flown; 1 the launch checks failed, the rocket did not lift off,\n"
        "a result was not reached, a tracking reduction was refused or no motor matched\n"
        "the motor guide's choice; 2 usage error (nothing is written); 3 a file named on\n"
        "the command line cannot be read; 4 an output file cannot be written.\n";
    return text;
}

// The caller must look at error before using options, because a refused command line leaves those
// read up to that point filled in. The arguments are expected without the program's name, as the
// walk starts at index 0 and would take it for a configuration file.
ParseResult parse_fly_options(const std::vector<std::string>& args) {
    ParseResult result;
    FlyOptions& options = result.options;
    std::vector<const OptionEntry*> given;
    // With the motor guide, --csv is a choice of output and takes no file.
    const auto options_end = std::find(args.begin(), args.end(), "--");
    const std::string motor_guide = option_name(FlyOption::motor_guide);
    const std::string csv = option_name(FlyOption::csv);
    // Looked up before the walk, because --motor-guide changes how --csv is read and may come
    // after it: in "--csv --motor-guide" the walk meets --csv first. Arguments after "--" are file
    // names and not searched.
    const bool guide = std::find(args.begin(), options_end, motor_guide) != options_end;
    // With --import-motors every further argument that is not an option is a file to import.
    const std::string import_motors = option_name(FlyOption::import_motors);
    // Found in advance for the same reason: a file name typed before --import-motors must already
    // be taken as one to import. The second test matches the form with "=".
    const bool importing = std::any_of(args.begin(), options_end, [&](const std::string& a) {
        return a == import_motors || a.rfind(import_motors + "=", 0) == 0;
    });
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only the first "--" ends the options; a second one is treated as a file name.
        if (!options_ended && arg == "--") {
            options_ended = true;
            continue;
        }
        // Handled before the table lookup, since the row of --csv would demand a FILE and is
        // single_flight. As it is not added to given either, check_use does not see it and does
        // not refuse it with the guide.
        if (!options_ended && guide && (arg == csv || arg.rfind(csv + "=", 0) == 0)) {
            if (arg != csv) {
                result.error = format("with %s, %s takes no file: the rows go to standard output",
                                      motor_guide.c_str(), csv.c_str());
                return result;
            }
            options.csv = true;
            continue;
        }
        // A lone "-" and an empty argument are not options and fall through to the file names
        // below.
        if (!options_ended && arg.size() > 1 && arg[0] == '-') {
            ParsedOption parsed;
            result.error = take_option(args, i, parsed);
            if (result.error.empty()) {
                const OptionEntry& entry = *parsed.entry;
                // Rows are compared by address, which identifies an option even when it was typed
                // once by name and once by alias. Flags may be repeated, since setting one twice
                // changes nothing.
                const bool repeated = value_count(entry) > 0 &&
                                      std::find(given.begin(), given.end(), &entry) != given.end();
                // The repetition is tested first, so a second value is refused without overwriting
                // the first.
                result.error = repeated ? std::string(entry.name) + " is given twice"
                                        : entry.store(options, entry.name, parsed.values);
            }
            if (!result.error.empty()) return result;
            given.push_back(parsed.entry);
            continue;
        }
        // Covers plain arguments on both sides of "--". While importing, none of them can become
        // the configuration file.
        if (importing) {
            options.import_files.push_back(arg);
            continue;
        }
        if (options.config_file) {
            result.error = "only one configuration file can be flown";
            return result;
        }
        options.config_file = arg;
    }
    // These tests must wait until all arguments are read, as the options of a pair may come in
    // either order.
    for (const Exclusion& exclusion : kExclusions) {
        if (exclusion.holds(options)) {
            result.error = with_option_names(exclusion.error, exclusion.options);
            return result;
        }
    }
    // Comes last so that a conflict between modes, such as --list-motors with --track, is reported
    // as such and not as an option that has no use with one of them.
    result.error = check_use(given, options);
    return result;
}

}  // namespace altiq::cli
