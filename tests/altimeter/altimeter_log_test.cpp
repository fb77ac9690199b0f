#include "altimeter/altimeter_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>

#include "support/scratch_dir.h"

namespace altiq {
namespace {

// A short climb in every format the reader takes: 0.5 s on the pad, then 10 and 20 units at 1 and
// 1.5 s; lift-off (1 m above the pad) is at 1 s in feet and metres alike.
struct FormatCase {
    const char* name;
    std::string text;
    LogAltitudeUnit unit;
    double scale;  // metres per unit of the file's altitudes
};

TEST(AltimeterLogReader, ReadsEveryFormat) {
    const double ft = 1 / 3.28084;
    const FormatCase cases[] = {
        {"csv with units in the header",
         "Time (s),Altitude (m)\n0,0\n0.25,0\n0.5,0\n1,10\n1.5,20\n", LogAltitudeUnit::from_header,
         1},
        {"comment block, feet, extra columns",
         "# Altimeter two\n// flight 3\n\n% "
         "pad\nT,Temp,ALT_FT\n0,20,0\n0.25,20,0\n0.5,20,0\n1,20,10\n"
         "1.5,20,20\n",
         LogAltitudeUnit::from_header, ft},
        {"blank-separated, unit in brackets",
         "  time [s]   height [m]\n0 0\n0.25\t0\n0.5  0\n1 10\n1.5 20\n",
         LogAltitudeUnit::from_header, 1},
        {"semicolons with decimal commas, CRLF",
         "Seconds;Altitude ft\r\n0;0\r\n0,25;0\r\n0,5;0\r\n1;10\r\n1,5;20\r\n",
         LogAltitudeUnit::from_header, ft},
        {"milliseconds, quoted names", "\"ms\",\"agl (m)\"\n0,0\n250,0\n500,0\n1000,10\n1500,20\n",
         LogAltitudeUnit::from_header, 1},
        {"unit chosen over a header without one", "t,alt\n0,0\n0.25,0\n0.5,0\n1,10\n1.5,20\n",
         LogAltitudeUnit::feet, ft},
        {"unit chosen over the header's", "time,altitude (m)\n0,0\n0.25,0\n0.5,0\n1,10\n1.5,20\n",
         LogAltitudeUnit::feet, ft},
        {"byte-order mark, blank line in the data",
         "\xEF\xBB\xBFtime,alt m\n0,0\n0.25,0\n\n0.5,0\n1,10\n1.5,20\n",
         LogAltitudeUnit::from_header, 1},
    };
    for (const FormatCase& c : cases) {
        const AltimeterLogResult result = read_altimeter_log_text(c.text, c.unit);
        ASSERT_TRUE(result.ok) << c.name << ": " << result.error;
        const AltimeterLog& log = result.log;
        ASSERT_EQ(log.time.size(), 5u) << c.name;
        EXPECT_TRUE(result.warnings.empty()) << c.name;
        const bool feet_expected = c.scale != 1;
        EXPECT_EQ(log.feet, feet_expected) << c.name;
        const double expected_time[] = {-1, -0.75, -0.5, 0, 0.5};
        const double expected_altitude[] = {0, 0, 0, 10, 20};
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(log.time[i], expected_time[i], 1e-12) << c.name << " sample " << i;
            EXPECT_NEAR(log.altitude[i], expected_altitude[i] * c.scale, 1e-12) << c.name;
        }
        EXPECT_EQ(log.line[3], static_cast<int>(std::count(c.text.begin(), c.text.end(), '\n')) - 1)
            << c.name;
    }
}

TEST(AltimeterLogReader, PadReadingIgnoresOneNoisyReading) {
    // The first reading is 0.8 m off: the pad is the middle of the readings up to half a second
    // before the first rise above that reading (the 105 m at 0.9 s), 100.05 m, so lift-off is the
    // 101.5 m reading at 0.8 s.
    const AltimeterLogResult result = read_altimeter_log_text(
        "time,altitude m\n0,100.8\n0.1,100\n0.2,100.1\n0.3,99.9\n0.4,100\n0.5,100.1\n0.6,99.9\n"
        "0.7,100\n0.8,101.5\n0.9,105\n");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_NEAR(result.log.pad_altitude, 100.05, 1e-9);
    EXPECT_NEAR(result.log.liftoff_time, 0.8, 1e-12);
    EXPECT_NEAR(result.log.altitude.back(), 4.95, 1e-9);
    EXPECT_NEAR(result.log.time.back(), 0.1, 1e-12);
}

TEST(AltimeterLogReader, DropsACutLastLineNamingIt) {
    const AltimeterLogResult result =
        read_altimeter_log_text("time,alt m\n0,0\n0.5,2\n1,10\n1.5,2");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.log.time.size(), 4u);
    const AltimeterLogResult cut =
        read_altimeter_log_text("time,alt m\n0,0\n0.5,2\n1,10\n1.5,2\n2,1x\n# end\n");
    ASSERT_TRUE(cut.ok) << cut.error;
    EXPECT_EQ(cut.log.time.size(), 4u);
    ASSERT_EQ(cut.warnings.size(), 1u);
    EXPECT_EQ(cut.warnings[0], "line 6: the altitude \"1x\" is not a number; the line was dropped");
}

