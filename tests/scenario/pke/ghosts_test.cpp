// How the hidden ghosts show, fade and stand still.
#include "game/pke/ghosts.h"

#include <gtest/gtest.h>

#include "search_driver.h"

namespace {

using pke_testing::SearchDriver;

struct GhostLayers {
    bool shadow = false, hidden = false;
    double bodyAlpha = 0;  // 0: no body drawn
    double bodyXscale = 0;
};

GhostLayers layersOf(SearchDriver& d, const engine::Entity& g) {
    GhostLayers l;
    for (const auto& op : d.game().draw().ops()) {
        if (op.kind != engine::DrawOp::Kind::Sprite || op.x != g.x) continue;
        if (op.sprite == "spr_sombghost") l.shadow = true;
        if (op.sprite == "spr_ghosthidden") l.hidden = true;
        if (op.sprite == g.kindName()) {
            l.bodyAlpha = op.alpha;
            l.bodyXscale = op.xscale;
        }
    }
    return l;
}

TEST(HiddenGhost, FadesOverTwentyDrawnFramesThenRestsJustBelowZero) {
    SearchDriver d;
    d.frameOn("ghost");
    auto* g = d.first<game::ghost>();
    EXPECT_EQ(g->escondeghost, 0);
    EXPECT_EQ(g->meualpha, 1);
    GhostLayers shown = layersOf(d, *g);
    EXPECT_TRUE(shown.shadow);
    EXPECT_FALSE(shown.hidden);
    EXPECT_EQ(shown.bodyAlpha, 1);
    EXPECT_EQ(shown.bodyXscale, g->hspeed() < 0 ? -1 : 1);

    for (int frame = 1; frame <= 22; ++frame) {
        d.frameAway();
        const GhostLayers l = layersOf(d, *g);
        SCOPED_TRACE(frame);
        EXPECT_EQ(g->escondeghost, 1);
        if (frame < 20) {
            EXPECT_NEAR(g->meualpha, 1 - 0.05 * frame, 1e-9);
            EXPECT_NEAR(l.bodyAlpha, g->meualpha, 1e-9);
            EXPECT_TRUE(l.shadow);
            EXPECT_TRUE(l.hidden);
        } else if (frame == 20) {
            EXPECT_NEAR(g->meualpha, 0, 1e-9);
            EXPECT_TRUE(l.shadow);
            EXPECT_EQ(l.bodyAlpha, 0);
            EXPECT_FALSE(l.hidden);
        } else {
            EXPECT_NEAR(g->meualpha, -0.05, 1e-9);
            EXPECT_FALSE(l.shadow);
            EXPECT_EQ(l.bodyAlpha, 0);
            EXPECT_TRUE(l.hidden);  // all a player sees of a hidden ghost
        }
    }
}

TEST(HiddenGhost, TheOtherModesGhostIsNeitherShownNorShadowedUnderTheCursor) {
    SearchDriver d;
    for (int frame = 0; frame < 5; ++frame) d.frameOn("ghost2");
    auto* g2 = d.first<game::ghost2>();
    const GhostLayers l = layersOf(d, *g2);
    EXPECT_FALSE(l.shadow);
    EXPECT_EQ(l.bodyAlpha, 0);
    EXPECT_LT(g2->meualpha, 0);
}

TEST(HiddenGhost, BothStandStillAtAFullReadingAndTheSensedOneStaysInView) {
    SearchDriver d;
    for (int frame = 0; frame < 40; ++frame) {
        d.v().medidorpke = 110;
        d.frameAway();
    }
    auto* g1 = d.first<game::ghost>();
    auto* g2 = d.first<game::ghost2>();
    EXPECT_EQ(g1->speed, 0);
    EXPECT_EQ(g2->speed, 0);
    // Set back to 1 at every step; uncovered, its drawing still takes one fade step.
    EXPECT_NEAR(g1->meualpha, 0.95, 1e-9);
    EXPECT_TRUE(layersOf(d, *g1).shadow);
    EXPECT_EQ(layersOf(d, *g1).bodyAlpha, 1);   // the located body, drawn last
    EXPECT_EQ(layersOf(d, *g1).bodyXscale, 1);  // a stopped ghost faces right
    EXPECT_EQ(layersOf(d, *g2).bodyAlpha, 0);

    // One drain below 100 and both set off again.
    d.v().medidorpke = 99.75;
    d.frameAway();
    EXPECT_GT(g1->speed, 0);
    EXPECT_GT(g2->speed, 0);
}

TEST(HiddenGhost, KeepsToTheUpperField) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        SearchDriver d(seed);
        for (int frame = 0; frame < 900; ++frame) {
            d.frameAway();
            for (auto kind : {"ghost", "ghost2"}) {
                const engine::Entity* g = d.first(kind);
                // A bound turns the ghost at once; one frame's dash may overshoot a little.
                ASSERT_GT(g->x, 40 - 12) << kind;
                ASSERT_LT(g->x, 440 + 12) << kind;
                ASSERT_GT(g->y, 120 - 12) << kind;
                ASSERT_LT(g->y, 530 + 12) << kind;
            }
        }
    }
}

}  // namespace
