// Tilt steering driven through the simulator, as a phone held by a player.
#include <gtest/gtest.h>

#include "game/pke/pkecursor.h"
#include "support/sim_driver.h"

namespace {

using testing_support::SimDriver;

class Steering : public ::testing::Test {
  protected:
    void SetUp() override { d.startHunt(); }
    game::pkecursor& cursor() { return *d.first<game::pkecursor>(); }
    void tilt(double x, double z) { d.run("tilt " + std::to_string(x) + " " + std::to_string(z)); }
    SimDriver d;
};

TEST_F(Steering, SnapsStraightOntoAFarTargetAndRests) {
    tilt(0.10, 0.60);  // column 31 (x 164), row 59 (y 361)
    d.frames(1);
    EXPECT_EQ(cursor().x, 164);
    EXPECT_EQ(cursor().y, 361);
    EXPECT_EQ(cursor().speed, 0);
    d.frames(5);
    EXPECT_EQ(cursor().x, 164);
    EXPECT_EQ(cursor().y, 361);
}

TEST_F(Steering, EndsOfBothTables) {
    struct Case {
        double tx, tz, x, y;
    } cases[] = {{0.26, 0.90, 40, 125}, {0.25, 0.89, 44, 129}, {-0.25, -0.91, 440, 525}};
    for (const auto& c : cases) {
        tilt(c.tx, c.tz);
        d.frames(1);
        EXPECT_EQ(cursor().xx, c.tx > 0 ? c.x : c.x);
        EXPECT_EQ(cursor().yy, c.y);
    }
}

TEST_F(Steering, GlideOntoAStillTargetSwingsInAFourFrameCycle) {
    tilt(0, 0.60);  // (240, 361)
    d.frames(1);
    tilt(-0.01, 0.60);  // target moves 8 units right: a glide, not a snap
    std::vector<double> xs;
    for (int i = 0; i < 14; ++i) {
        d.frames(1);
        xs.push_back(cursor().x);
    }
    // Eight frames at one unit each reach 248, then: past, on, short, on, past...
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(xs[static_cast<std::size_t>(i)], 241 + i, 1e-9);
    const std::vector<double> cycle = {249, 248, 247, 248, 249, 248};
    for (std::size_t i = 0; i < cycle.size(); ++i) EXPECT_NEAR(xs[8 + i], cycle[i], 1e-9);
}

TEST_F(Steering, ADiagonalStepOfEightNeitherSnapsNorGlides) {
    tilt(0, 0.60);
    d.frames(1);
    tilt(-0.01, 0.59);  // 8 right and 8 down: about 11.3 away
    d.frames(10);
    EXPECT_EQ(cursor().x, 240);
    EXPECT_EQ(cursor().y, 361);
}

TEST_F(Steering, MirroredColumnHoldsOnceSnapped) {
    tilt(0.10, 0.60);  // xx 164
    d.frames(1);
    tilt(0.12, -0.60);  // xx 148, mirrored: 480 - 148 = 332; y from the negative band
    d.frames(1);
    EXPECT_EQ(cursor().adutor, -1);
    EXPECT_EQ(cursor().x, 332);
    d.frames(3);
    EXPECT_EQ(cursor().x, 332);  // the snap repeats every frame; never a glide
    tilt(0.13, -0.60);           // xx 140
    d.frames(1);
    EXPECT_EQ(cursor().x, 340);
}

TEST_F(Steering, NearTheCentreTheGlidePullsBackToTheUnmirroredTarget) {
    tilt(0, -0.60);  // xx 240, mirrored 240: no snap
    d.frames(1);
    tilt(0.01, -0.60);  // xx 236: the cursor at 240 is within 8, glides left
    d.frames(2);
    EXPECT_NEAR(cursor().x, 238, 1e-9);
}

TEST_F(Steering, TzFromMinusOneToZeroJumpsTheWholeHeight) {
    tilt(0, -0.20);
    d.frames(1);
    EXPECT_EQ(cursor().y, 125);
    EXPECT_EQ(cursor().adutor, -1);
    tilt(0, 0);
    d.frames(1);
    EXPECT_EQ(cursor().y, 525);
    EXPECT_EQ(cursor().adutor, 1);
}

TEST_F(Steering, DesktopPointerPlacesTheCursor) {
    d.run("pointer 100 300\nframes 1");
    EXPECT_EQ(cursor().x, 100);
    EXPECT_EQ(cursor().y, 300);
    d.run("pointer off\nframes 1");
    EXPECT_EQ(cursor().x, 240);  // back to the tilt target (tilt 0 0: 240, 525)
    EXPECT_EQ(cursor().y, 525);
}

}  // namespace
