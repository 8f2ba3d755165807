#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/blaster/nbghost.h"
#include "game/trap/ghostdead.h"
#include "scenario/trap/closing_log.h"

namespace {

using platform::Event;
using testing_support::SimDriver;
using namespace trap_test;

TEST(TrapClosing, TimelineFromTheCaptureFrameByFrame) {
    SimDriver d(21);
    toBlasterPhase(d);
    throwTrap(d);
    d.takeEvents();
    const auto log = closing(d, 175);

    const auto& cap = log[0].events;
    const std::size_t runStop = indexOf(cap, Event::Op::SoundStop, "snd_nblasterrun", 0);
    const std::size_t hapStop = indexOf(cap, Event::Op::HapticStop, "", 0);
    const std::size_t hap84 = indexOf(cap, Event::Op::Haptic, "", 84);
    ASSERT_LT(hap84, cap.size());
    EXPECT_LT(runStop, hapStop);
    EXPECT_LT(hapStop, hap84);
    EXPECT_EQ(d.v().atirando, 0);

    for (int k = 0; k < 80; ++k) EXPECT_EQ(log[k].panel + log[k].off + log[k].red, 0) << k;
    EXPECT_EQ(log[80].panel, 1);
    EXPECT_EQ(log[80].off, 90);  // 30 columns of 3, all unlit
    EXPECT_EQ(log[80].red, 0);
    for (int k = 81; k <= 110; ++k) {
        EXPECT_EQ(log[k].red, 3 * (k - 80)) << k;
        EXPECT_EQ(log[k].off, 90 - 3 * (k - 80)) << k;
    }

    // The snap shut comes on the frame the last red column lights.
    int snaps = 0;
    for (int k = 0; k <= 175; ++k) {
        const auto& ev = log[k].events;
        if (!hasSound(ev, Event::Op::Sound, "snd_gtrapend")) continue;
        ++snaps;
        EXPECT_EQ(k, 110);
        EXPECT_TRUE(hasSound(ev, Event::Op::SoundStop, "snd_ghosttrap"));
        EXPECT_TRUE(hasSound(ev, Event::Op::SoundStop, "snd_nblasterrun"));
        EXPECT_LT(indexOf(ev, Event::Op::HapticStop, "", 0),
                  indexOf(ev, Event::Op::Haptic, "", 21));
        EXPECT_EQ(haptics(ev, 21), 1);
    }
    EXPECT_EQ(snaps, 1);
    EXPECT_FALSE(log[109].stripes);
    EXPECT_TRUE(log[110].stripes);

    // The stripes meet at 240 and the yellow sweep follows on the next frames.
    const auto* left = d.first("gtlistraesq");
    const auto* right = d.first("gtlistradir");
    EXPECT_NEAR(left->x, 240, 1e-9);
    EXPECT_NEAR(right->x, 240, 1e-9);
    EXPECT_EQ(log[130].gtled2ativ, 0);
    EXPECT_EQ(log[131].gtled2ativ, 1);
    for (int k = 132; k <= 161; ++k) {
        EXPECT_EQ(log[k].yellow, 3 * (k - 131)) << k;
        EXPECT_EQ(log[k].red, 90 - 3 * (k - 131)) << k;
    }

    // The hunt ends on the frame with 29 yellow columns, not with 30.
    const auto end = std::find_if(log.begin(), log.end(), [](const Frame& f) { return f.results; });
    ASSERT_NE(end, log.end());
    const auto kEnd = static_cast<std::size_t>(end - log.begin());
    EXPECT_EQ(kEnd, 160u);
    EXPECT_EQ(log[kEnd].gtled2, 29);
    EXPECT_EQ(log[kEnd + 1].gtled2, 30);
    EXPECT_EQ(log[kEnd - 1].stoptimer, 0);
    EXPECT_EQ(log[kEnd].stoptimer, 1);
    EXPECT_EQ(haptics(log[kEnd].events, 27), 1);
    int haptic27 = 0;
    for (const Frame& f : log) haptic27 += haptics(f.events, 27);
    EXPECT_EQ(haptic27, 1);
    EXPECT_EQ(log.back().results, 1);
    EXPECT_EQ(log.back().yellow, 90);
    // The clock ran through the whole closing and stopped there.
    EXPECT_EQ(log[kEnd].yourtime, log[kEnd - 1].yourtime + 1);
    EXPECT_EQ(log.back().yourtime, log[kEnd].yourtime);
    EXPECT_EQ(d.count("ghosttrap2"), 1);
}

TEST(TrapClosing, SqueezeShowsEveryScaleOfItsSwingsThenVanishes) {
    // In tenths, per swing: the lower turning values show twice, the upper ones once, and the
    // final 0.1 is reached but not drawn.
    const std::vector<int> shown = {
        10, 9,  8,  7,  6,  5,  4,  3,  2,  1,  0,  -1, -2, -3, -4, -5, -6, -7, -8, -9,  //
        -9, -8, -7, -6, -5, -4, -3, -2, -1, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,       //
        8,  7,  6,  5,  4,  3,  2,  1,  0,  -1, -2, -3, -4, -5, -6, -7,                  //
        -7, -6, -5, -4, -3, -2, -1, 0,  1,  2,  3,  4,  5,  6,  7,                       //
        6,  5,  4,  3,  2,  1,  0,  -1, -2, -3, -4, -5,                                  //
        -5, -4, -3, -2, -1, 0,  1,  2,  3,  4,  5,                                       //
        4,  3,  2,  1,  0,  -1, -2, -3,                                                  //
        -3, -2, -1, 0,  1,  2,  3,                                                       //
        2,  1,  0,  -1,                                                                  //
        -1, 0};
    ASSERT_EQ(shown.size(), 114u);
    SimDriver d(3);
    toBlasterPhase(d);
    auto* dead = static_cast<game::ghostdead*>(d.game().create("ghostdead", 240, 300));
    const auto id = dead->id();
    // Made between frames, its first showing is its starting scale.
    EXPECT_EQ(dead->variacao, 1);
    const double y0 = dead->y;
    for (std::size_t k = 1; k < shown.size(); ++k) {
        d.frames(1);
        const auto draws = spritesNamed(d, "ghostdead");
        ASSERT_EQ(draws.size(), 1u) << k;
        EXPECT_NEAR(draws[0].xscale, shown[k] / 10.0, 1e-9) << k;
        EXPECT_EQ(draws[0].yscale, 1);
        EXPECT_EQ(draws[0].angle, 0);
        EXPECT_NEAR(draws[0].y, y0 + 2.0 * static_cast<double>(k), 1e-9);
    }
    d.frames(1);
    EXPECT_EQ(drawn(d, "ghostdead"), 0);
    const auto* after = static_cast<const game::ghostdead*>(d.game().find(id));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->final, 1);
    EXPECT_NEAR(after->variacao, 0.1, 1e-9);
    d.frames(30);
    EXPECT_EQ(drawn(d, "ghostdead"), 0);  // it keeps sinking unseen
    EXPECT_NEAR(d.game().find(id)->y, y0 + 2.0 * 144, 1e-9);
}

