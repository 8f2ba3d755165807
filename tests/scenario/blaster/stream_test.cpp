// The stream: its shape on a free shot and while the ghost is caught, and the push counter.
#include "blaster_phase.h"
#include "engine/geometry.h"
#include "game/blaster/sbponta.h"

namespace {

using blaster_test::BlasterPhase;
using blaster_test::kAimAway;
using engine::DrawOp;

class Stream : public BlasterPhase {
  protected:
    void SetUp() override {
        BlasterPhase::SetUp();
        endEntrance();
    }
    engine::Entity& at(std::string_view kind) { return *d.first(kind); }
    static bool startsAt(const DrawOp* l, const engine::Entity& e) {
        return l->x1 == e.x && l->y1 == e.y;
    }
    static bool endsAt(const DrawOp* l, const engine::Entity& e) {
        return l->x2 == e.x && l->y2 == e.y;
    }
};

TEST_F(Stream, AFreeShotIsSixUnbrokenCurvesFromTheTipToTheCursor) {
    d.run(std::string(kAimAway) + "\npress 240 400\nframes 3");
    const auto lines = ops(DrawOp::Kind::Line);
    ASSERT_EQ(lines.size(), 300u);
    const auto& tip = at("sbponta");
    const auto& cursor = at("nblastercursor");
    for (int strand = 0; strand < 2; ++strand) {
        const int base = strand * 150;
        const double width = strand == 0 ? 4 : 5;
        const auto colour = strand == 0 ? engine::kBlue : engine::kRed;
        EXPECT_TRUE(startsAt(lines[base], tip));
        EXPECT_TRUE(endsAt(lines[base + 49], at("b2m1")));
        EXPECT_TRUE(startsAt(lines[base + 50], at("b2m1")));
        EXPECT_TRUE(endsAt(lines[base + 99], at("b2m2")));
        EXPECT_TRUE(startsAt(lines[base + 100], at("b2m2")));
        EXPECT_TRUE(endsAt(lines[base + 149], cursor));
        for (int i = base; i < base + 150; ++i) {
            EXPECT_EQ(lines[i]->width, width);
            EXPECT_EQ(lines[i]->colour, colour);
            if (i > base) {
                EXPECT_EQ(lines[i]->x1, lines[i - 1]->x2) << i;
                EXPECT_EQ(lines[i]->y1, lines[i - 1]->y2) << i;
            }
        }
    }
    // The radii were picked afresh for the orbs of the next frame.
    EXPECT_GE(d.v().raio1, 30);
    EXPECT_LE(d.v().raio1, 70);
    EXPECT_GE(d.v().raio2, 20);
    EXPECT_LE(d.v().raio2, 50);
}

TEST_F(Stream, NotFiringNothingIsDrawnButTheChainKeepsTurningAtTheStartRadii) {
    const auto& orb = at("h1orb_blue");
    const auto& node = at("b2h1");
    d.frames(5);
    EXPECT_TRUE(ops(DrawOp::Kind::Line).empty());
    EXPECT_NEAR(engine::pointDistance(node.x, node.y, orb.x, orb.y), 50, 1e-9);
    EXPECT_NEAR(
        engine::pointDistance(at("b2h2").x, at("b2h2").y, at("h2orb_red").x, at("h2orb_red").y), 20,
        1e-9);
    EXPECT_EQ(d.v().meempurre, 0);
}

// The tip's drawing with the catch made and the cursor and ghost placed exactly.
struct PushCase {
    const char* name;
    double dx, dy;  // cursor relative to the ghost
    std::size_t lines;
    double counterAfter;  // from 7
};

class PushCounter : public Stream, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushCounter, CountsOnlyTheSidewaysDistance) {
    d.run("press 240 400\nframes 1");
    d.game().create("grab", 0, 0);
    auto& g = ghost();
    g.x = 200;
    g.y = 330;
    at("nblastercursor").x = g.x + GetParam().dx;
    at("nblastercursor").y = g.y + GetParam().dy;
    d.v().meempurre = 7;
    d.game().draw().beginFrame();
    at("sbponta").draw();
    EXPECT_EQ(ops(DrawOp::Kind::Line).size(), GetParam().lines);
    EXPECT_EQ(d.v().meempurre, GetParam().counterAfter);
    EXPECT_EQ(d.v().distanciaparaempurrar, std::abs(GetParam().dx));
    // Every strand ends on the ghost, give or take the whip's jitter.
    const auto lines = ops(DrawOp::Kind::Line);
    const double reach = GetParam().lines == 300 ? 0 : 20;
    EXPECT_NEAR(lines.back()->x2, g.x, reach);
    EXPECT_NEAR(lines.back()->y2, g.y, reach);
}

INSTANTIATE_TEST_SUITE_P(Blaster, PushCounter,
                         ::testing::Values(PushCase{"ExactlyAtTheDistance", 150, 0, 100, 8},
                                           PushCase{"FarToTheLeft", -190, 40, 100, 8},
                                           PushCase{"JustInside", 149.5, 0, 300, 0},
                                           PushCase{"StraightAbove", 0, -300, 300, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stream, DuringACoolDownTheTipSmokesAndNoStreamIsDrawn) {
    d.run(std::string(kAimAway) + "\npress 240 400\nframes 700");
    ASSERT_TRUE(d.game().exists("resfria"));
    d.game().smoke().clear();
    d.frames(1);
    EXPECT_GT(d.game().smoke().count(), 0u);
    EXPECT_TRUE(ops(DrawOp::Kind::Line).empty());
}

}  // namespace
