// The closing under the sound and haptics switches, and under the debug keys.
#include <gtest/gtest.h>

#include "game/trap/gtrap.h"
#include "scenario/trap/closing_log.h"

namespace {

using platform::Event;
using testing_support::SimDriver;
using namespace trap_test;

struct Switches {
    double sound, haptics;
    bool snap, haptic21, haptic84, haptic27;
    int hapticStops;
};

class TrapClosingSwitches : public ::testing::TestWithParam<Switches> {};

TEST_P(TrapClosingSwitches, SoundAndHapticsGateTheirOwnParts) {
    const Switches s = GetParam();
    SimDriver d(4);
    toBlasterPhase(d);
    d.v().ligarsom = s.sound;
    d.v().vibracaoativar = s.haptics;
    throwTrap(d);
    d.takeEvents();
    std::vector<Event> all;
    for (const Frame& f : closing(d, 170)) all.insert(all.end(), f.events.begin(), f.events.end());
    EXPECT_EQ(hasSound(all, Event::Op::Sound, "snd_gtrapend"), s.snap);
    EXPECT_EQ(hasSound(all, Event::Op::SoundStop, "snd_ghosttrap"), s.snap);
    EXPECT_EQ(haptics(all, 21) == 1, s.haptic21);
    EXPECT_EQ(haptics(all, 84) == 1, s.haptic84);
    EXPECT_EQ(haptics(all, 27) == 1, s.haptic27);
    EXPECT_EQ(testing_support::countOps(all, Event::Op::HapticStop), s.hapticStops);
    // The firing loop is stopped at the capture whatever the switches.
    EXPECT_TRUE(hasSound(all, Event::Op::SoundStop, "snd_nblasterrun"));
    EXPECT_EQ(d.count("resultadosfinais"), 1);
}

INSTANTIATE_TEST_SUITE_P(Closing, TrapClosingSwitches,
                         ::testing::Values(Switches{1, 1, true, true, true, true, 2},
                                           Switches{0, 1, false, false, true, true, 1},
                                           Switches{1, 0, true, false, false, false, 0},
                                           Switches{0, 0, false, false, false, false, 0}));

// A key press needs a frame up between presses.
void pressA(SimDriver& d) { d.run("key A\nframes 2"); }

TEST(TrapClosing, KeyAStopsAtThirtyAndTheClosingStillEnds) {
    SimDriver d(6);
    toBlasterPhase(d);
    pressA(d);
    EXPECT_EQ(d.v().gtled, 0);  // no closing trap, nothing to light
    d.run("key 3\nframes 1");
    pressA(d);
    EXPECT_EQ(d.v().gtled, 1);  // also before the panel shows
    for (int i = 0; i < 40; ++i) pressA(d);
    EXPECT_EQ(d.v().gtled, 30);
    // Past 30 the stripes, which wait for exactly 30, would never come.
    d.frames(200);
    EXPECT_EQ(d.count("gtlistraesq"), 1);
    EXPECT_EQ(d.count("resultadosfinais"), 1);
    EXPECT_EQ(d.v().stoptimer, 1);
}

TEST(TrapClosing, KeyALightsOneColumnPerPressWhateverTheNumberOfTraps) {
    SimDriver d(6);
    toBlasterPhase(d);
    d.run("key 3\nframes 2\nkey 3\nframes 2");
    ASSERT_EQ(d.count("gtrap"), 2);
    pressA(d);
    EXPECT_EQ(d.v().gtled, 1);
}

// Runs the closing on until it has surely ended and checks that it ended once, one yellow
// column a frame, with one panel on the screen.
void expectOneClosing(SimDriver& d) {
    std::vector<Event> all;
    double lastYellow = d.v().gtled2;
    int panelsAtFull = -1;
    for (int k = 0; k < 220; ++k) {
        d.frames(1);
        EXPECT_LE(d.v().gtled2 - lastYellow, 1) << k;
        lastYellow = d.v().gtled2;
        if (d.v().gtled == 30 && panelsAtFull < 0) panelsAtFull = drawn(d, "gtrap");
        const auto ev = d.takeEvents();
        all.insert(all.end(), ev.begin(), ev.end());
    }
    EXPECT_EQ(panelsAtFull, 1);
    EXPECT_EQ(d.v().gtled2, 30);
    EXPECT_EQ(d.count("resultadosfinais"), 1);
    EXPECT_EQ(d.v().stoptimer, 1);
    EXPECT_EQ(haptics(all, 27), 1);
    EXPECT_EQ(haptics(all, 21), 1);
}

TEST(TrapClosing, KeyThreeTwiceStillClosesOnce) {
    SimDriver d(6);
    toBlasterPhase(d);
    d.run("key 3\nframes 5\nkey 3\nframes 1");
    ASSERT_EQ(d.count("gtrap"), 2);
    expectOneClosing(d);
}

TEST(TrapClosing, KeyThreeDuringACaptureStillClosesOnce) {
    SimDriver d(6);
    toBlasterPhase(d);
    d.game().create("ghostdead", 240, 300);
    d.run("frames 30\nkey 3\nframes 1");
    ASSERT_EQ(d.count("gtrap"), 2);
    expectOneClosing(d);
}

TEST(TrapClosing, KeyABeforeThePanelSnapsShutOnce) {
    SimDriver d(6);
    toBlasterPhase(d);
    d.run("key 3\nframes 1");
    for (int i = 0; i < 29; ++i) pressA(d);
    ASSERT_EQ(d.v().gtled, 29);
    ASSERT_EQ(d.first<game::gtrap>()->ativarleds, 0);  // the panel is still to come
    std::vector<Event> all = d.takeEvents();
    for (int k = 0; k < 40; ++k) {
        d.frames(1);
        const auto ev = d.takeEvents();
        all.insert(all.end(), ev.begin(), ev.end());
    }
    EXPECT_EQ(d.v().gtled, 30);
    int snaps = 0;
    for (const Event& e : all) snaps += e.op == Event::Op::Sound && e.name == "snd_gtrapend";
    EXPECT_EQ(snaps, 1);
    EXPECT_EQ(haptics(all, 21), 1);
}

TEST(TrapClosing, KeyThreeClosesWithNoCapture) {
    SimDriver d(6);
    toBlasterPhase(d);
    d.run("key 3\nframes 165");
    EXPECT_EQ(d.count("ghostdead"), 0);
    EXPECT_EQ(d.count("resultadosfinais"), 1);
    EXPECT_EQ(d.v().gtled2, 30);
    EXPECT_EQ(d.v().stoptimer, 1);
}

}  // namespace
