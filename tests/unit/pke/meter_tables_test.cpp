// The meter's tables: wing angles and ball pace against the reading.
#include <gtest/gtest.h>

#include "game/pke/balls.h"
#include "game/pke/meter.h"

namespace {

struct WingRow {
    double reading, right, left;
};

class WingAngles : public ::testing::TestWithParam<WingRow> {};

TEST_P(WingAngles, TurnOneDegreeAtATimeAndStandLevelFromAFullReading) {
    const WingRow row = GetParam();
    const game::WingAngles a = game::wingAngles(row.reading);
    EXPECT_EQ(a.right, row.right);
    EXPECT_EQ(a.left, row.left);
}

INSTANTIATE_TEST_SUITE_P(Readings, WingAngles,
                         ::testing::Values(WingRow{0, 270, 270}, WingRow{1.75, 270, 270},
                                           WingRow{2, 271, 269}, WingRow{19.75, 279, 261},
                                           WingRow{20, 280, 260}, WingRow{60, 320, 220},
                                           WingRow{99.75, 359, 181}, WingRow{100, 0, 180},
                                           WingRow{120, 0, 180}));

struct PaceRow {
    double reading;
    int period;
    double speed;
};

class BallPace : public ::testing::TestWithParam<PaceRow> {};

TEST_P(BallPace, QuickensAndSpeedsUpAsTheReadingClimbs) {
    const PaceRow row = GetParam();
    EXPECT_EQ(game::ballPeriod(row.reading), row.period);
    EXPECT_NEAR(game::ballSpeed(row.reading), row.speed, 1e-9);
}

// Fractional periods are cut down to whole frames: 17.5 at 50 runs as 17.
INSTANTIATE_TEST_SUITE_P(Readings, BallPace,
                         ::testing::Values(PaceRow{0, 30, 30}, PaceRow{0.25, 29, 31.6},
                                           PaceRow{50, 17, 350}, PaceRow{96, 6, 644.4},
                                           PaceRow{100, 5, 670}, PaceRow{121.75, 5, 809.2}));

TEST(BallRoute, StartsAtTheLaunchPointAndEndsOnTheRightButtonBelowTheLandingLine) {
    const auto& pts = game::ballRoute().points;
    ASSERT_GE(pts.size(), 2u);
    EXPECT_EQ(pts.front().x, 40);
    EXPECT_EQ(pts.front().y, 150);
    EXPECT_GT(pts.back().y, 550);
    EXPECT_NEAR(pts.back().x, 398, 65);  // within the button's width
    for (const auto& p : pts) {
        EXPECT_GE(p.x, 10);
        EXPECT_LE(p.x, 470);
    }
}

}  // namespace
