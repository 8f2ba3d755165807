#pragma once
#include "engine/drawlist.h"

// The stream's strands are chains of quadratic curves, each drawn as straight pieces.
namespace game::stream {

struct Point {
    double x = 0, y = 0;
};

inline constexpr int kCurvePieces = 50;

// The quadratic curve's point at t by de Casteljau's construction. Each blend weighs both
// ends, so t = 0 gives p1 and t = 1 gives p3 exactly and neighbouring curves meet without
// a gap.
Point bezierPoint(Point p1, Point p2, Point p3, double t);

// A blue strand piece: 4 units wide.
void bezier_blue(engine::DrawList& d, double x1, double y1, double x2, double y2, double x3,
                 double y3);
// A red strand piece: 5 units wide.
void bezier_red(engine::DrawList& d, double x1, double y1, double x2, double y2, double x3,
                double y3);

}  // namespace game::stream