TEST(TrapClosing, CaptureClearsTheCatchAndStopsFiring) {
    SimDriver d(3);
    toBlasterPhase(d);
    d.game().create("grab", 240, 300);
    d.game().create("jaula", 240, 300);
    d.game().create("jaulafx", 240, 300);
    d.game().create("jaulafx", 240, 300);
    d.v().atirando = 1;
    d.game().create("ghostdead", 240, 300);
    EXPECT_EQ(d.count("grab") + d.count("jaula") + d.count("jaulafx"), 0);
    EXPECT_EQ(d.v().atirando, 0);
    EXPECT_EQ(d.count("gtrap"), 1);
}

TEST(TrapClosing, ARealCaptureShowsTheWholeGhostFirstAndSqueezesTill113) {
    SimDriver d(3);
    toBlasterPhase(d);
    d.frames(45);
    auto* beaten = d.first<game::nbghost>();
    ASSERT_NE(beaten, nullptr);
    beaten->energia = 0;
    beaten->x = 240;
    beaten->y = 300;
    beaten->speed = 0;
    d.frames(1);  // frame 0: the wrangled ghost captures itself in its step
    ASSERT_EQ(d.count("ghostdead"), 1);
    EXPECT_EQ(d.count("ghosttrap1"), 1);  // thrown right after, on the same frame
    std::vector<double> scales;
    for (int k = 0; k <= 120; ++k) {
        if (k > 0) d.frames(1);
        const auto draws = spritesNamed(d, "ghostdead");
        if (draws.empty()) break;
        scales.push_back(draws[0].xscale);
        EXPECT_EQ(drawn(d, "gtrap"), k >= 80 ? 1 : 0) << k;
    }
    ASSERT_EQ(scales.size(), 114u);  // frames 0 to 113
    EXPECT_EQ(scales.front(), 1);
    EXPECT_NEAR(scales[1], 0.9, 1e-9);
    EXPECT_NEAR(scales.back(), 0, 1e-9);
}

}  // namespace
