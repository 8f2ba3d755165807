#include "app/shared/presentation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::DrawOp;

DrawOp rect(double x1, double y1, double x2, double y2, bool filled, engine::Colour colour,
            double alpha) {
    DrawOp op;
    op.kind = DrawOp::Kind::Rect;
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    op.filled = filled;
    op.colour = colour;
    op.alpha = alpha;
    return op;
}

TEST(Presentation, OnlyAWhiteFillOverTheWholePlayAreaIsAFlash) {
    const struct {
        DrawOp op;
        bool flash;
        const char* what;
    } cases[] = {
        {rect(0, 0, 480, 800, true, engine::kWhite, 0.8), true, "the shot's flash"},
        {rect(480, 800, 0, 0, true, engine::kWhite, 0.2), true, "corners either way round"},
        {rect(0, 0, 480, 800, true, engine::kBlack, 1), false, "the room's black fill"},
        {rect(0, 0, 480, 800, false, engine::kWhite, 0.8), false, "an outline"},
        {rect(10, 120, 30, 530, true, engine::kWhite, 0.8), false, "a gauge"},
        {rect(0, 0, 480, 799, true, engine::kWhite, 0.8), false, "short of the bottom"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frontend::isFullScreenFlash(c.op), c.flash) << c.what;
        EXPECT_DOUBLE_EQ(frontend::paintedAlpha(c.op, false), c.op.alpha) << c.what;
        EXPECT_DOUBLE_EQ(frontend::paintedAlpha(c.op, true),
                         c.flash ? c.op.alpha * frontend::kReducedFlashShare : c.op.alpha)
            << c.what;
    }
}

// Each gauge box's outline is followed by its sign, centred under the box; the game's entries
// stay as they were, in order.
TEST(Presentation, EachGaugeBoxIsFollowedByItsSign) {
    const std::vector<DrawOp> game = {
        rect(10, 120, 30, 530, false, engine::kWhite, 0.6),    // the heat gauge
        rect(10, 120, 30, 530, true, engine::kBlack, 0.5),     // its fill: no second sign
        rect(450, 120, 470, 530, false, engine::kWhite, 0.6),  // the energy gauge
        rect(0, 0, 480, 800, true, engine::kWhite, 0.8),       // a flash
    };
    std::vector<DrawOp> shown;
    frontend::presentDrawing(game, frontend::Presentation{true}, shown);
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[1].kind, DrawOp::Kind::Sprite);
    EXPECT_EQ(shown[1].sprite, "spr_heatlabel");
    EXPECT_DOUBLE_EQ(shown[1].x, 20);
    EXPECT_GT(shown[1].y, 530 + 15);  // the sign (30 tall, centred) clear of the box
    EXPECT_EQ(shown[4].sprite, "spr_energylabel");
    EXPECT_DOUBLE_EQ(shown[4].x, 460);
    EXPECT_DOUBLE_EQ(shown[4].y, shown[1].y);
    EXPECT_EQ(shown[2].kind, DrawOp::Kind::Rect);
    EXPECT_DOUBLE_EQ(shown[5].alpha, 0.8 * frontend::kReducedFlashShare);
    frontend::presentDrawing(game, frontend::Presentation{false}, shown);
    EXPECT_DOUBLE_EQ(shown[5].alpha, 0.8);
}

// What paints the list never meets a line strip: it is presented as its lines, in its place.
TEST(Presentation, ALineStripIsPaintedAsItsLines) {
    engine::DrawList d;
    d.sprite("pkecursor", 0, 5, 6);
    d.setColour(engine::kRed);
    d.setAlpha(0.75);
    const engine::DrawList::Point curve[] = {{0, 0}, {10, 5}, {20, 0}};
    d.lineStrip(curve, std::size(curve), 5);
    d.text(1, 2, "after");
    std::vector<DrawOp> shown;
    frontend::presentDrawing(d.ops(), frontend::Presentation{false}, shown);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].kind, DrawOp::Kind::Sprite);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(shown[i].kind, DrawOp::Kind::Line);
        EXPECT_EQ(shown[i].x1, curve[i - 1].x);
        EXPECT_EQ(shown[i].y1, curve[i - 1].y);
        EXPECT_EQ(shown[i].x2, curve[i].x);
        EXPECT_EQ(shown[i].y2, curve[i].y);
        EXPECT_EQ(shown[i].width, 5);
        EXPECT_EQ(shown[i].colour, engine::kRed);
        EXPECT_EQ(shown[i].alpha, 0.75);
    }
    EXPECT_EQ(shown[3].text, "after");
}

}  // namespace
