#include "game/trap/trap_throw.h"

#include "engine/approx.h"
#include "game/flow/flow.h"
#include "game/trap/ghostdead.h"
#include "game/trap/trap_effects.h"

namespace game {

namespace {
// A frame of another picture that animates with the trap's own counter.
int framesOf(const Obj& o, std::string_view picture) {
    const engine::SpriteInfo* info = o.world().assets().sprite(picture);
    return info && info->frames > 0 ? info->frames : 1;
}
}  // namespace

void ghosttrap1::created() {
    // Speed 25 losing 1 a frame covers 300 units along the diagonal: it lands near (240, 650).
    motionSet(45, 25);
    friction = 1;
    // The tip shows from the throw, not from the opening.
    if (v().dicas == 1) flow::showTip(g(), flow::Tip::kTrap);
}

void ghosttrap1::step() {
    if (!engine::approxEq(speed, 0)) return;
    // The open trap exists before this one goes, so the blaster phase never throws twice.
    g().create<ghosttrap2>(x, y);
    destroy();
}

void ghosttrap2::created() {
    g().playSound("snd_ghosttrap", true);
    // The slide ends within a quarter unit of here; stand exactly on the mark.
    x = 240;
    y = 650;
}

void ghosttrap2::step() {
    const double px = 180 + g().rng().irandom(0, 120);
    const double py = 260 + g().rng().irandom(0, 240);
    g().create<ghosttrapfx2>(px, py);
    if (!g().exists<ghosttrapmira2>()) g().create<ghosttrapmira2>(kCaptureX, kCaptureY);
}

void ghosttrap2::draw() {
    auto& d = g().draw();
    const int counter = frameIndex();
    d.sprite("spr_trapunder", counter % framesOf(*this, "spr_trapunder"), x, y);
    drawSelf();
    // Once the ghost is caught the capture point has done its job.
    if (!g().exists<ghostdead>())
        d.sprite("spr_trapcapture", counter % framesOf(*this, "spr_trapcapture"), kCaptureX,
                 kCaptureY);
}

}  // namespace game
