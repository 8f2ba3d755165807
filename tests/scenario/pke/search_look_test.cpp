// What the search draws: the backdrop beneath all, the spinning recycle button, the flash
// and the ball trails that end by themselves.
#include <gtest/gtest.h>

#include "game/pke/meter.h"
#include "search_driver.h"

namespace {

using engine::DrawOp;
using pke_testing::SearchDriver;

TEST(SearchLook, TheBackdropPaintsTheWholeScreenFirstAndLeavesWhite) {
    SearchDriver d;
    const auto& ops = d.game().draw().ops();
    ASSERT_GE(ops.size(), 3u);
    EXPECT_EQ(ops[0].kind, DrawOp::Kind::Rect);
    EXPECT_TRUE(ops[0].filled);
    EXPECT_EQ(ops[0].colour, engine::kBlack);
    EXPECT_EQ(ops[0].x2, 480);
    EXPECT_EQ(ops[0].y2, 800);
    EXPECT_EQ(ops[1].sprite, "spr_bgassomb");
    EXPECT_EQ(ops[1].frame, static_cast<int>(d.v().sorteiobg));
    EXPECT_EQ(ops[2].sprite, "pkebg");
}

TEST(SearchLook, TheLocatedGhostGetsAFlashAndAButtonSpinningOnTheMeter) {
    SearchDriver d;
    d.v().medidorpke = 110;
    std::vector<DrawOp> flashes, buttons;
    for (int frame = 0; frame < 24; ++frame) {
        d.frameAway();
        for (const auto& op : d.game().draw().ops()) {
            if (op.sprite == "pkeflash") flashes.push_back(op);
            if (op.sprite == "recycle") buttons.push_back(op);
        }
    }
    ASSERT_EQ(flashes.size(), 20u);
    EXPECT_NEAR(flashes.front().xscale, 0.5, 1e-9);
    EXPECT_NEAR(flashes.front().alpha, 1, 1e-9);
    EXPECT_NEAR(flashes.back().xscale, 4.3, 1e-9);
    EXPECT_NEAR(flashes.back().alpha, 0.05, 1e-9);
    EXPECT_EQ(d.count("pkeflash"), 0);

    ASSERT_EQ(buttons.size(), 24u);
    const auto* meter = d.first<game::pke_asas>();
    EXPECT_EQ(buttons.back().x, meter->pkeeixox);
    EXPECT_EQ(buttons.back().y, meter->alturay + 30);
    EXPECT_NEAR(buttons.back().alpha, 0.4, 1e-9);
    EXPECT_EQ(buttons.front().angle, 0);
    EXPECT_EQ(buttons.back().angle, 5 * 23);
}

struct TrailCase {
    std::string_view kind;
    double reading, y;
    int framesLived, framesDrawn;
};

class BallTrails : public ::testing::TestWithParam<TrailCase> {};

TEST_P(BallTrails, ShrinkAndFadeOverTenFramesAndEndByThemselves) {
    const TrailCase c = GetParam();
    SearchDriver d;
    d.v().medidorpke = c.reading;
    const auto id = d.game().create(c.kind, 200, c.y)->id();
    int lived = 0, drawn = 0;
    for (int frame = 0; frame < 15 && d.game().find(id); ++frame) {
        d.v().pkemodo = 2;  // no new mode-1 balls, so no other trails of this kind
        d.frameAway();
        ++lived;
        for (const auto& op : d.game().draw().ops())
            drawn += op.sprite == c.kind && op.x == 200 && op.y == c.y;
    }
    EXPECT_EQ(d.game().find(id), nullptr);
    EXPECT_EQ(lived, c.framesLived);
    EXPECT_EQ(drawn, c.framesDrawn);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BallTrails,
                         ::testing::Values(TrailCase{"rastrobv", 0, 300, 10, 10},
                                           TrailCase{"rastroba", 0, 300, 10, 10},
                                           TrailCase{"rastrobv", 0, 560, 10, 0},
                                           TrailCase{"rastroba", 100, 300, 10, 10},
                                           TrailCase{"rastrobv", 100, 300, 0, 0}));

}  // namespace
