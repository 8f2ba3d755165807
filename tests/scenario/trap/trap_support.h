#pragma once
// Small readers over one frame's drawing and the calls to the outside world, for the trap
// and results scenarios.
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_dir.h"
#include "support/sim_driver.h"

namespace trap_test {

using engine::DrawOp;
using platform::Event;

// The last frame's sprite draws of one picture, in drawing order.
inline std::vector<DrawOp> spritesNamed(testing_support::SimDriver& d, std::string_view name) {
    std::vector<DrawOp> out;
    for (const DrawOp& op : d.game().draw().ops())
        if (op.kind == DrawOp::Kind::Sprite && op.sprite == name) out.push_back(op);
    return out;
}

inline int drawn(testing_support::SimDriver& d, std::string_view name) {
    return static_cast<int>(spritesNamed(d, name).size());
}

inline bool hasSound(const std::vector<Event>& ev, Event::Op op, std::string_view sound) {
    for (const Event& e : ev)
        if (e.op == op && e.name == sound) return true;
    return false;
}

inline int haptics(const std::vector<Event>& ev, int effect) {
    int n = 0;
    for (const Event& e : ev) n += e.op == Event::Op::Haptic && e.effect == effect;
    return n;
}

// A hunt with the blaster phase under way: the ghost located screen is skipped with key 1.
inline void toBlasterPhase(testing_support::SimDriver& d) {
    d.startHunt();
    d.run("key 1\nframes 1");
}

// Throws the trap with key 2 and runs until it has opened (26 frames).
inline void throwTrap(testing_support::SimDriver& d) { d.run("key 2\nframes 26"); }

using testing_support::ScratchDir;

}  // namespace trap_test
