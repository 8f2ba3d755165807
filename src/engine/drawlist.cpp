#include "engine/drawlist.h"

namespace engine {

void DrawList::sprite(std::string_view name, int frame, double x, double y, double xscale,
                      double yscale, double angle, Colour tint, double alpha) {
    // Nothing at all is drawn at zero opacity or below.
    if (alpha <= 0) return;
    DrawOp op;
    op.kind = DrawOp::Kind::Sprite;
    op.sprite = name;
    op.frame = frame;
    op.x = x;
    op.y = y;
    op.xscale = xscale;
    op.yscale = yscale;
    op.angle = angle;
    op.colour = tint;
    op.alpha = alpha > 1 ? 1 : alpha;
    ops_.push_back(std::move(op));
}

void DrawList::rect(double x1, double y1, double x2, double y2, bool filled) {
    if (alpha_ <= 0) return;
    DrawOp op;
    op.kind = DrawOp::Kind::Rect;
    op.filled = filled;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.colour = colour_;
    op.alpha = alpha_ > 1 ? 1 : alpha_;
    ops_.push_back(std::move(op));
}

void DrawList::circle(double x, double y, double radius) {
    if (alpha_ <= 0) return;
    DrawOp op;
    op.kind = DrawOp::Kind::Circle;
    op.x = x;
    op.y = y;
    op.radius = radius;
    op.colour = colour_;
    op.alpha = alpha_ > 1 ? 1 : alpha_;
    ops_.push_back(std::move(op));
}

void DrawList::line(double x1, double y1, double x2, double y2, double width) {
    if (alpha_ <= 0) return;
    DrawOp op;
    op.kind = DrawOp::Kind::Line;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.width = width;
    op.colour = colour_;
    op.alpha = alpha_ > 1 ? 1 : alpha_;
    ops_.push_back(std::move(op));
}

void DrawList::text(double x, double y, std::string s) {
    if (alpha_ <= 0) return;
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.x = x;
    op.y = y;
    op.font = font_;
    op.colour = colour_;
    op.alpha = alpha_ > 1 ? 1 : alpha_;
    op.text = std::move(s);
    ops_.push_back(std::move(op));
}

}  // namespace engine
