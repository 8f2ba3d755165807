#include "game/pke/meter.h"

#include <cmath>

#include "engine/approx.h"
#include "engine/geometry.h"
#include "game/pke/pkecursor.h"

namespace game {

using engine::approxGt;
using engine::approxLt;

WingAngles wingAngles(double r) {
    // Readings are multiples of a quarter; the tolerance keeps 20 or 60 from flooring low.
    const double whole = std::floor(r + engine::kTolerance);
    double right = 0;
    if (approxLt(r, 20))
        right = 270 + std::floor(whole / 2);
    else if (approxLt(r, 100))
        right = 260 + whole;
    else
        right = 0;
    // The left wing mirrors the right across the centre line.
    return {right, engine::wrapDegrees(180 - right)};
}

void pke_asas::step() {
    if (approxGt(v().medidorpke, 0)) v().medidorpke -= 0.25;
}

void pke_asas::draw() {
    // Half the cursor's sideways travel and a tenth of its vertical travel: the meter sways
    // with the player's aim without leaving the bottom of the screen.
    if (const engine::Entity* c = g().first<pkecursor>()) {
        pkeeixox = 240 + (c->x - 240) / 2;
        alturay = 700 + c->y / 10;
    }
    const WingAngles a = wingAngles(v().medidorpke);
    auto& d = g().draw();
    d.sprite(sprite, 0, pkeeixox + correcaodist, alturay, 1, 1, a.right);
    d.sprite(sprite, 0, pkeeixox - correcaodist, alturay, 1, -1, a.left);
    d.sprite("spr_pkebody", 0, pkeeixox, alturay + 100);
}

void pke_asas::vars(engine::VarSink& s) const {
    report(s, "correcaodist", correcaodist);
    report(s, "pkeeixox", pkeeixox);
    report(s, "alturay", alturay);
}

}  // namespace game
