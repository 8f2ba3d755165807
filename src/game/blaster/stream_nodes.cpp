#include "game/blaster/stream_nodes.h"

#include "engine/geometry.h"
#include "game/blaster/sbponta.h"

namespace game {

void StreamNode::step() {
    // The tip was created first, so it has already moved this frame.
    const auto* tip = g().first<sbponta>();
    if (!tip) return;
    x = tip->x + engine::lengthdirX(reach(), v().angulo);
    y = tip->y + engine::lengthdirY(reach(), v().angulo);
}

void StreamOrb::step() {
    const auto* around = g().first(node());
    if (!around) return;
    // The radii are the ones the tip's last drawing picked.
    const double radius = blue() ? v().raio1 : v().raio2;
    x = around->x + engine::lengthdirX(radius, rotangulo);
    y = around->y + engine::lengthdirY(radius, rotangulo);
    // Only the angle modulo a turn matters; wrapping keeps it from growing without bound.
    rotangulo = engine::wrapDegrees(rotangulo - (blue() ? v().velorbblue : v().velorbred));
}

}  // namespace game
