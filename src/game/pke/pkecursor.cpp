#include "game/pke/pkecursor.h"

#include "engine/approx.h"
#include "game/pke/ghosts.h"
#include "game/pke/located.h"
#include "game/steering/steering.h"
#include "platform/haptic_patterns.h"

namespace game {

using engine::approxEq;
using engine::approxGe;
using engine::approxLt;

int ghostOfMode(const Game& g, double pkemodo) {
    if (pkemodo == 1) return g.kindIdOf<ghost>();
    if (pkemodo == 2) return g.kindIdOf<ghost2>();
    return -1;
}

void pkecursor::step() {
    const auto r = steering::steer(*this, g().input());
    xx = r.xx;
    yy = r.yy;
    adutor = r.adutor;

    const int sought = ghostOfMode(g(), v().pkemodo);
    const bool covering = sought >= 0 && g().overlapping(*this, sought) != nullptr;
    foca = covering ? 1 : 0;

    // One short buzz as the needle first stirs: the reading sits at exactly 1 only when it
    // has fallen back that far, so a fresh find at 0 jumps straight past it.
    if (covering && approxEq(v().medidorpke, 1)) g().haptic(platform::haptics::kContactTick);

    if (approxGe(v().medidorpke, 100) && !g().exists<marcadorghost>() && sought >= 0) {
        if (const engine::Entity* found = g().first(sought))
            g().create<marcadorghost>(found->x, found->y);
    }
}

void pkecursor::collide(engine::Entity& other) {
    // Only the ghost the current mode senses moves the needle.
    if (other.kind() != ghostOfMode(g(), v().pkemodo)) return;
    if (approxLt(v().medidorpke, 120)) v().medidorpke += 2;
}

void pkecursor::draw() {
    // Once the ghost is marked the marker takes the cursor's place on screen.
    if (g().exists<marcadorghost>()) return;
    g().draw().sprite(sprite, foca == 1 ? 1 : 0, x, y);
}

void pkecursor::vars(engine::VarSink& s) const {
    report(s, "foca", foca);
    report(s, "xx", xx);
    report(s, "yy", yy);
    report(s, "adutor", adutor);
}

}  // namespace game
