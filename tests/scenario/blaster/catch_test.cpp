// Catching the wrangled ghost, wearing it down, flinging it into the walls, capture.
#include "blaster_phase.h"
#include "engine/geometry.h"

namespace {

using blaster_test::BlasterPhase;
using blaster_test::soundFrames;
using platform::Event;

class Catch : public BlasterPhase {
  protected:
    void SetUp() override {
        BlasterPhase::SetUp();
        endEntrance();
    }
    // Holds the cursor at the far wall line beyond the caught ghost, level with it, until
    // the push counter reaches the fling; the counter only ever counts up by one or resets.
    void windUpFling() {
        const double wallX = ghost().x < 240 ? 478 : 2;
        double last = d.v().meempurre;
        for (int i = 0; i < 400 && d.v().meempurre < 40; ++i) {
            ASSERT_TRUE(d.game().exists("grab"));
            d.run(pointerAt(wallX, ghost().y) + "\nframes 1");
            const double now = d.v().meempurre;
            EXPECT_TRUE(now == last + 1 || now == 0) << now;
            last = now;
        }
        ASSERT_EQ(d.v().meempurre, 40);
    }
};

TEST_F(Catch, AHeldTouchOnTheGhostCatchesItAndDrainsItEveryFrame) {
    catchGhost();
    EXPECT_EQ(d.count("jaula"), 1);
    EXPECT_NEAR(ghost().energia, 410 - 0.2, 1e-9);
    double gx = 0, gy = 0;
    for (int i = 0; i < 20; ++i) {
        aimAtGhost();
        gx = ghost().x;
        gy = ghost().y;
        d.frames(1);
    }
    EXPECT_NEAR(ghost().energia, 410 - 0.2 * 21, 1e-9);
    // The cage rides on the ghost (where it stood at the cage's step) and pulses every 10
    // frames; each burst lasts ten drawings, so the first has just gone as the second comes.
    EXPECT_EQ(d.first("jaula")->x, gx);
    EXPECT_EQ(d.first("jaula")->y, gy);
    ASSERT_EQ(d.count("jaulafx"), 1);
    EXPECT_NEAR(static_cast<game::Obj*>(d.first("jaulafx"))->x, gx, 1e-9);
    d.run("release\nframes 1");
    EXPECT_FALSE(d.game().exists("grab"));
    EXPECT_FALSE(d.game().exists("jaula"));
    const double kept = ghost().energia;
    d.frames(10);
    EXPECT_EQ(ghost().energia, kept);
}

class Spark : public Catch, public ::testing::WithParamInterface<double> {};

TEST_P(Spark, AFlungGhostStrikesAWallLosesEnergyAndBreaksTheCatch) {
    catchGhost();
    ghost().energia = GetParam();
    windUpFling();
    d.takeEvents();
    const double cx = d.first("nblastercursor")->x, cy = d.first("nblastercursor")->y;
    const double gx = ghost().x, gy = ghost().y;
    d.frames(1);
    EXPECT_NEAR(ghost().speed, 35 - 0.3, 1e-9);
    EXPECT_NEAR(ghost().direction, engine::pointDirection(gx, gy, cx, cy), 1e-9);

    double before = ghost().energia;
    for (int i = 0; i < 30 && !d.game().exists("spark"); ++i) {
        before = ghost().energia;
        d.frames(1);
    }
    ASSERT_TRUE(d.game().exists("spark"));
    EXPECT_EQ(ghost().energia, before > 82 ? before - 82 : 0.0);
    EXPECT_FALSE(d.game().exists("grab"));
    EXPECT_FALSE(d.game().exists("jaula"));
    EXPECT_EQ(d.count("ghosttrapfx3"), 10);
    EXPECT_EQ(soundFrames(d.takeEvents(), Event::Op::Sound, "snd_hit").size(), 1u);
    // The spark plays out its animation and goes.
    d.frames(10);
    EXPECT_FALSE(d.game().exists("spark"));
}

INSTANTIATE_TEST_SUITE_P(Blaster, Spark, ::testing::Values(410.0, 60.0));

struct BeatenCase {
    const char* name;
    bool held;
    double speedAfter;  // tolerance 0.05
};

class Beaten : public Catch, public ::testing::WithParamInterface<BeatenCase> {};

TEST_P(Beaten, IsTowedAtFourWhileCaughtAndFiringAndIsNeverFlung) {
    catchGhost();
    ghost().energia = 0;
    d.v().meempurre = 40;
    if (!GetParam().held) d.run("release\nframes 40");
    const double gx = ghost().x, gy = ghost().y;
    d.run(pointerAt(gx > 240 ? gx - 100 : gx + 100, gy) + "\nframes 1");
    EXPECT_NEAR(ghost().speed, GetParam().speedAfter, 0.05);
    EXPECT_EQ(ghost().energia, 0);
    EXPECT_EQ(sprites("nbghost").at(0)->frame, 1);
    // The trap is thrown once (it slides in, then opens).
    d.frames(30);
    EXPECT_EQ(d.count("ghosttrap1") + d.count("ghosttrap2"), 1);
}

INSTANTIATE_TEST_SUITE_P(Blaster, Beaten,
                         ::testing::Values(BeatenCase{"CaughtAndFiring", true, 4 - 0.3 + 0.2},
                                           BeatenCase{"Released", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Catch, ABeatenGhostInTheCaptureSquareIsCapturedBeforeTheTrapIsThrown) {
    catchGhost();
    ghost().energia = 0;
    ghost().x = 241;
    ghost().y = 299;
    d.frames(1);
    const auto* dead = d.first("ghostdead");
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->x, 240);
    EXPECT_NEAR(dead->y, 300, dead->speed + 1e-9);  // made there, then on its way
    ASSERT_TRUE(d.game().exists("ghosttrap1"));
    EXPECT_LT(dead->id(), d.first("ghosttrap1")->id());
    // The stream stops and the blaster phase is no longer drawn.
    EXPECT_EQ(d.v().atirando, 0);
    EXPECT_TRUE(ops(engine::DrawOp::Kind::Line).empty());
    for (auto name : {"nbghost", "spr_nblaster", "nblastercursor", "spr_energia"})
        EXPECT_TRUE(sprites(name).empty()) << name;
    d.run("release\nframes 1\npress 240 400\nframes 1");
    EXPECT_EQ(d.v().atirando, 0);
    EXPECT_FALSE(d.game().exists("flash"));
    EXPECT_EQ(d.count("ghostdead"), 1);
}

}  // namespace
