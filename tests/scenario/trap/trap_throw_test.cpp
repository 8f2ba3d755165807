#include <gtest/gtest.h>

#include <cmath>

#include "game/blaster/effects.h"
#include "game/trap/trap_effects.h"
#include "scenario/trap/trap_support.h"

namespace {

using platform::Event;
using testing_support::SimDriver;
using namespace trap_test;

TEST(TrapThrow, SlidesTwentySixFramesThenOpensExactlyOnItsMark) {
    SimDriver d(11);
    toBlasterPhase(d);
    d.takeEvents();
    d.run("key 2\nframes 1");
    // The tip shows from the throw, not from the opening.
    ASSERT_EQ(d.count("ban_cap"), 1);
    EXPECT_DOUBLE_EQ(d.first("ban_cap")->x, 240);
    EXPECT_DOUBLE_EQ(d.first("ban_cap")->y, 325);
    int framesSliding = 1;
    double restX = 0, restY = 0;
    while (d.count("ghosttrap2") == 0 && framesSliding < 40) {
        restX = d.first("ghosttrap1")->x;
        restY = d.first("ghosttrap1")->y;
        d.frames(1);
        ++framesSliding;
    }
    EXPECT_EQ(framesSliding, 26);
    EXPECT_EQ(d.count("ghosttrap1"), 0);
    EXPECT_LT(std::hypot(restX - 240, restY - 650), 0.25);
    const engine::Entity* open = d.first("ghosttrap2");
    EXPECT_EQ(open->x, 240);
    EXPECT_EQ(open->y, 650);
    const auto ev = d.takeEvents();
    ASSERT_TRUE(hasSound(ev, Event::Op::Sound, "snd_ghosttrap"));
    for (const Event& e : ev)
        if (e.name == "snd_ghosttrap") {
            EXPECT_TRUE(e.loop);
        }
}

TEST(TrapThrow, WithSoundOffTheTrapOpensSilently) {
    SimDriver d(11);
    toBlasterPhase(d);
    d.v().ligarsom = 0;
    d.takeEvents();
    throwTrap(d);
    EXPECT_EQ(d.count("ghosttrap2"), 1);
    EXPECT_FALSE(hasSound(d.takeEvents(), Event::Op::Sound, "snd_ghosttrap"));
}

TEST(TrapThrow, OpenTrapDrawsUnderlayThenItselfThenCapturePoint) {
    SimDriver d(11);
    toBlasterPhase(d);
    throwTrap(d);
    for (int f = 0; f < 12; ++f) {
        d.frames(1);
        const auto& ops = d.game().draw().ops();
        std::vector<const engine::DrawOp*> trap;
        for (const auto& op : ops)
            if (op.sprite == "spr_trapunder" || op.sprite == "ghosttrap2" ||
                op.sprite == "spr_trapcapture")
                trap.push_back(&op);
        ASSERT_EQ(trap.size(), 3u);
        EXPECT_EQ(trap[0]->sprite, "spr_trapunder");
        EXPECT_EQ(trap[1]->sprite, "ghosttrap2");
        EXPECT_EQ(trap[2]->sprite, "spr_trapcapture");
        EXPECT_EQ(trap[0]->x, 240);
        EXPECT_EQ(trap[0]->y, 650);
        EXPECT_EQ(trap[2]->x, 240);
        EXPECT_EQ(trap[2]->y, 300);
        // Both extra pictures run on the trap's own animation counter.
        EXPECT_EQ(trap[0]->frame, trap[1]->frame);
        EXPECT_EQ(trap[2]->frame, trap[1]->frame);
    }
}

TEST(TrapThrow, AimMarkFadesOverTwentyDrawsThenTheNextOneComes) {
    SimDriver d(11);
    toBlasterPhase(d);
    d.run("key 2\nframes 25");
    ASSERT_EQ(d.count("ghosttrapmira2"), 0);
    std::vector<double> alphas;
    engine::EntityId firstMark = 0;
    for (int f = 0; f < 21; ++f) {
        d.frames(1);
        const auto marks = spritesNamed(d, "ghosttrapmira2");
        ASSERT_EQ(marks.size(), 1u) << "frame " << f;
        EXPECT_EQ(marks[0].x, 240);
        EXPECT_EQ(marks[0].y, 300);
        alphas.push_back(marks[0].alpha);
        if (f == 0) firstMark = d.first("ghosttrapmira2")->id();
        if (f == 19) {
            EXPECT_EQ(d.count("ghosttrapmira2"), 0);  // gone after its 20th draw
        }
        if (f == 20) {
            EXPECT_NE(d.first("ghosttrapmira2")->id(), firstMark);
        }
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_NEAR(alphas[static_cast<std::size_t>(i)], 1 - 0.05 * i, 1e-9);
    EXPECT_DOUBLE_EQ(alphas[20], 1);
}

TEST(TrapThrow, CaptureHidesTheAimMarkAndCapturePointOnItsFrame) {
    SimDriver d(11);
    toBlasterPhase(d);
    throwTrap(d);
    d.frames(5);
    ASSERT_EQ(drawn(d, "ghosttrapmira2"), 1);
    d.game().create("ghostdead", 240, 300);
    d.frames(1);
    EXPECT_EQ(drawn(d, "ghosttrapmira2"), 0);
    EXPECT_EQ(drawn(d, "spr_trapcapture"), 0);
    // The mark freezes unseen: no fading, no new marks.
    const auto* mark = d.first<game::ghosttrapmira2>();
    ASSERT_NE(mark, nullptr);
    const double frozen = mark->meualpha;
    const auto id = mark->id();
    d.frames(40);
    EXPECT_EQ(d.count("ghosttrapmira2"), 1);
    EXPECT_EQ(d.first("ghosttrapmira2")->id(), id);
    EXPECT_DOUBLE_EQ(d.first<game::ghosttrapmira2>()->meualpha, frozen);
}

TEST(TrapThrow, CaptureBeforeTheThrowNeverShowsAimMarkOrCapturePoint) {
    SimDriver d(11);
    toBlasterPhase(d);
    d.game().create("ghostdead", 240, 300);
    d.game().create("ghosttrap1", 28, 862);
    for (int f = 0; f < 60; ++f) {
        d.frames(1);
        EXPECT_EQ(drawn(d, "ghosttrapmira2"), 0);
        EXPECT_EQ(drawn(d, "spr_trapcapture"), 0);
    }
    EXPECT_EQ(d.count("ghosttrap2"), 1);
    EXPECT_EQ(d.count("ghosttrapmira2"), 1);  // made once, never drawn
}

TEST(TrapThrow, SuctionParticlesFlyIntoTheTrapAndStayFew) {
    SimDriver d(5);
    toBlasterPhase(d);
    throwTrap(d);
    int most = 0;
    for (int f = 0; f < 150; ++f) {
        d.frames(1);
        most = std::max(most, d.count("ghosttrapfx2"));
        d.game().each<game::ghosttrapfx2>([](game::ghosttrapfx2& p) {
            EXPECT_GE(p.meutamanho, 0.1);
            EXPECT_LT(p.meutamanho, 1.0);
            EXPECT_EQ(p.xscale, p.meutamanho);
            EXPECT_EQ(p.speed, std::floor(p.speed));
            EXPECT_GE(p.speed, 10);
            EXPECT_LE(p.speed, 15);
            // The step that finds it on the trap's line removes it: it never moves past twice.
            EXPECT_LT(p.y, 650 + p.speed);
        });
    }
    EXPECT_GT(most, 5);
    EXPECT_LE(most, 40);
}

TEST(TrapThrow, SparkDebrisFliesThirtyToSixtyFrames) {
    SimDriver d(5);
    toBlasterPhase(d);
    for (int i = 0; i < 10; ++i) d.game().create("ghosttrapfx3", 240, 400);
    d.game().each<game::ghosttrapfx3>([](game::ghosttrapfx3& p) {
        EXPECT_GE(p.speed, 20);
        EXPECT_LE(p.speed, 25);
        EXPECT_EQ(p.friction, 0);
        EXPECT_GE(p.meutamanho, 1);
        EXPECT_LT(p.meutamanho, 2);
    });
    d.frames(29);
    EXPECT_EQ(d.count("ghosttrapfx3"), 10);
    d.frames(31);
    EXPECT_EQ(d.count("ghosttrapfx3"), 0);
}

}  // namespace
