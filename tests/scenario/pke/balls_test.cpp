// The meter balls: their pace against the reading, their landings and their trails.
#include <gtest/gtest.h>

#include <set>

#include "search_driver.h"

namespace {

using pke_testing::SearchDriver;
using platform::Event;

struct BallCase {
    double mode, reading;
    std::string_view ball, trail;
    int period;
    double speedAfterLaunch;  // a mode-1 ball that flies its whole arc in one frame has stopped
    double landingX;          // the button it lights
    bool pulses, trails;
};

void PrintTo(const BallCase& c, std::ostream* os) { *os << c.ball << " at reading " << c.reading; }

class MeterBalls : public ::testing::TestWithParam<BallCase> {};

TEST_P(MeterBalls, PaceSpeedAndLandingFollowTheReading) {
    const BallCase c = GetParam();
    SearchDriver d;
    d.v().pkemodo = c.mode;
    d.takeEvents();
    std::set<engine::EntityId> balls, glows;
    std::vector<std::int64_t> launches;
    bool trailSeen = false;
    int glowsAtButton = 0;
    for (int frame = 0; frame < 100; ++frame) {
        // Held for the whole run: the generator and a new ball see it as set, the trails
        // of that frame a quarter less, after the meter's drain.
        d.v().medidorpke = c.reading;
        d.frameAway();
        for (const auto* e : d.game().liveEntities()) {
            if (e->kindName() == c.ball && balls.insert(e->id()).second) {
                launches.push_back(d.game().frameNumber());
                EXPECT_NEAR(e->speed, c.speedAfterLaunch, 1e-9);
            }
            if (e->kindName() == "pkebrilho" && glows.insert(e->id()).second)
                glowsAtButton += e->x == c.landingX && e->y == 592;
            trailSeen |= e->kindName() == c.trail;
        }
    }
    ASSERT_GE(launches.size(), 3u);
    for (std::size_t i = 1; i < launches.size(); ++i)
        EXPECT_EQ(launches[i] - launches[i - 1], c.period);
    EXPECT_EQ(trailSeen, c.trails);

    int beeps = 0, pulses = 0;
    for (const auto& e : d.takeEvents()) {
        beeps += e.op == Event::Op::Sound && e.name == "snd_beep";
        pulses += e.op == Event::Op::Haptic && e.effect == 99;
    }
    EXPECT_GE(glowsAtButton, 2);
    EXPECT_EQ(glowsAtButton, static_cast<int>(glows.size()));
    EXPECT_EQ(beeps, glowsAtButton);
    EXPECT_EQ(pulses, c.pulses ? glowsAtButton : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, MeterBalls,
    ::testing::Values(BallCase{1, 0, "pkebv", "rastrobv", 30, 30, 398, true, true},
                      BallCase{2, 0, "pkeba", "rastroba", 30, 30, 82, true, true},
                      BallCase{1, 50, "pkebv", "rastrobv", 17, 350, 398, true, true},
                      BallCase{1, 110, "pkebv", "rastrobv", 5, 0, 398, false, false},
                      BallCase{2, 100, "pkeba", "rastroba", 5, 670, 82, true, true},
                      BallCase{2, 101, "pkeba", "rastroba", 5, 676.4, 82, false, true}));

TEST(MeterBalls, ABallInFlightFinishesItsFlightAcrossAModeSwitch) {
    SearchDriver d;
    d.frameAway();  // hunt frame 2: the first mode-1 ball sets off
    ASSERT_EQ(d.count("pkebv"), 1);
    const std::int64_t launched = d.game().frameNumber();
    d.v().pkemodo = 2;
    int frames = 0;
    while (d.count("pkebv") == 1 && frames++ < 40) d.frameAway();
    ASSERT_EQ(d.count("pkebv"), 0);
    const engine::Entity* glow = d.first("pkebrilho");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->x, 398);
    while (d.game().frameNumber() < launched + 29) d.frameAway();
    EXPECT_EQ(d.count("pkeba"), 0);
    d.frameAway();
    EXPECT_EQ(d.count("pkeba"), 1);
}

TEST(MeterBalls, TheArcStaysOnScreenAndEndsBelowTheLandingLine) {
    SearchDriver d;
    d.frameAway();
    double lowest = 0;
    while (const engine::Entity* b = d.first("pkebv")) {
        EXPECT_GE(b->x, 0);
        EXPECT_LE(b->x, 480);
        EXPECT_GE(b->y, 100);
        lowest = std::max(lowest, b->y);
        d.frameAway();
    }
    EXPECT_GE(lowest, 550);
}

}  // namespace
