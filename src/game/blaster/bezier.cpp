#include "game/blaster/bezier.h"

namespace game::stream {
namespace {

double blend(double a, double b, double t) { return (1 - t) * a + t * b; }

// The curve's parameters i / 50, worked out once: the same bits as the division.
struct Steps {
    double t[kCurvePieces + 1];
    constexpr Steps() : t{} {
        for (int i = 0; i <= kCurvePieces; ++i) t[i] = static_cast<double>(i) / kCurvePieces;
    }
};
constexpr Steps kSteps;

void drawCurve(engine::DrawList& d, Point p1, Point p2, Point p3, double width) {
    // Pieces 1..50: the point at t = 0 is the start itself, so it adds no piece. The points
    // go straight into the list's room for them.
    const std::span<engine::DrawList::Point> points = d.lineStrip(kCurvePieces + 1, width);
    if (points.empty()) return;
    points[0] = {p1.x, p1.y};
    for (int i = 1; i <= kCurvePieces; ++i) {
        const Point b = bezierPoint(p1, p2, p3, kSteps.t[i]);
        points[static_cast<std::size_t>(i)] = {b.x, b.y};
    }
}

}  // namespace

Point bezierPoint(Point p1, Point p2, Point p3, double t) {
    const Point q1{blend(p1.x, p2.x, t), blend(p1.y, p2.y, t)};
    const Point q2{blend(p2.x, p3.x, t), blend(p2.y, p3.y, t)};
    return {blend(q1.x, q2.x, t), blend(q1.y, q2.y, t)};
}

void bezier_blue(engine::DrawList& d, double x1, double y1, double x2, double y2, double x3,
                 double y3) {
    d.setColour(engine::kBlue);
    drawCurve(d, {x1, y1}, {x2, y2}, {x3, y3}, 4);
}

void bezier_red(engine::DrawList& d, double x1, double y1, double x2, double y2, double x3,
                double y3) {
    d.setColour(engine::kRed);
    drawCurve(d, {x1, y1}, {x2, y2}, {x3, y3}, 5);
}

}  // namespace game::stream
