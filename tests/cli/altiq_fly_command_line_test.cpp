// The command line as a new user meets it: for each mistake the exit status, the one line on
// standard error that explains it, and for usage errors that nothing at all was written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_runner.h"
#include "support/scratch_dir.h"

namespace altiq {
namespace {

using testing::run_program;

const std::string kFixtures = ALTIQ_FIXTURES_DIR;

struct CommandLineCase {
    const char* arguments;
    int status;
    const char* stderr_line;  // a whole line of standard error
};

// `{fixtures}` in a case stands for the fixture directory.
std::string expand(std::string text) {
    for (std::size_t at; (at = text.find("{fixtures}")) != std::string::npos;) {
        text.replace(at, 10, kFixtures);
    }
    return text;
}

// A whole line of `text`; a `line` ending in "*" stands for every line that begins with the rest.
bool has_line(const std::string& text, const std::string& line) {
    const bool prefix = !line.empty() && line.back() == '*';
    const std::string wanted = prefix ? line.substr(0, line.size() - 1) : line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view got(text.data() + start, end - start);
        if (prefix ? got.substr(0, wanted.size()) == wanted : got == wanted) return true;
        start = end + 1;
    }
    return false;
}

template <typename... Args>
std::string format_line(const char* pattern, Args... args) {
    char line[256];
    std::snprintf(line, sizeof line, pattern, args...);
    return line;
}

std::vector<std::string> files_in(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().lexically_relative(dir).string();
        if (name != "stderr.txt") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

const CommandLineCase kUsageErrors[] = {
    {"--output --json", 2,
     "altiq-fly: --output needs a value (FILE), not the option --json (see altiq-fly --help)"},
    {"--output", 2, "altiq-fly: --output needs a value (FILE) (see altiq-fly --help)"},
    {"--rod 0x10", 2, "altiq-fly: --rod: not a number: 0x10 (see altiq-fly --help)"},
    {"--rod=abc", 2, "altiq-fly: --rod: not a number: abc (see altiq-fly --help)"},
    {"--rod inf", 2, "altiq-fly: --rod: not a number: inf (see altiq-fly --help)"},
    {"--rod 1e999", 2, "altiq-fly: --rod: not a number: 1e999 (see altiq-fly --help)"},
    {"--rod ' 2'", 2, "altiq-fly: --rod: not a number:  2 (see altiq-fly --help)"},
    {"--rod 2m", 2, "altiq-fly: --rod: not a number: 2m (see altiq-fly --help)"},
    {"--rod -1", 2, "altiq-fly: --rod takes 0 to 50, not -1 (see altiq-fly --help)"},
    {"--rod 60", 2, "altiq-fly: --rod takes 0 to 50, not 60 (see altiq-fly --help)"},
    {"--temp -300", 2, "altiq-fly: --temp takes -50 to 50, not -300 (see altiq-fly --help)"},
    {"--press 0", 2, "altiq-fly: --press takes 800 to 1100, not 0 (see altiq-fly --help)"},
    {"--base-alt 20000", 2,
     "altiq-fly: --base-alt takes -500 to 10000, not 20000 (see altiq-fly --help)"},
    {"--method korvalin --backtrack-time 0", 2,
     "altiq-fly: --backtrack-time takes above 0 up to 600, not 0 (see altiq-fly --help)"},
    {"--method korvalin --backtrack-time -3", 2,
     "altiq-fly: --backtrack-time takes above 0 up to 600, not -3 (see altiq-fly --help)"},
    {"--method korvalin --backtrack-alt=0", 2,
     "altiq-fly: --backtrack-alt takes above 0 up to 100000, not 0 (see altiq-fly --help)"},
    {"--integration euler", 2,
     "altiq-fly: --integration takes rectangular, trapezoid or adams, not euler "
     "(see altiq-fly --help)"},
    {"--atmosphere icao2", 2,
     "altiq-fly: --atmosphere takes ICAO, hot, cold or TOVA, not icao2 (see altiq-fly --help)"},
    {"--method foo", 2,
     "altiq-fly: --method takes altiq, korvalin or rsim, not foo (see altiq-fly --help)"},
    {"--mach-transition 7", 2,
     "altiq-fly: --mach-transition takes 8 or 9, not 7 (see altiq-fly --help)"},
    {"--bogus", 2, "altiq-fly: unknown option: --bogus (see altiq-fly --help)"},
    {"--bogus=1", 2, "altiq-fly: unknown option: --bogus (see altiq-fly --help)"},
    {"--json=yes", 2, "altiq-fly: --json takes no value (see altiq-fly --help)"},
    {"--rod 1 --rod 2", 2, "altiq-fly: --rod is given twice (see altiq-fly --help)"},
    {"--track 1 2 3", 2,
     "altiq-fly: --track needs 5 values (BASELINE_FT AZ1 EL1 AZ2 EL2) (see altiq-fly --help)"},
    {"--track 300 90 4S 50 40", 2, "altiq-fly: --track: not a number: 4S (see altiq-fly --help)"},
    {"a.tvr b.tvr", 2,
     "altiq-fly: only one configuration file can be flown (see altiq-fly --help)"},
    {"--apply", 2, "altiq-fly: --apply goes with --optimal-mass (see altiq-fly --help)"},
    {"--stage 2", 2,
     "altiq-fly: --stage goes with --backtrack-time or --backtrack-alt (see altiq-fly --help)"},
    {"--no-files --output x", 2,
     "altiq-fly: --no-files excludes --output and --plot (see altiq-fly --help)"},
    {"--motors a --builtin-motor", 2,
     "altiq-fly: --motors and --builtin-motor exclude each other (see altiq-fly --help)"},
    {"--settings a.ini --no-settings", 2,
     "altiq-fly: --settings and --no-settings exclude each other (see altiq-fly --help)"},
    {"--track-log log.txt", 2, "altiq-fly: --track-log goes with --track (see altiq-fly --help)"},
    {"--list-motors --save-config r.tvr", 2,
     "altiq-fly: --list-motors flies nothing: --save-config has no use with it "
     "(see altiq-fly --help)"},
    {"--list-motors --optimal-mass --method korvalin", 2,
     "altiq-fly: --list-motors flies nothing: --optimal-mass has no use with it "
     "(see altiq-fly --help)"},
    {"--list-motors --track 300 90 45 50 40", 2,
     "altiq-fly: --list-motors and --track exclude each other (see altiq-fly --help)"},
    {"--track 300 90 45 50 40 --output x.out", 2,
     "altiq-fly: --track flies nothing: --output has no use with it (see altiq-fly --help)"},
    {"--import-motors", 2,
     "altiq-fly: --import-motors needs a value (FILE...) (see altiq-fly --help)"},
    {"--import-motors a.eng --motors b.eng", 2,
     "altiq-fly: --import-motors excludes --motors, --builtin-motor, --list-motors, --track, "
     "--motor-guide and --json (see altiq-fly --help)"},
    {"a.eng --import-motors b.rse --rod 2", 2,
     "altiq-fly: --import-motors flies nothing: --rod has no use with it "
     "(see altiq-fly --help)"},
    {"--fit-cd", 2,
     "altiq-fly: --fit-cd and --log-units go with --altimeter-log (see altiq-fly --help)"},
    {"--altimeter-log a.csv --log-units cm", 2,
     "altiq-fly: --log-units takes ft or m, not cm (see altiq-fly --help)"},
    {"--motor-guide --altimeter-log a.csv", 2,
     "altiq-fly: --motor-guide flies many rockets and writes no files: --altimeter-log has no "
     "use with it (see altiq-fly --help)"},
    {"--builtin-motor --optimal-mass", 2,
     "altiq-fly: the optimal-mass and back-tracking tools need the second method "
     "(--method korvalin or rsim)"},
};

TEST(AltiqFlyCommandLine, UsageErrorsSayWhatIsWrongAndWriteNothing) {
    for (const CommandLineCase& c : kUsageErrors) {
        const auto result = run_program("altiq-fly", c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments;
        EXPECT_TRUE(has_line(result.err, c.stderr_line)) << c.arguments << "\n" << result.err;
        EXPECT_TRUE(result.out.empty()) << c.arguments;
        EXPECT_EQ(files_in(result.working_dir), std::vector<std::string>{}) << c.arguments;
    }
}

// Every option with a documented range takes both of its ends and refuses a value just outside
// either end, naming the range.
TEST(AltiqFlyCommandLine, NumericOptionsTakeBothEndsOfTheirRangeAndNothingBeyond) {
    struct RangeCase {
        const char* option;
        const char* context;  // what else the option needs on the command line
        const char* low;      // the lowest value taken
        const char* high;
        const char* below;  // just outside
        const char* above;
        const char* range;  // as the refusal names it
    };
    const RangeCase cases[] = {
        {"--base-alt", "", "-500", "10000", "-500.001", "10000.001", "-500 to 10000"},
        {"--rod", "", "0", "50", "-0.001", "50.001", "0 to 50"},
        {"--temp", "", "-50", "50", "-50.001", "50.001", "-50 to 50"},
        {"--press", "", "800", "1100", "799.999", "1100.001", "800 to 1100"},
        {"--backtrack-time", "--method korvalin", "0.001", "600", "0", "600.001",
         "above 0 up to 600"},
        {"--backtrack-alt", "--method korvalin", "0.001", "100000", "0", "100000.001",
         "above 0 up to 100000"},
        {"--diameter", "--motor-guide", "1", "1000", "0", "1001", "above 0 up to 1000"},
        {"--min-rod-speed", "--motor-guide", "0", "1000", "-0.001", "1000.001", "0 to 1000"},
    };
    for (const RangeCase& c : cases) {
        const std::string head =
            std::string("--builtin-motor --no-files ") + c.context + " " + c.option + " ";
        for (const char* value : {c.low, c.high}) {
            const auto result = run_program("altiq-fly", head + value);
            EXPECT_NE(result.status, 2) << head << value << "\n" << result.err;
            EXPECT_EQ(result.err.find("(see altiq-fly --help)"), std::string::npos)
                << head << value << "\n"
                << result.err;
        }
        for (const char* value : {c.below, c.above}) {
            const auto result = run_program("altiq-fly", head + value);
            EXPECT_EQ(result.status, 2) << head << value;
            EXPECT_TRUE(has_line(result.err, format_line("altiq-fly: %s takes %s, not %s (see "
                                                         "altiq-fly --help)",
                                                         c.option, c.range, value)))
                << head << value << "\n"
                << result.err;
        }
    }
}

// Values in either spelling, names in any case, negative numbers where numbers are expected.
TEST(AltiqFlyCommandLine, AcceptsEqualsValuesAnyCaseNamesAndNegativeNumbers) {
    for (const char* arguments :
         {"--atmosphere icao", "--atmosphere=Hot", "--integration=ADAMS", "--method Altiq",
          "--base-alt -100", "--temp=-5", "--temp -5", "--rod=1.5", "--rod +1.5", "--rod 1e0",
          "--save-config=r.tvr", "-- --builtin-motor-is-a-file-name"}) {
        const std::string line = std::string("--builtin-motor --json --no-files ") + arguments;
        const auto result = run_program("altiq-fly", line);
        // The last case names a configuration file that does not exist: read, not usage.
        const int expected = std::string(arguments).rfind("-- ", 0) == 0 ? 3 : 0;
        EXPECT_EQ(result.status, expected) << arguments << "\n" << result.err;
    }
}

TEST(AltiqFlyCommandLine, HelpListsEveryOptionWithinEightyColumns) {
    const auto result = run_program("altiq-fly", "--help");
    ASSERT_EQ(result.status, 0);
    std::size_t start = 0;
    while (start < result.out.size()) {
        const std::size_t end = result.out.find('\n', start);
        EXPECT_LE(end - start, 79u) << result.out.substr(start, end - start);
        start = end + 1;
    }
    for (const char* option : {"--settings FILE",
                               "--no-settings",
                               "--ignore-missing-motor",
                               "--output FILE",
                               "--plot FILE",
                               "--no-files",
                               "--save-config FILE",
                               "--motors FILE",
                               "--builtin-motor",
                               "--import-motors FILE...",
                               "--integration RULE",
                               "--atmosphere MODEL",
                               "--base-alt M",
                               "--rod M",
                               "--temp C",
                               "--press MBAR",
                               "--method NAME",
                               "--korvalin-report",
                               "--mach-transition N",
                               "--constant-density",
                               "--optimal-mass",
                               "--apply",
                               "--backtrack-time SEC",
                               "--backtrack-alt M",
                               "--stage N",
                               "--track BASELINE_FT AZ1 EL1 AZ2 EL2",
                               "--track-log FILE",
                               "--altimeter-log FILE",
                               "--log-units UNIT",
                               "--fit-cd",
                               "--json",
                               "--list-motors",
                               "--help"}) {
        EXPECT_NE(result.out.find(std::string("\n  ") + option), std::string::npos) << option;
    }
    EXPECT_EQ(run_program("altiq-fly", "-h").out, result.out);
}

// ALTIQ_PATH names a directory, with or without its final "/": the files go into it, not beside.
TEST(AltiqFlyCommandLine, AltiqPathWithoutItsSeparatorStillNamesTheDirectory) {
    const test::ScratchDir parent;
    const std::string dir = parent.path() + "/sim";
    std::filesystem::create_directory(dir);
    for (const std::string& altiq_path : {dir, dir + "/"}) {
        const auto result = run_program("altiq-fly", "--builtin-motor --method korvalin",
                                        "ALTIQ_PATH=" + altiq_path);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(files_in(parent.path()),
                  (std::vector<std::string>{"sim", "sim/altiq.msg", "sim/altiq.out",
                                            "sim/altiq.outairstrt1.out", "sim/altiq.plt"}))
            << altiq_path;
        EXPECT_EQ(files_in(result.working_dir), std::vector<std::string>{});
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
    }
}

const std::string kLongName(300, 'x');

// What a new user runs into besides usage errors: each case with its exit status and the line
// that tells what happened.
const CommandLineCase kRunCases[] = {
    // Files that cannot be written: the program's own text, then the path and the system's reason.
    {"--builtin-motor --no-files --save-config /nonexistent/dir/r.tvr", 4,
     "altiq-fly: /nonexistent/dir/r.tvr: No such file or directory"},
    {"--builtin-motor --no-files --save-config /nonexistent/dir/r.tvr", 4,
     "Oops!: file open/create error..."},
    {"--builtin-motor --track 300 90 45 50 40 --track-log /nonexistent/dir/log.txt", 4,
     "Oops!: file open/create error..."},
    {"--builtin-motor --track 300 90 45 50 40 --track-log /nonexistent/dir/log.txt", 4,
     "altiq-fly: /nonexistent/dir/log.txt: No such file or directory"},
    {"--builtin-motor --output /nonexistent/dir/x.out", 4,
     "altiq-fly: cannot write /nonexistent/dir/x.out: No such file or directory"},
    {"--builtin-motor /nonexistent/rocket.tvr", 3,
     "altiq-fly: cannot open /nonexistent/rocket.tvr: No such file or directory"},
    {"--motors /nonexistent/motors.eng", 3,
     "altiq-fly: /nonexistent/motors.eng: No such file or directory"},
    // Options that change nothing in this flight.
    {"--builtin-motor --no-files --temp 20", 0,
     "altiq-fly: warning: --temp has no effect: the TOVA atmosphere is constant air"},
    {"--builtin-motor --no-files --press 1000", 0,
     "altiq-fly: warning: --press has no effect: the TOVA atmosphere is constant air"},
    {"--builtin-motor --no-files --base-alt 100", 0,
     "altiq-fly: warning: --base-alt does not change the flight: the TOVA atmosphere is constant "
     "air (it only adds to the MSL altitudes)"},
    {"--builtin-motor --no-files --korvalin-report", 0,
     "altiq-fly: warning: --korvalin-report needs the second method (--method korvalin or rsim)"},
    {"--builtin-motor --no-files --constant-density", 0,
     "altiq-fly: warning: --constant-density needs the second method (--method korvalin or "
     "rsim)"},
    {"--builtin-motor --no-files --mach-transition 9", 0,
     "altiq-fly: warning: --mach-transition needs the second method (--method korvalin or rsim)"},
    {"--builtin-motor --no-files --method korvalin --mach-transition 9", 0,
     "altiq-fly: warning: --mach-transition has no effect: no stage of the rocket uses the Mach "
     "correction"},
    {"--builtin-motor --no-files --method korvalin --press 1000", 0,
     "altiq-fly: warning: --press has no effect: the second method takes only the temperature"},
    {"--builtin-motor --no-files --method rsim --korvalin-report", 0,
     "altiq-fly: warning: --korvalin-report has no effect: only the korvalin method writes the "
     "stage report"},
    {"--builtin-motor --no-files --method korvalin --korvalin-report", 0,
     "altiq-fly: warning: --korvalin-report has no effect with --no-files: the stage report goes "
     "into the output file"},
    // Results that did not come about.
    {"--builtin-motor --no-files --method korvalin --backtrack-alt 5000", 1,
     "altiq-fly: back-tracking did not reach the observed apogee: *"},
    {"--builtin-motor --no-files --method korvalin --backtrack-alt 5000 --save-config r.tvr", 1,
     "altiq-fly: the configuration was not saved: back-tracking did not reach the observation"},
    {"--builtin-motor --track 300 90 45 50 95", 1, "Tracking: bad #2 elevation angle!"},
    {"--builtin-motor --track 300 90 90 50 40", 1, "Tracking: bad #1 elevation angle!"},
    {"--builtin-motor --no-files --method korvalin --stage 2 --backtrack-alt 60", 2,
     "altiq-fly: the rocket has no stage 2 (see altiq-fly --help)"},
    {"--builtin-motor {fixtures}/cli/no_weight_no_cd.tvr", 3,
     "Uh Oh: <{fixtures}/cli/no_weight_no_cd.tvr> line 4: Stage 1 drag coefficient must be more "
     "than 0 up to 10, not 0.000000."},
    {"--motors {fixtures}/cli/weak.eng", 1, "altiq-fly: rocket did not lift off"},
    // A booster too heavy for its motor: the sustainer lit on the pad is no flight either.
    {"--builtin-motor --no-files {fixtures}/cli/heavy_booster.tvr", 1,
     "altiq-fly: rocket did not lift off"},
    {"--builtin-motor --no-files --method korvalin {fixtures}/cli/heavy_booster.tvr", 1,
     "altiq-fly: rocket did not lift off"},
    // What was put in place of what was asked for.
    {"--no-files --motors {fixtures}/cli/no_a8.eng", 0,
     "altiq-fly: warning: the motor catalogue has no \"ES  A8\": the default rocket flies on "
     "\"ES  B6\""},
    {"--builtin-motor --no-files --settings {fixtures}/cli/bad_values.ini", 0,
     "altiq-fly: warning: settings file {fixtures}/cli/bad_values.ini: [general] "
     "calc_engine=tova is not understood (one of TOVA, Korvalin, RSIM expected)"},
    {"--builtin-motor --no-files --settings {fixtures}/cli/bad_values.ini", 0,
     "altiq-fly: warning: settings file {fixtures}/cli/bad_values.ini: [environment] "
     "rod_length=abc is not understood (a number expected)"},
    {"--builtin-motor --no-files --settings {fixtures}/cli/bad_values.ini", 0,
     "altiq-fly: warning: settings file {fixtures}/cli/bad_values.ini: [options] linear=metres "
     "is not understood (one of ft, m expected)"},
};

TEST(AltiqFlyCommandLine, EachMishapHasItsStatusAndItsLine) {
    for (const CommandLineCase& c : kRunCases) {
        const std::string arguments = expand(c.arguments);
        const auto result = run_program("altiq-fly", arguments);
        EXPECT_EQ(result.status, c.status) << arguments << "\n" << result.err;
        EXPECT_TRUE(has_line(result.err, expand(c.stderr_line))) << arguments << "\n" << result.err;
        if (c.status == 2) {
            EXPECT_EQ(files_in(result.working_dir), std::vector<std::string>{}) << arguments;
        }
    }
    // A name longer than the system allows.
    const auto long_name =
        run_program("altiq-fly", "--builtin-motor --no-files --save-config " + kLongName + ".tvr");
    EXPECT_EQ(long_name.status, 4);
    EXPECT_TRUE(has_line(long_name.err, "altiq-fly: " + kLongName + ".tvr: File name too long"))
        << long_name.err;
}

nlohmann::json fly_json(const std::string& arguments, int status = 0) {
    const auto result = run_program("altiq-fly", "--json " + expand(arguments));
    EXPECT_EQ(result.status, status) << arguments << "\n" << result.err;
    return nlohmann::json::parse(result.out, nullptr, false);
}

// A configuration whose lines end in CR LF flies as the same rocket as its LF twin, and saves
// back as that twin.
TEST(AltiqFlyCommandLine, CarriageReturnLineFeedConfigurationFliesAsItsTwin) {
    const test::ScratchDir dir;
    std::string lf = testing::read_file(kFixtures + "/cli/heavy.tvr");
    std::string crlf;
    for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    test::write_file(dir.file("lf.tvr"), lf);
    test::write_file(dir.file("crlf.tvr"), crlf);
    nlohmann::json from_lf = fly_json("--builtin-motor --no-files " + dir.file("lf.tvr"));
    nlohmann::json from_crlf = fly_json("--builtin-motor --no-files --save-config " +
                                        dir.file("again.tvr") + " " + dir.file("crlf.tvr"));
    EXPECT_EQ(from_crlf["rocket"], "Heavy Alpha");
    from_crlf.erase("files");
    from_lf.erase("files");
    EXPECT_EQ(from_crlf, from_lf);
    EXPECT_EQ(testing::read_file(dir.file("again.tvr")), lf);
}

// Events that never happened are null in the JSON object and said so in the summary.
TEST(AltiqFlyCommandLine, EventsThatDidNotHappenAreNotReportedAsNumbers) {
    const std::string heavy = "--builtin-motor --no-files --rod 30 {fixtures}/cli/heavy.tvr";
    const nlohmann::json stuck = fly_json(heavy);
    EXPECT_LT(stuck["apogee_m"].get<double>(), 30);
    EXPECT_TRUE(stuck["rod_clear_time_s"].is_null());
    EXPECT_TRUE(stuck["rod_clear_velocity_m_per_s"].is_null());
    EXPECT_TRUE(stuck["rod_clear_altitude_m"].is_null());
    EXPECT_NE(run_program("altiq-fly", expand(heavy))
                  .out.find("Rod clear:     never: the rocket did not clear the 98.425 ft. rod\n"),
              std::string::npos);

    // The second method ends at apogee, before the 5 s delay runs out.
    const nlohmann::json korvalin = fly_json("--builtin-motor --no-files --method korvalin");
    ASSERT_EQ(korvalin["delays"].size(), 3u);
    EXPECT_TRUE(korvalin["delays"][1]["time_s"].is_number());
    for (const char* key : {"time_s", "altitude_m", "velocity_m_per_s"}) {
        EXPECT_TRUE(korvalin["delays"][2][key].is_null()) << key;
    }
    const auto text = run_program("altiq-fly", "--builtin-motor --no-files --method korvalin");
    EXPECT_TRUE(has_line(text.out, "Delay  5 s:    after the flight ended")) << text.out;

    // Back-tracking to an apogee the rocket cannot reach: the trim it ended with, flagged.
    const nlohmann::json missed =
        fly_json("--builtin-motor --no-files --method korvalin --backtrack-alt 5000", 1);
    EXPECT_EQ(missed["outcome"], "target_not_reached");
    EXPECT_EQ(missed["backtrack_target_m"], 5000.0);
    EXPECT_LT(missed["backtrack_reached_m"].get<double>(), 500);
}

TEST(AltiqFlyCommandLine, RefusedLaunchStillPrintsItsJsonObject) {
    // A rocket without weight or drag no longer gets as far as the launch: its configuration is
    // refused when read (the usage table's row).
    const nlohmann::json tracking = fly_json("--builtin-motor --track 300 90 45 50 95", 1);
    EXPECT_EQ(tracking["outcome"], "tracking_refused");
    EXPECT_EQ(tracking["messages"], (nlohmann::json{"Tracking: bad #2 elevation angle!"}));
    const nlohmann::json no_liftoff = fly_json("--no-files --motors {fixtures}/cli/weak.eng", 1);
    EXPECT_EQ(no_liftoff["outcome"], "no_liftoff");
    EXPECT_TRUE(has_line(no_liftoff["messages"].back().get<std::string>(),
                         "altiq-fly: rocket did not lift off"));
}

// Every file written is named with its full path, in the summary and under "files".
TEST(AltiqFlyCommandLine, SaysWhereEveryFileWent) {
    const auto text = run_program("altiq-fly",
                                  "--builtin-motor --method korvalin "
                                  "--save-config r.tvr --output a.out");
    ASSERT_EQ(text.status, 0) << text.err;
    const std::string dir = std::filesystem::canonical(text.working_dir).string();
    for (const std::string& line : {"Written:       message log   " + dir + "/altiq.msg",
                                    "Written:       airstart      " + dir + "/a.outairstrt1.out",
                                    "Written:       output        " + dir + "/a.out",
                                    "Written:       plot          " + dir + "/altiq.plt",
                                    "Written:       configuration " + dir + "/r.tvr"}) {
        EXPECT_TRUE(has_line(text.out, line)) << line << "\n" << text.out;
    }
    const nlohmann::json json = fly_json(
        "--builtin-motor --track 300 90 45 50 40 "
        "--track-log log.txt");
    ASSERT_EQ(json["files"].size(), 2u);
    EXPECT_EQ(json["files"][0]["kind"], "message log");
    EXPECT_EQ(json["files"][1]["kind"], "tracking log");
    EXPECT_EQ(json["files"][1]["path"].get<std::string>().substr(0, 1), "/");
}

// The motors' source: the catalogue file, or the built-in fallback motor.
TEST(AltiqFlyCommandLine, NamesTheSourceOfTheMotors) {
    const nlohmann::json builtin = fly_json("--builtin-motor --no-files");
    EXPECT_EQ(builtin["motor_catalogue"]["source"], "built-in");
    EXPECT_TRUE(builtin["motor_catalogue"]["file"].is_null());
    EXPECT_EQ(builtin["motors"][0]["core_motor"], "ES  A8");
    const nlohmann::json file = fly_json("--no-files --motors {fixtures}/cli/no_a8.eng");
    EXPECT_EQ(file["motor_catalogue"]["source"], "file");
    EXPECT_EQ(file["motor_catalogue"]["file"], kFixtures + "/cli/no_a8.eng");
    EXPECT_EQ(file["motors"][0]["core_motor"], "ES  B6");
    const auto text = run_program("altiq-fly", "--builtin-motor --no-files");
    EXPECT_TRUE(has_line(text.out, "Motors:        1 x ES  A8, from the built-in fallback motor"))
        << text.out;
}

// The summary speaks the settings' units and names each; the JSON object stays in SI units.
TEST(AltiqFlyCommandLine, SummaryInTheSettingsUnitsJsonInSi) {
    const std::string metric = "--builtin-motor --no-files --settings {fixtures}/cli/metric.ini";
    const nlohmann::json json = fly_json(metric);
    const nlohmann::json imperial = fly_json("--builtin-motor --no-files");
    EXPECT_EQ(json["apogee_m"], imperial["apogee_m"]);
    const auto text = run_program("altiq-fly", expand(metric));
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_TRUE(has_line(
        text.out, format_line("Apogee:        %.1f m. AGL at *", json["apogee_m"].get<double>())))
        << text.out;
    EXPECT_TRUE(has_line(text.out, format_line("Rocket:        Estes Alpha III, 1 stage(s), "
                                               "lift-off mass %.3f kg., *",
                                               json["liftoff_mass_kg"].get<double>())))
        << text.out;
    // "G's" in the settings reads as the linear unit's acceleration.
    EXPECT_TRUE(has_line(text.out, format_line("Max accel:     %.1f m/sec²",
                                               json["max_acceleration_m_per_s2"].get<double>())))
        << text.out;
    EXPECT_TRUE(has_line(text.out, format_line("Max velocity:  %.1f m/sec *",
                                               json["max_velocity_m_per_s"].get<double>())))
        << text.out;
    // The second method's optimal mass: the same unit on standard error and standard output.
    const auto optimal = run_program("altiq-fly", expand(metric + " --method korvalin "
                                                                  "--optimal-mass"));
    ASSERT_EQ(optimal.status, 0) << optimal.err;
    const std::size_t at = optimal.err.find("Optimal Mass = ");
    ASSERT_NE(at, std::string::npos) << optimal.err;
    const std::string kg = optimal.err.substr(at + 15, optimal.err.find('\n', at) - at - 15);
    EXPECT_TRUE(has_line(optimal.out, "Optimal mass:  " + kg.substr(0, kg.find(' ')) + " kg."))
        << kg << "\n"
        << optimal.out;
    for (const auto& [key, value] : json.items()) {
        if (value.is_number_float()) {
            EXPECT_TRUE(key.find('_') != std::string::npos || key == "max_mach") << key;
        }
    }
    EXPECT_TRUE(json["launch_site"]["speed_of_sound_m_per_s"].is_number());
}

}  // namespace
}  // namespace altiq
