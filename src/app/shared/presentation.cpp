#include "app/shared/presentation.h"

#include <algorithm>

#include "engine/world.h"

namespace frontend {

namespace {

// The gauges' boxes, as the blaster and the wrangled ghost draw them, and where each sign
// stands: centred under its box, clear of the field's bottom wall line and of the clock.
struct GaugeBox {
    double left, top, right, bottom;
    std::string_view sign;
};
constexpr GaugeBox kGaugeBoxes[] = {{10, 120, 30, 530, "spr_heatlabel"},
                                    {450, 120, 470, 530, "spr_energylabel"}};
constexpr double kSignGap = 19;  // from the box's bottom edge to the sign's centre

bool covers(const engine::DrawOp& op, double l, double t, double r, double b) {
    return std::min(op.x1, op.x2) == l && std::min(op.y1, op.y2) == t &&
           std::max(op.x1, op.x2) == r && std::max(op.y1, op.y2) == b;
}

}  // namespace

bool isFullScreenFlash(const engine::DrawOp& op) {
    return op.kind == engine::DrawOp::Kind::Rect && op.filled &&
           (op.colour & 0xFFFFFF) == engine::kWhite && std::min(op.x1, op.x2) <= 0 &&
           std::min(op.y1, op.y2) <= 0 && std::max(op.x1, op.x2) >= engine::kRoomWidth &&
           std::max(op.y1, op.y2) >= engine::kRoomHeight;
}

std::optional<engine::DrawOp> gaugeSignFor(const engine::DrawOp& op) {
    if (op.kind != engine::DrawOp::Kind::Rect || op.filled) return std::nullopt;
    for (const GaugeBox& g : kGaugeBoxes) {
        if (!covers(op, g.left, g.top, g.right, g.bottom)) continue;
        engine::DrawOp sign;
        sign.kind = engine::DrawOp::Kind::Sprite;
        sign.sprite = g.sign;
        sign.x = (g.left + g.right) / 2;
        sign.y = g.bottom + kSignGap;
        sign.colour = engine::kWhite;
        sign.alpha = 1;
        return sign;
    }
    return std::nullopt;
}

void presentDrawing(const std::vector<engine::DrawOp>& ops, const Presentation& how,
                    std::vector<engine::DrawOp>& out) {
    out.clear();
    out.reserve(ops.size() + 2);
    // A strip is painted as the lines it stands for.
    engine::forEachAsLines(ops, [&](const engine::DrawOp& op) {
        out.push_back(op);
        out.back().alpha = paintedAlpha(op, how.reduceFlashing);
        if (auto sign = gaugeSignFor(op)) out.push_back(*sign);
    });
}

}  // namespace frontend
