// The ghost's entrance into the blaster phase.
#include "blaster_phase.h"
#include "engine/geometry.h"

namespace {

using blaster_test::BlasterPhase;
using blaster_test::kEntranceFrames;
using platform::Event;
using testing_support::countOps;

using Entrance = BlasterPhase;

TEST_F(Entrance, GlidesFortyTimesToRestAt234ThenLeavesTheWrangledGhostThere) {
    // The blaster's own frame made the first move; n moves lie 12n - 0.15n(n+1) along.
    for (int n = 1; n <= kEntranceFrames; ++n) {
        if (n > 1) d.frames(1);
        const auto* intro = d.first("ghost_intro");
        ASSERT_NE(intro, nullptr) << n;
        EXPECT_NEAR(intro->x, 12.0 * n - 0.15 * n * (n + 1), 1e-9) << n;
        EXPECT_EQ(intro->y, 150);
        EXPECT_FALSE(d.game().exists("nbghost")) << n;
    }
    EXPECT_NEAR(d.first("ghost_intro")->x, 234, 1e-9);
    d.frames(1);
    EXPECT_FALSE(d.game().exists("ghost_intro"));
    ASSERT_TRUE(d.game().exists("nbghost"));
    // Made at the resting point, then moved once by its first motion.
    const auto& g = ghost();
    EXPECT_NEAR(engine::pointDistance(234, 150, g.x, g.y), g.speed, 1e-9);
    EXPECT_EQ(g.energia, 410);
    EXPECT_EQ(g.friction, 0.3);
}

TEST_F(Entrance, NeitherTheGaugeNorTheCursorShowsUntilTheGhostIsIn) {
    d.frames(kEntranceFrames - 1);
    EXPECT_TRUE(sprites("spr_esquenta").empty());
    const auto rects = ops(engine::DrawOp::Kind::Rect);
    EXPECT_TRUE(std::none_of(rects.begin(), rects.end(),
                             [](const engine::DrawOp* r) { return r->x1 == 10; }));
    EXPECT_TRUE(sprites("nblastercursor").empty());
    d.frames(1);
    EXPECT_EQ(sprites("nblastercursor").size(), 1u);
}

class PressDuringEntrance : public BlasterPhase, public ::testing::WithParamInterface<int> {};

TEST_P(PressDuringEntrance, DoesNothing) {
    d.frames(GetParam());
    d.run("press 240 400\nframes 1");
    EXPECT_EQ(d.v().atirando, 0);
    EXPECT_FALSE(d.game().exists("flash"));
    const auto events = d.takeEvents();
    EXPECT_EQ(countOps(events, Event::Op::Sound), 0);
    EXPECT_EQ(countOps(events, Event::Op::Haptic), 0);
}

INSTANTIATE_TEST_SUITE_P(Blaster, PressDuringEntrance, ::testing::Values(0, 20, 38));

class EntranceTip : public ::testing::TestWithParam<double> {};

TEST_P(EntranceTip, ShowsWhateverTheTipsSwitch) {
    testing_support::SimDriver d(3);
    d.startHunt();
    d.v().dicas = GetParam();
    d.run("key 1\nframes 1");
    const auto* tip = d.first("ban_fwg");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->x, 240);
    EXPECT_EQ(tip->y, 325);
}

INSTANTIATE_TEST_SUITE_P(Blaster, EntranceTip, ::testing::Values(1.0, 0.0));

}  // namespace
