#include "tracking/tracking_reduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "common/notifier.h"
#include "tracking/tracking_test_data.h"

namespace altiq {
namespace {

constexpr double kRadiansPerDegree = 0.0174532925199433;

TrackingObservation readings_of(const TrackingTestSet& set) {
    return {set.baseline_ft, 0, set.azimuth1, set.elevation1, set.azimuth2, set.elevation2};
}

struct PinkBookExpectation {
    double geodesic_ft, geodesic_error;
    bool geodesic_closed;
    double midpoint_ft, midpoint_error;
    bool midpoint_closed;
    const char* geodesic_texts[3];
};

// Worked out independently from the reduction formulas with the same degree factor.
const PinkBookExpectation kPinkBookFigures[4] = {
    {380.0484062071842,
     6.3234334757381934,
     true,
     374.57413228897371,
     4.5513165595637233,
     true,
     {"380.05 ft.", "115.84 m.", "6.32 % error"}},
    {203.26920704511062,
     31.188914712244951,
     false,
     204.90381056766589,
     26.794919243112282,
     false,
     {"203.27 ft.", "61.96 m.", "31.19 % error"}},
    {596.30354086632281,
     6.2268955599451106,
     true,
     735.92073371976062,
     12.097188816863815,
     false,
     {"596.30 ft.", "181.75 m.", "6.23 % error"}},
    {1337.7923160000278,
     3.2177398921036873,
     true,
     1494.1783561484558,
     22.109996595619691,
     false,
     {"1337.79 ft.", "407.76 m.", "3.22 % error"}},
};

TEST(TrackingReduction, PinkBookTestSetsGiveTheDocumentedTable) {
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kPinkBookTestSets[i].name);
        const PinkBookExpectation& want = kPinkBookFigures[i];
        RecordingNotifier notifier;
        const std::optional<TrackingResult> got =
            reduce_tracking(readings_of(kPinkBookTestSets[i]), notifier);
        ASSERT_TRUE(got.has_value());
        EXPECT_TRUE(notifier.messages.empty());
        EXPECT_NEAR(got->geodesic.altitude_ft, want.geodesic_ft, 1e-9);
        EXPECT_NEAR(got->geodesic.error_pct, want.geodesic_error, 1e-9);
        EXPECT_EQ(got->geodesic.closed, want.geodesic_closed);
        EXPECT_NEAR(got->midpoint.altitude_ft, want.midpoint_ft, 1e-9);
        EXPECT_NEAR(got->midpoint.error_pct, want.midpoint_error, 1e-9);
        EXPECT_EQ(got->midpoint.closed, want.midpoint_closed);

        const TrackingResultTexts texts = format_tracking_reduction(got->geodesic);
        EXPECT_EQ(texts.feet, want.geodesic_texts[0]);
        EXPECT_EQ(texts.metres, want.geodesic_texts[1]);
        EXPECT_EQ(texts.error, want.geodesic_texts[2]);
    }
}

TEST(TrackingReduction, BaselineInMetresAgreesWithFeet) {
    for (const TrackingTestSet& set : kPinkBookTestSets) {
        SCOPED_TRACE(set.name);
        RecordingNotifier notifier;
        TrackingObservation in_metres = readings_of(set);
        in_metres.baseline = set.baseline_ft / 3.28084;
        in_metres.baseline_units = 1;
        const auto feet = reduce_tracking(readings_of(set), notifier);
        const auto metres = reduce_tracking(in_metres, notifier);
        ASSERT_TRUE(feet && metres);
        for (auto [f, m] : {std::pair{feet->geodesic, metres->geodesic},
                            std::pair{feet->midpoint, metres->midpoint}}) {
            EXPECT_NEAR(m.altitude_ft, f.altitude_ft, 1e-9 * f.altitude_ft);
            EXPECT_NEAR(m.error_pct, f.error_pct, 1e-9);
            EXPECT_EQ(m.closed, f.closed);
            EXPECT_EQ(format_tracking_reduction(m).feet, format_tracking_reduction(f).feet);
        }
    }
}

TEST(TrackingReduction, ClosureAcceptsTenPercentAndAltitudeAboveOneFoot) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double error, altitude;
        bool closed;
    } cases[] = {
        {10.0, 500, true},
        {std::nextafter(10.0, 11.0), 500, false},
        {0, std::nextafter(1.0, 2.0), true},
        {0, 1.0, false},
        {5, -300, false},
        {nan, 500, false},
        {5, nan, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tracking_closed(c.error, c.altitude), c.closed) << c.error << " " << c.altitude;
    }
    EXPECT_STREQ(tracking_closure_flag(true), "Y");
    EXPECT_STREQ(tracking_closure_flag(false), "N");
}

// Readings whose midpoint error lands on exactly 10.0 exist near a 9:11 ratio of the two heights;
// find some by bisection and neighbouring doubles, and check the reduction counts them closed.
TEST(TrackingReduction, MidpointErrorOfExactlyTenPercentIsClosed) {
    SilentNotifier notifier;
    auto midpoint = [&](double e1, double e2) {
        const auto r = reduce_tracking({300, 0, 60, e1, 60, e2}, notifier);
        return r ? r->midpoint : TrackingReduction{-1, -1, false};
    };
    int exact_hits = 0;
    for (int e1 = 30; e1 < 60; ++e1) {
        double below = 1, above = e1;  // error above 10 % at `below`, under it at `above`
        for (int i = 0; i < 200; ++i) {
            const double mid = (below + above) / 2;
            (midpoint(e1, mid).error_pct > 10 ? below : above) = mid;
        }
        double e2 = below;
        for (int i = 0; i < 60; ++i, e2 = std::nextafter(e2, 90.0)) {
            const TrackingReduction r = midpoint(e1, e2);
            if (r.error_pct == 10.0) {
                ++exact_hits;
                EXPECT_TRUE(r.closed) << "e1 " << e1 << " e2 " << e2;
            } else if (r.error_pct > 10.0) {
                EXPECT_FALSE(r.closed);
            }
        }
    }
    EXPECT_GT(exact_hits, 0);
}

