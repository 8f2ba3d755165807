#include "game/blaster/stream_nodes.h"

#include "engine/geometry.h"
#include "game/blaster/sbponta.h"

namespace game {

void StreamNode::step() {
    // The tip was created first, so it has already moved this frame.
    const auto* tip = g().first<sbponta>();
    if (!tip) return;
    const engine::maths::SinCos& aim = tip->aim();
    const double along = reach();
    x = tip->x + engine::lengthdirX(along, aim);
    y = tip->y + engine::lengthdirY(along, aim);
}

void StreamOrb::step() {
    const auto* around = g().first(node());
    if (!around) return;
    // The radii are the ones the tip's last drawing picked.
    const double radius = blue() ? v().raio1 : v().raio2;
    const engine::maths::SinCos turn = engine::maths::sinCosDeg(rotangulo);
    x = around->x + engine::lengthdirX(radius, turn);
    y = around->y + engine::lengthdirY(radius, turn);
    // Only the angle modulo a turn matters; wrapping keeps it from growing without bound.
    rotangulo = engine::wrapDegrees(rotangulo - (blue() ? v().velorbblue : v().velorbred));
}

}  // namespace game
