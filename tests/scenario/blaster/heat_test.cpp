// Firing, heat, the cool-down and the firing sounds of the blaster.
#include "blaster_phase.h"
#include "engine/geometry.h"
#include "game/blaster/effects.h"
#include "game/blaster/nblaster.h"

namespace {

using blaster_test::BlasterPhase;
using blaster_test::kAimAway;
using blaster_test::soundFrames;
using platform::Event;
using testing_support::countOps;

class Heat : public BlasterPhase {
  protected:
    void SetUp() override {
        BlasterPhase::SetUp();
        endEntrance();
        d.run(std::string(kAimAway) + "\nframes 1");
        d.takeEvents();
    }
    double heat() { return d.v().nblasteresquenta; }
};

TEST_F(Heat, SevenHundredFramesOfFireOverheatAndCoolDownFor120Frames) {
    d.run("press 240 400\nframes 699");
    EXPECT_NEAR(heat(), game::heat::kOverheat - game::heat::kPerFiringFrame, 1e-9);
    EXPECT_FALSE(d.game().exists("resfria"));
    EXPECT_EQ(d.v().atirando, 1);
    d.takeEvents();

    d.frames(1);
    const auto overheat = d.game().frameNumber();
    EXPECT_EQ(heat(), game::heat::kOverheat);
    EXPECT_TRUE(d.game().exists("resfria"));
    EXPECT_TRUE(d.game().exists("ban_ttg"));
    EXPECT_EQ(d.v().atirando, 0);
    const auto events = d.takeEvents();
    EXPECT_EQ(soundFrames(events, Event::Op::Sound, "snd_nblasterstop"),
              std::vector<std::int64_t>{overheat});
    EXPECT_EQ(soundFrames(events, Event::Op::SoundStop, "snd_nblasterrun").size(), 1u);
    EXPECT_EQ(countOps(events, Event::Op::HapticStop), 1);

    // A fresh press during the cool-down is refused.
    d.run("release\nframes 1\npress 240 400\nframes 1");
    EXPECT_EQ(d.v().atirando, 0);
    EXPECT_FALSE(d.game().exists("flash"));
    EXPECT_EQ(countOps(d.takeEvents(), Event::Op::Haptic), 0);

    d.frames(static_cast<int>(overheat + game::heat::kCoolDownFrames - 1 - d.game().frameNumber()));
    EXPECT_TRUE(d.game().exists("resfria"));
    EXPECT_EQ(heat(), game::heat::kOverheat);
    d.frames(1);
    EXPECT_FALSE(d.game().exists("resfria"));
    EXPECT_EQ(heat(), 0);
    // The touch still held does not resume firing.
    EXPECT_EQ(d.v().atirando, 0);
}

TEST_F(Heat, TheGaugeShowsEverySegmentTintedRedThroughTheCoolDownAndEmptiesAfter) {
    d.run("press 240 400\nframes 700");
    // From the overheat frame to the last frame of the cool-down.
    for (int wait : {0, 60, 59}) {
        if (wait > 0) d.frames(wait);
        EXPECT_TRUE(d.game().exists("resfria"));
        EXPECT_EQ(sprites("spr_esquenta").size(), 21u) << wait;
        const auto rects = ops(engine::DrawOp::Kind::Rect);
        EXPECT_EQ(std::count_if(rects.begin(), rects.end(),
                                [](const engine::DrawOp* r) {
                                    return r->x1 == 10 && r->filled && r->colour == engine::kRed;
                                }),
                  1)
            << wait;
    }
    ASSERT_FALSE(sprites("spr_esquenta").empty());
    const auto cap = sprites("spr_esquenta").back();
    EXPECT_EQ(cap->y, 130);
    EXPECT_EQ(cap->yscale, 0.4);
    EXPECT_EQ(cap->angle, 1);
    d.frames(1);
    EXPECT_FALSE(d.game().exists("resfria"));
    EXPECT_TRUE(sprites("spr_esquenta").empty());
}

TEST_F(Heat, HeatFallsOnlyWhileNeitherFiringNorCooling) {
    d.run("press 240 400\nframes 100\nrelease\nframes 1");
    const double released = heat();
    EXPECT_NEAR(released, 100 * 0.015 - 0.01, 1e-9);
    d.frames(149);
    EXPECT_NEAR(heat(), 0, 1e-9);
    d.frames(5);
    EXPECT_EQ(heat(), 0);
}

TEST_F(Heat, TheIntroSoundThenTheLoopOnTheFirstFrameAfterIt) {
    d.run("press 240 400\nframes 40");
    const auto events = d.takeEvents();
    const auto intro = soundFrames(events, Event::Op::Sound, "snd_nutronacomintro");
    ASSERT_EQ(intro.size(), 1u);
    const auto loop = soundFrames(events, Event::Op::Sound, "snd_nblasterrun");
    EXPECT_EQ(loop, std::vector<std::int64_t>{intro[0] + 30});
    for (const auto& e : events)
        if (e.op == Event::Op::Sound) {
            EXPECT_EQ(e.loop, e.name == "snd_nblasterrun") << e.name;
        }
    EXPECT_EQ(countOps(events, Event::Op::Haptic), 1);
}

TEST_F(Heat, WithSoundOffNothingPlaysButTheBlasterStillFiresAndHeats) {
    d.v().ligarsom = 0;
    d.run("press 240 400\nframes 40\nrelease\nframes 1");
    EXPECT_EQ(countOps(d.takeEvents(), Event::Op::Sound), 0);
    EXPECT_NEAR(heat(), 40 * 0.015 - 0.01, 1e-9);
}

struct ReleaseCase {
    const char* name;
    int framesHeld;
};

class Release : public Heat, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(Release, StopsBothFiringSoundsAndTheHapticsAndRemovesTheImpact) {
    d.run("press 240 400\nframes " + std::to_string(GetParam().framesHeld));
    ASSERT_EQ(d.count("fx1"), 1);
    d.takeEvents();
    d.run("release\nframes 1");
    const auto events = d.takeEvents();
    EXPECT_EQ(d.v().atirando, 0);
    EXPECT_EQ(d.count("fx1"), 0);
    EXPECT_EQ(countOps(events, Event::Op::HapticStop), 1);
    EXPECT_EQ(soundFrames(events, Event::Op::SoundStop, "snd_nblasterrun").size(), 1u);
    EXPECT_EQ(soundFrames(events, Event::Op::SoundStop, "snd_nutronacomintro").size(), 1u);
    EXPECT_FALSE(d.game().soundPlaying("snd_nutronacomintro"));
    EXPECT_FALSE(d.game().soundPlaying("snd_nblasterrun"));
    // Nothing starts again on the frames after.
    d.frames(5);
    EXPECT_EQ(countOps(d.takeEvents(), Event::Op::Sound), 0);
}

INSTANTIATE_TEST_SUITE_P(Blaster, Release,
                         ::testing::Values(ReleaseCase{"DuringTheIntro", 10},
                                           ReleaseCase{"DuringTheLoop", 45}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Heat, TheFlashIsDrawnFourTimesFading) {
    d.run("press 240 400\nframes 1");
    const auto rects = ops(engine::DrawOp::Kind::Rect);
    EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [](const engine::DrawOp* r) {
        return r->filled && r->x2 == 480 && r->y2 == 800 && r->colour == engine::kWhite &&
               std::abs(r->alpha - 0.8) < 1e-9;
    }));
    // Each drawing lowers the opacity it is drawn with next time.
    std::vector<double> next;
    for (int i = 0; i < 6; ++i) {
        if (const auto* f = static_cast<game::flash*>(d.first("flash")))
            next.push_back(f->meualpha);
        d.frames(1);
    }
    ASSERT_EQ(next.size(), 3u);
    const double expected[] = {0.6, 0.4, 0.2};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(next[i], expected[i], 1e-9);
    EXPECT_FALSE(d.game().exists("flash"));
}

TEST_F(Heat, TwoQuickShotsDrawTwoFlashes) {
    d.run("press 240 400\nframes 1\nrelease\nframes 1\npress 240 400\nframes 1");
    EXPECT_EQ(d.count("flash"), 2);
}

TEST_F(Heat, TheBlasterTurnsTowardTheCursorFromBelowTheScreen) {
    struct Case {
        double cx, cy;
    };
    for (const Case c : {Case{240, 300}, Case{440, 125}, Case{40, 525}}) {
        d.run(pointerAt(c.cx, c.cy) + "\nframes 2");
        const auto blaster = sprites("spr_nblaster");
        ASSERT_EQ(blaster.size(), 1u);
        const double ax = (240 + c.cx) / 2, ay = 800 + c.cy / 10;
        EXPECT_EQ(blaster[0]->x, ax);
        EXPECT_EQ(blaster[0]->y, ay);
        EXPECT_NEAR(blaster[0]->angle, engine::pointDirection(ax, ay, c.cx, c.cy), 1e-9);
        EXPECT_EQ(d.first("nblaster")->y, ay);
    }
}

}  // namespace
