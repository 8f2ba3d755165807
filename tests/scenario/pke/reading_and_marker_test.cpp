// The reading's climb under cover, the marker it brings, and the marker leaving again.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/pke/pkecursor.h"
#include "search_driver.h"

namespace {

using pke_testing::SearchDriver;

TEST(PkeReading, UnbrokenCoverClimbsFromZeroToFullInFiftySevenFrames) {
    SearchDriver d;
    ASSERT_EQ(d.v().medidorpke, 0);
    for (int frame = 1; frame <= 56; ++frame) d.frameOn("ghost");
    EXPECT_DOUBLE_EQ(d.v().medidorpke, 98.25);  // 2, then a net 1.75 a frame
    EXPECT_EQ(d.first<game::pkecursor>()->foca, 1);
    d.frameOn("ghost");
    EXPECT_DOUBLE_EQ(d.v().medidorpke, 100);
}

TEST(PkeReading, TheOtherModesGhostMovesNothing) {
    SearchDriver d;
    for (int frame = 0; frame < 10; ++frame) {
        // Both ghosts set out from one spot; keep the sensed one well clear of the cursor.
        engine::Entity* sensed = d.first("ghost");
        sensed->x = d.first("ghost2")->x < 240 ? 420 : 60;
        d.frameOn("ghost2");
    }
    EXPECT_EQ(d.v().medidorpke, 0);
    EXPECT_EQ(d.first<game::pkecursor>()->foca, 0);
}

TEST(PkeReading, StopsRisingAtOneHundredAndTwenty) {
    SearchDriver d;
    for (int frame = 0; frame < 120; ++frame) d.frameOn("ghost");
    // At 119.75 one more rise is allowed; from 121.75 the decay and the rise alternate.
    EXPECT_GE(d.v().medidorpke, 120);
    EXPECT_LT(d.v().medidorpke, 122);
}

TEST(PkeMarker, MadeOnTheFirstStepAtAFullReadingAndNeverTwice) {
    SearchDriver d;
    for (int frame = 0; frame < 57; ++frame) d.frameOn("ghost");
    EXPECT_EQ(d.count("marcadorghost"), 0) << "the rise itself does not mark";
    d.frameOn("ghost");
    ASSERT_EQ(d.count("marcadorghost"), 1);
    // The climb lands on exactly 100: the find is announced once, not made and lost again.
    const auto h = d.haptics();
    EXPECT_EQ(std::count(h.begin(), h.end(), 39), 1);
    EXPECT_EQ(std::count(h.begin(), h.end(), 36), 0);
    EXPECT_EQ(d.count("ban_tap"), 1);
    EXPECT_EQ(d.count("pkeflash"), 1);
    const engine::Entity* marker = d.first("marcadorghost");
    const engine::Entity* found = d.first("ghost");
    EXPECT_EQ(marker->x, found->x);
    EXPECT_EQ(marker->y, found->y);
    const double mx = marker->x, my = marker->y;

    for (int frame = 0; frame < 5; ++frame) d.frameOn("ghost");
    // The other ghost, sensed after a switch, is not marked: the first marker stays put.
    d.v().pkemodo = 2;
    for (int frame = 0; frame < 10; ++frame) d.frameOn("ghost2");
    EXPECT_GE(d.v().medidorpke, 100);
    ASSERT_EQ(d.count("marcadorghost"), 1);
    EXPECT_EQ(d.first("marcadorghost")->x, mx);
    EXPECT_EQ(d.first("marcadorghost")->y, my);
    EXPECT_EQ(d.count("recycle"), 1);
}

TEST(PkeMarker, LeavesWithABuzzAndTakesTheRecycleButtonWhenTheReadingDrops) {
    SearchDriver d;
    for (int frame = 0; frame < 58; ++frame) d.frameOn("ghost");
    ASSERT_EQ(d.count("marcadorghost"), 1);
    ASSERT_EQ(d.count("recycle"), 1);
    d.takeEvents();

    int frames = 0;
    while (d.v().medidorpke >= 100 && frames < 100) {
        EXPECT_EQ(d.count("marcadorghost"), 1);
        d.frameAway();
        ++frames;
    }
    EXPECT_EQ(d.count("marcadorghost"), 0);
    EXPECT_EQ(d.count("recycle"), 0);
    const auto buzzes = d.haptics();
    EXPECT_EQ(std::count(buzzes.begin(), buzzes.end(), 36), 1);
}

TEST(PkeMarker, FindingTheGhostAgainMarksItAgain) {
    SearchDriver d;
    for (int frame = 0; frame < 58; ++frame) d.frameOn("ghost");
    while (d.v().medidorpke >= 100) d.frameAway();
    ASSERT_EQ(d.count("marcadorghost"), 0);
    const int tips = d.count("ban_tap");
    d.takeEvents();
    for (int frame = 0; frame < 3; ++frame) d.frameOn("ghost");
    EXPECT_EQ(d.count("marcadorghost"), 1);
    EXPECT_EQ(d.count("recycle"), 1);
    EXPECT_EQ(d.count("ban_tap"), tips + 1);
    const auto h = d.haptics();
    EXPECT_EQ(std::count(h.begin(), h.end(), 39), 1);
    EXPECT_EQ(std::count(h.begin(), h.end(), 36), 0);
}

struct BuzzCase {
    double reading;
    bool covered;
    double vibration;
    bool buzzes;
};

class PkeBuzz : public ::testing::TestWithParam<BuzzCase> {};

TEST_P(PkeBuzz, EffectFifteenOnlyAtAReadingOfExactlyOneUnderCover) {
    const BuzzCase c = GetParam();
    SearchDriver d;
    d.v().vibracaoativar = c.vibration;
    d.v().medidorpke = c.reading;
    d.takeEvents();
    c.covered ? d.frameOn("ghost") : d.frameAway();
    const auto h = d.haptics();
    EXPECT_EQ(std::count(h.begin(), h.end(), 15), c.buzzes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Readings, PkeBuzz,
                         ::testing::Values(BuzzCase{1, true, 1, true}, BuzzCase{0, true, 1, false},
                                           BuzzCase{0.75, true, 1, false},
                                           BuzzCase{1.25, true, 1, false},
                                           BuzzCase{1, false, 1, false},
                                           BuzzCase{1, true, 0, false}));

TEST(PkeBuzz, AReadingThatFallsBackToOneBuzzesOnceAsTheCursorReturns) {
    SearchDriver d;
    d.takeEvents();
    d.frameOn("ghost");  // 0 -> 2: no buzz on a first touch
    for (int frame = 0; frame < 4; ++frame) d.frameAway();
    ASSERT_DOUBLE_EQ(d.v().medidorpke, 1);
    d.frameOn("ghost");
    d.frameOn("ghost");
    const auto h = d.haptics();
    EXPECT_EQ(std::count(h.begin(), h.end(), 15), 1);
}

}  // namespace
