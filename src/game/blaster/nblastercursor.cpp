#include "game/blaster/nblastercursor.h"

#include "game/blaster/blaster.h"
#include "game/blaster/capture.h"
#include "game/blaster/effects.h"
#include "game/blaster/nbghost.h"
#include "game/steering/steering.h"
#include "game/trap/trap.h"

namespace game {

void nblastercursor::step() {
    const auto r = steering::steer(*this, g().input());
    xx = r.xx;
    yy = r.yy;
    adutor = r.adutor;

    // The ghost's hit area carries the scale of its last drawing.
    foca = g().overlapping<nbghost>(*this) ? 1 : 0;

    if (!blaster::caught(g()) && foca == 0 && v().atirando == 1) {
        if (!g().exists<fx1>()) g().create<fx1>(x, y);
        g().smoke().burst(x, y, Smoke::Size::Medium, engine::kWhite);
    }
}

void nblastercursor::touchHeld() {
    // Firing is not needed: a finger on the ghost holds it even while the blaster cools.
    if (foca == 1 && !blaster::caught(g())) g().create<grab>(x, y);
}

void nblastercursor::touchReleased() { g().destroyAll<grab>(); }

void nblastercursor::draw() {
    // While firing, the end of the stream shows the aim instead.
    if (trap::captured(g()) || g().exists<ghost_intro>() || v().atirando != 0) return;
    g().draw().sprite(sprite, foca == 1 ? 1 : 0, x, y, 1, 1, 0, engine::kWhite, 1);
}

void nblastercursor::vars(engine::VarSink& s) const {
    report(s, "foca", foca);
    report(s, "xx", xx);
    report(s, "yy", yy);
    report(s, "adutor", adutor);
}

}  // namespace game