struct RefusalCase {
    const char* name;
    std::string text;
    std::string error;
};

TEST(AltimeterLogReader, RefusesBadLogsNamingTheLine) {
    const RefusalCase cases[] = {
        {"no time column", "when,alt m\n0,0\n1,5\n",
         "line 1: no time column (time, t, seconds or ms) in the header"},
        {"no altitude column", "# x\ntime,pressure\n0,1013\n1,1000\n",
         "line 2: no altitude column (altitude, alt, height or agl) in the header"},
        {"missing header", "0,0\n0.5,2\n1,10\n",
         "line 1: no header: the first line must name the time and altitude columns"},
        {"no unit", "time,altitude\n0,0\n1,5\n",
         "line 1: the altitude column names no unit (ft or m); choose one"},
        {"times not increasing", "time,alt m\n0,0\n0.5,2\n0.4,3\n1,10\n",
         "line 4: the time 0.4 s does not follow 0.5 s on line 3"},
        {"duplicate time", "time,alt m\n0,0\n0.5,2\n0.5,3\n1,10\n",
         "line 4: the time 0.5 s does not follow 0.5 s on line 3"},
        {"negative time", "time,alt m\n-0.5,0\n0.5,2\n1,10\n", "line 2: negative time -0.5 s"},
        {"NaN time", "time,alt m\n0,0\nnan,2\n1,10\n", "line 3: the time \"nan\" is not a number"},
        {"infinite altitude", "time,alt m\n0,0\n0.5,inf\n1,10\n",
         "line 3: the altitude \"inf\" is not a number"},
        {"non-numeric cell", "time,alt m\n0,0\n0.5,abc\n1,10\n",
         "line 3: the altitude \"abc\" is not a number"},
        {"short row", "time,temp,alt m\n0,1,0\n0.5,2\n1,3,10\n",
         "line 3: 2 field(s), but the header names 3"},
        {"one line", "time,alt m\n", "line 1: no data lines after the header"},
        {"one sample", "time,alt m\n0,0\n", "line 2: only one sample; a flight needs at least two"},
        {"no lift-off", "time,alt m\n0,0\n1,0.5\n2,0.9\n",
         "line 2: no lift-off: the altitude never rises 1 m above this pad reading"},
        {"binary bytes", std::string("time,alt m\n0,0\n0.5,2\0\n1,10\n", 27),
         "line 3: binary data (byte 0x00)"},
        {"empty", "", "no header: the log holds no columns"},
        {"only comments", "# a\n# b\n", "no header: the log holds no columns"},
    };
    for (const RefusalCase& c : cases) {
        const AltimeterLogResult result = read_altimeter_log_text(c.text);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.error, c.error) << c.name;
    }
}

TEST(AltimeterLogReader, RefusesNoiseAndHugeFiles) {
    std::mt19937 random(20240501);
    std::string noise(10u << 20, '\0');
    for (char& c : noise) c = static_cast<char>(random() & 0xff);
    const AltimeterLogResult binary = read_altimeter_log_text(noise);
    EXPECT_FALSE(binary.ok);
    EXPECT_EQ(binary.error.rfind("line ", 0), 0u) << binary.error;
    // Printable noise has no header the reader knows.
    for (char& c : noise) c = static_cast<char>(' ' + random() % 95);
    const AltimeterLogResult printable = read_altimeter_log_text(noise);
    EXPECT_FALSE(printable.ok);
    EXPECT_EQ(printable.error.rfind("line 1: ", 0), 0u) << printable.error;

    // A 200 MB file is refused after reading no more than the limit.
    test::ScratchDir dir;
    const std::string path = dir.file("huge.csv");
    test::write_file(path, "time,alt m\n0,0\n");
    ASSERT_EQ(::truncate(path.c_str(), 200l << 20), 0);
    const AltimeterLogResult huge = read_altimeter_log(path);
    EXPECT_FALSE(huge.ok);
    EXPECT_EQ(huge.error, "the log is larger than 32 MB");
    EXPECT_EQ(read_altimeter_log(dir.file("missing.csv")).error,
              "cannot open " + dir.file("missing.csv"));
}

}  // namespace
}  // namespace altiq