TEST(TrackingReduction, ClearedTextsShowZero) {
    const TrackingResultTexts texts = cleared_tracking_texts();
    EXPECT_EQ(texts.feet, "0.0 ft");
    EXPECT_EQ(texts.metres, "0.0 m");
    EXPECT_EQ(texts.error, "0.0 %");
}

TEST(TrackingReduction, RefusesReadingsWithoutAnAltitude) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Tracker 2 chosen so that the two closest-approach distances cancel: without a guard the
    // geodesic altitude comes out near 1.7e15 ft and "closed".
    const double cancelling_e2 =
        std::acos(0.25 / std::cos(45 * kRadiansPerDegree)) / kRadiansPerDegree;
    struct Case {
        const char* what;
        TrackingObservation readings;
        const char* message;
    } cases[] = {
        {"zero baseline", {0, 0, 90, 45, 50, 40}, kBaselineTooSmall},
        {"negative baseline", {-300, 1, 90, 45, 50, 40}, kBaselineTooSmall},
        {"NaN baseline", {nan, 0, 90, 45, 50, 40}, kBaselineTooSmall},
        {"infinite baseline", {inf, 0, 90, 45, 50, 40}, kBaselineTooLarge},
        {"baseline overflowing in feet", {1e308, 1, 90, 45, 50, 40}, kBaselineTooLarge},
        {"zero elevation 1", {300, 0, 90, 0, 50, 40}, kBadElevation1},
        {"elevation 1 checked before 2", {300, 0, 90, -1, 50, -1}, kBadElevation1},
        {"negative elevation 2", {300, 0, 90, 45, 50, -3}, kBadElevation2},
        {"tracker 1 straight up", {300, 0, 90, 90, 50, 40}, kBadElevation1},
        {"tracker 2 straight down", {300, 0, 90, 45, 50, 270}, kBadElevation2},
        {"NaN elevation 2", {300, 0, 90, 45, 50, nan}, kBadElevation2},
        {"elevation 1 beyond the zenith", {300, 0, 120, 100, 25, 120}, kBadElevation1},
        {"elevation 2 beyond the zenith", {300, 0, 90, 45, 50, 95}, kBadElevation2},
        {"NaN azimuth 1", {300, 0, nan, 45, 50, 40}, kBadAzimuth1},
        {"infinite azimuth 2", {300, 0, 90, 45, -inf, 40}, kBadAzimuth2},
        {"azimuths sum to 180", {300, 0, 90, 45, 90, 40}, kAzimuthsDoNotCross},
        {"azimuths sum to 180, same elevation", {300, 0, 30, 45, 150, 45}, kAzimuthsDoNotCross},
        {"azimuths sum to 360", {300, 0, 10, 45, 350, 30}, kAzimuthsDoNotCross},
        {"both azimuths 0", {300, 0, 0, 45, 0, 45}, kAzimuthsDoNotCross},
        {"both nearly vertical", {300, 0, 30, 89.9999999, 60, 89.9999999}, kLinesOfSightParallel},
        {"closest points cancel", {300, 0, 120, 60, 45, cancelling_e2}, kNoAltitude},
        {"midpoint heights cancel", {300, 0, 30, 45, 300, 60}, kNoAltitude},
        {"altitude overflows", {1.7e308, 0, 30, 80, 40, 85}, kNoAltitude},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingNotifier notifier;
        EXPECT_FALSE(reduce_tracking(c.readings, notifier).has_value());
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].kind, RecordingNotifier::Message::Kind::warning);
        EXPECT_EQ(notifier.messages[0].caption, "Tracking");
        EXPECT_EQ(notifier.messages[0].text, c.message);
    }
}

// Near the degenerate geometries, but not on them: honest finite figures, never NaN.
TEST(TrackingReduction, NearlyDegenerateReadingsStillReduceToFiniteFigures) {
    const TrackingObservation cases[] = {
        {300, 0, 90, 45, 89.99, 40},  // azimuths a hundredth short of 180
        {300, 0, 90, 89.99, 50, 40},  // tracker 1 nearly straight up
        {300, 0, 120, 60, 45, 69.3},  // closest points nearly cancel
    };
    for (const TrackingObservation& readings : cases) {
        RecordingNotifier notifier;
        const auto result = reduce_tracking(readings, notifier);
        ASSERT_TRUE(result.has_value()) << readings.azimuth2 << " " << readings.elevation2;
        EXPECT_TRUE(notifier.messages.empty());
        for (const TrackingReduction& r : {result->geodesic, result->midpoint}) {
            EXPECT_TRUE(std::isfinite(r.altitude_ft));
            EXPECT_TRUE(std::isfinite(r.error_pct));
        }
    }
}

}  // namespace
}  // namespace altiq
