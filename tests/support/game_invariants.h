#pragma once
// What must hold after every frame, whatever the player does: the game stays in its rooms,
// keeps its figures finite and in range and its entity count bounded, and draws only with the
// assets it ships. The random-player test and the soak both check it.
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/drawlist.h"
#include "game/blaster/nbghost.h"
#include "game/game.h"

namespace testing_support {

inline constexpr std::size_t kMaxLiveEntities = 1500;

namespace detail {
// Enough digits to tell the figure exactly (the web build's library has no to_chars for it).
inline std::string figure(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}
inline bool finite(const engine::DrawOp& op) {
    for (double v : {op.x, op.y, op.xscale, op.yscale, op.angle, op.x1, op.y1, op.x2, op.y2,
                     op.radius, op.width, op.alpha})
        if (!std::isfinite(v)) return false;
    return true;
}
}  // namespace detail

// The first invariant the game breaks now, said in words; none if it keeps them all.
inline std::optional<std::string> brokenInvariant(const game::Game& g) {
    using detail::figure;
    const std::string_view room = g.room();
    if (room != game::kRoomTitle && room != game::kRoomHunt && room != game::kRoomBoot)
        return "room " + std::string(room);
    const game::Globals& v = g.v;
    std::optional<std::string> broken;
    v.each([&](std::string_view name, double value) {
        if (!broken && !std::isfinite(value))
            broken = "global " + std::string(name) + " is not finite";
    });
    if (broken) return broken;
    if (v.medidorpke < 0 || v.medidorpke >= 122) return "medidorpke " + figure(v.medidorpke);
    if (v.nblasteresquenta < 0 || v.nblasteresquenta > 10.5 + 1e-9)
        return "nblasteresquenta " + figure(v.nblasteresquenta);
    if (v.gtled > 30) return "gtled " + figure(v.gtled);
    if (v.gtled2 > 30) return "gtled2 " + figure(v.gtled2);
    const auto live = g.liveEntities();
    if (live.size() >= kMaxLiveEntities) return std::to_string(live.size()) + " entities";
    for (const engine::Entity* e : live) {
        for (double value : {e->x, e->y, e->speed, e->direction})
            if (!std::isfinite(value))
                return std::string(e->kindName()) + " is at (" + figure(e->x) + ", " +
                       figure(e->y) + ") with speed " + figure(e->speed) + " toward " +
                       figure(e->direction);
    }
    if (const auto* ghost = g.first<game::nbghost>()) {
        if (ghost->energia < 0 || ghost->energia > 410) return "energia " + figure(ghost->energia);
    }
    const engine::Assets& assets = g.assets();
    for (const engine::DrawOp& op : engine::asLines(g.draw().ops())) {
        if (!detail::finite(op)) return "a drawing with a figure that is not finite";
        if (op.kind == engine::DrawOp::Kind::Sprite && !assets.sprite(op.sprite))
            return "unknown sprite " + std::string(op.sprite);
        if (op.kind == engine::DrawOp::Kind::Text && !assets.font(op.font))
            return "unknown font " + std::string(op.font);
    }
    return std::nullopt;
}

}  // namespace testing_support
