#include "engine/drawlist.h"

#include <algorithm>

namespace engine {

namespace {
double clampedAlpha(double a) { return std::min(a, 1.0); }
}  // namespace

void DrawList::sprite(std::string_view name, int frame, double x, double y, double xscale,
                      double yscale, double angle, Colour tint, double alpha) {
    // Nothing at all is drawn at zero opacity or below.
    if (alpha <= 0) return;
    DrawOp& op = ops_.emplace_back();
    op.kind = DrawOp::Kind::Sprite;
    op.sprite = name;
    op.frame = frame;
    op.x = x;
    op.y = y;
    op.xscale = xscale;
    op.yscale = yscale;
    op.angle = angle;
    op.colour = tint;
    op.alpha = clampedAlpha(alpha);
}

DrawOp* DrawList::shape(DrawOp::Kind kind) {
    if (alpha_ <= 0) return nullptr;
    DrawOp& op = ops_.emplace_back();
    op.kind = kind;
    op.colour = colour_;
    op.alpha = clampedAlpha(alpha_);
    return &op;
}

void DrawList::rect(double x1, double y1, double x2, double y2, bool filled) {
    if (DrawOp* op = shape(DrawOp::Kind::Rect)) {
        op->filled = filled;
        op->x1 = x1;
        op->y1 = y1;
        op->x2 = x2;
        op->y2 = y2;
    }
}

void DrawList::circle(double x, double y, double radius) {
    if (DrawOp* op = shape(DrawOp::Kind::Circle)) {
        op->x = x;
        op->y = y;
        op->radius = radius;
    }
}

void DrawList::line(double x1, double y1, double x2, double y2, double width) {
    if (DrawOp* op = shape(DrawOp::Kind::Line)) {
        op->x1 = x1;
        op->y1 = y1;
        op->x2 = x2;
        op->y2 = y2;
        op->width = width;
    }
}

void DrawList::text(double x, double y, std::string s) {
    if (DrawOp* op = shape(DrawOp::Kind::Text)) {
        op->x = x;
        op->y = y;
        op->font = font_;
        op->text = std::move(s);
    }
}

}  // namespace engine
