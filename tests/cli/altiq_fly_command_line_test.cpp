// The command line as a new user meets it: for each mistake the exit status, the one line on
// standard error that explains it, and for usage errors that nothing at all was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_runner.h"

namespace altiq {
namespace {

using testing::run_program;

const std::string kFixtures = ALTIQ_FIXTURES_DIR;

struct CommandLineCase {
    const char* arguments;
    int status;
    const char* stderr_line;  // a whole line of standard error
};

bool has_line(const std::string& text, const std::string& line) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (text.compare(start, end - start, line) == 0) return true;
        start = end + 1;
    }
    return false;
}

std::vector<std::string> files_in(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().lexically_relative(dir).string();
        if (name != "stderr.txt") names.push_back(name);
    }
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
                               "--json",
                               "--list-motors",
                               "--help"}) {
        EXPECT_NE(result.out.find(std::string("\n  ") + option), std::string::npos) << option;
    }
    EXPECT_EQ(run_program("altiq-fly", "-h").out, result.out);
}

}  // namespace
}  // namespace altiq
