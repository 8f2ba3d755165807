#include "game/blaster/bezier.h"

#include <gtest/gtest.h>

namespace {

using game::stream::bezierPoint;
using game::stream::Point;

struct Curve {
    Point p1, p2, p3;
};

// Awkward decimals: stepping from the control point by the whole difference would land a
// rounding error away from the end.
class BezierEnds : public ::testing::TestWithParam<Curve> {};

TEST_P(BezierEnds, StartAndEndExactlyOnTheirPoints) {
    const auto [p1, p2, p3] = GetParam();
    const Point start = bezierPoint(p1, p2, p3, 0), end = bezierPoint(p1, p2, p3, 1);
    EXPECT_EQ(start.x, p1.x);
    EXPECT_EQ(start.y, p1.y);
    EXPECT_EQ(end.x, p3.x);
    EXPECT_EQ(end.y, p3.y);
}

INSTANTIATE_TEST_SUITE_P(Stream, BezierEnds,
                         ::testing::Values(Curve{{0, 0}, {0.1, 0.7}, {0.3, 0.2}},
                                           Curve{
                                               {281.3, 630.31}, {215.01, 663.93}, {240.1, 604.69}},
                                           Curve{{-3.3, 1e-3}, {470.7, 125.13}, {0.1, 799.9}}));

TEST(Bezier, TheMiddleIsTheQuadraticPoint) {
    const Point m = bezierPoint({0, 0}, {100, 200}, {200, 0}, 0.5);
    EXPECT_DOUBLE_EQ(m.x, 100);
    EXPECT_DOUBLE_EQ(m.y, 100);
}

struct Script {
    void (*draw)(engine::DrawList&, double, double, double, double, double, double);
    double width;
    engine::Colour colour;
};

class BezierScript : public ::testing::TestWithParam<Script> {};

TEST_P(BezierScript, DrawsFiftyChainedPiecesInItsColourAndWidth) {
    engine::DrawList d;
    GetParam().draw(d, 0.1, 0.2, 50.3, -7.7, 0.3, 99.9);
    // One strip entry, painted as fifty lines.
    ASSERT_EQ(d.ops().size(), 1u);
    EXPECT_EQ(d.ops()[0].kind, engine::DrawOp::Kind::LineStrip);
    const auto ops = engine::asLines(d.ops());
    ASSERT_EQ(ops.size(), 50u);
    EXPECT_EQ(ops.front().x1, 0.1);
    EXPECT_EQ(ops.front().y1, 0.2);
    EXPECT_EQ(ops.back().x2, 0.3);
    EXPECT_EQ(ops.back().y2, 99.9);
    for (std::size_t i = 0; i < ops.size(); ++i) {
        EXPECT_EQ(ops[i].width, GetParam().width);
        EXPECT_EQ(ops[i].colour, GetParam().colour);
        if (i > 0) {
            EXPECT_EQ(ops[i].x1, ops[i - 1].x2);
        }
    }
    EXPECT_EQ(d.colour(), GetParam().colour);
}

// The drawn pieces join the curve's own points at i / 50, the very bits bezierPoint gives.
TEST_P(BezierScript, EveryPieceEndsOnTheCurvesOwnPoint) {
    const Point p1{0.1, -3.3}, p2{1e-7, 412.25}, p3{-77.7, 1.0 / 3};
    engine::DrawList d;
    GetParam().draw(d, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
    const auto ops = engine::asLines(d.ops());
    ASSERT_EQ(ops.size(), 50u);
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const Point want = bezierPoint(p1, p2, p3, static_cast<double>(i + 1) / 50);
        EXPECT_EQ(ops[i].x2, want.x) << i;
        EXPECT_EQ(ops[i].y2, want.y) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Stream, BezierScript,
                         ::testing::Values(Script{game::stream::bezier_blue, 4, engine::kBlue},
                                           Script{game::stream::bezier_red, 5, engine::kRed}));

}  // namespace
