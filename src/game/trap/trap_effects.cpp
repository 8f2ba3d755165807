#include "game/trap/trap_effects.h"

#include "engine/approx.h"
#include "engine/geometry.h"
#include "game/trap/ghostdead.h"
#include "game/trap/trap_throw.h"

namespace game {

namespace {
// Where the open trap stands; it always does while particles fly, this is only a fallback.
struct Point {
    double x, y;
};
Point openTrap(const Obj& o) {
    if (const engine::Entity* t = o.world().first<ghosttrap2>()) return {t->x, t->y};
    return {240, 650};
}
}  // namespace

void ghosttrapfx2::created() {
    // Aim a little right of the trap's centre, at a steady speed: no friction, no steering.
    const Point t = openTrap(*this);
    direction = engine::pointDirection(x, y, t.x + 5, t.y);
    speed = g().rng().irandom(10, 15);
    meutamanho = g().rng().real(0.1, 1.0);
    xscale = yscale = meutamanho;
}

void ghosttrapfx2::step() {
    if (engine::approxGe(y, openTrap(*this).y)) destroy();
}

void ghosttrapmira2::draw() {
    // Once the ghost is caught the mark freezes, unseen, and so no new one is made.
    if (g().exists<ghostdead>()) return;
    g().draw().sprite(sprite, 0, x, y, 1, 1, 0, engine::kWhite, meualpha);
    if (engine::approxGt(meualpha, 0)) meualpha -= 0.05;
    if (engine::approxLe(meualpha, 0)) destroy();
}

}  // namespace game
