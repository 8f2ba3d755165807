#pragma once
// A hunt's search phase driven the way a player with a mouse plays it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/event_log.h"
#include "support/sim_driver.h"

namespace pke_testing {

// Far below the ghosts' field: the cursor covers nothing there.
inline constexpr double kAwayX = 240, kAwayY = 720;

class SearchDriver : public testing_support::SimDriver {
  public:
    explicit SearchDriver(std::uint64_t seed = 1) : SimDriver(seed) { startHunt(); }

    void pointer(double x, double y) {
        char line[64];
        std::snprintf(line, sizeof line, "pointer %.6f %.6f", x, y);
        run(line);
    }
    // One frame with the pointer on the ghost as the player last saw it.
    void frameOn(std::string_view ghostKind) {
        const engine::Entity* g = first(ghostKind);
        ASSERT_NE(g, nullptr) << ghostKind;
        pointer(g->x, g->y);
        frames(1);
    }
    void frameAway() {
        pointer(kAwayX, kAwayY);
        frames(1);
    }
    // A fresh tap at (x, y): down on one frame, up on the next.
    void tap(double x, double y) {
        char line[80];
        std::snprintf(line, sizeof line, "press %.3f %.3f\nframes 1\nrelease\nframes 1", x, y);
        run(line);
    }
    std::vector<int> haptics() {
        std::vector<int> out;
        for (const auto& e : takeEvents())
            if (e.op == platform::Event::Op::Haptic) out.push_back(e.effect);
        return out;
    }
    std::vector<const engine::DrawOp*> spriteOps(std::string_view sprite) {
        std::vector<const engine::DrawOp*> out;
        for (const auto& op : game().draw().ops())
            if (op.kind == engine::DrawOp::Kind::Sprite && op.sprite == sprite) out.push_back(&op);
        return out;
    }
};

}  // namespace pke_testing
