#pragma once
// The blaster phase reached the way a tester does: a hunt started from the title, then
// debug key 1 to skip the search.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "engine/drawlist.h"
#include "game/blaster/nbghost.h"
#include "support/sim_driver.h"

namespace blaster_test {

// The entrance ghost moves on the blaster's frame and the 39 after it; the wrangled ghost
// takes its place on the frame after that.
inline constexpr int kEntranceFrames = 40;

// Where the cursor cannot meet the ghost: below the ghost field, left of the blaster.
inline constexpr const char* kAimAway = "pointer 20 780";

class BlasterPhase : public ::testing::Test {
  protected:
    explicit BlasterPhase(std::uint64_t seed = 7) : d(seed) {}
    void SetUp() override {
        d.startHunt();
        d.run("key 1\nframes 1");
        d.takeEvents();
    }
    void endEntrance() { d.frames(kEntranceFrames); }

    game::nbghost& ghost() { return *d.first<game::nbghost>(); }
    std::string pointerAt(double x, double y) {
        return "pointer " + std::to_string(x) + " " + std::to_string(y);
    }
    // Puts the cursor where the ghost is now; it gets there before the ghost moves on.
    void aimAtGhost() { d.run(pointerAt(ghost().x, ghost().y)); }
    // Aims at the ghost, presses, and runs until the catch has been made.
    void catchGhost() {
        aimAtGhost();
        d.run("press 240 400\nframes 1");
        for (int i = 0; i < 5 && !d.game().exists("grab"); ++i) {
            aimAtGhost();
            d.frames(1);
        }
        ASSERT_TRUE(d.game().exists("grab"));
    }

    // The last frame's entries of a kind as they are painted: a line strip as its lines.
    // Each call's entries stay readable until the test ends.
    std::vector<const engine::DrawOp*> ops(engine::DrawOp::Kind kind) {
        const auto& painted = painted_.emplace_back(engine::asLines(d.game().draw().ops()));
        std::vector<const engine::DrawOp*> out;
        for (const auto& op : painted)
            if (op.kind == kind) out.push_back(&op);
        return out;
    }
    std::vector<const engine::DrawOp*> sprites(std::string_view name) {
        auto all = ops(engine::DrawOp::Kind::Sprite);
        std::erase_if(all, [&](const engine::DrawOp* op) { return op->sprite != name; });
        return all;
    }

    testing_support::SimDriver d;

  private:
    std::list<std::vector<engine::DrawOp>> painted_;
};

// Frames (as event frames) on which a sound call of the given kind happened.
inline std::vector<std::int64_t> soundFrames(const std::vector<platform::Event>& events,
                                             platform::Event::Op op, std::string_view name) {
    std::vector<std::int64_t> out;
    for (const auto& e : events)
        if (e.op == op && e.name == name) out.push_back(e.frame);
    return out;
}

}  // namespace blaster_test
