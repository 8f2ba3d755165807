#include "game/blaster/sbponta.h"

#include <cmath>

#include "engine/approx.h"
#include "engine/geometry.h"
#include "game/blaster/blaster.h"
#include "game/blaster/capture.h"
#include "game/blaster/nbghost.h"
#include "game/blaster/nblaster.h"
#include "game/blaster/nblastercursor.h"
#include "game/blaster/stream_nodes.h"
#include "game/trap/trap.h"

namespace game {

namespace {
// Left to right, in the order written.
template <class... Kinds>
void createInOrder(Game& g, double x, double y) {
    (g.create<Kinds>(x, y), ...);
}
}  // namespace

void sbponta::created() {
    muzzleFrame = 0;
    // Created in chain order, so every link is updated after the one it follows.
    createInOrder<b2h1, b2h2, b2h3, b2m1, b2m2, h1orb_blue, h1orb_red, h2orb_blue, h2orb_red,
                  h3orb_blue, h3orb_red>(g(), x, y);
}

void sbponta::step() {
    const auto* blaster = g().first<nblaster>();
    const auto* cursor = g().first<nblastercursor>();
    if (!blaster || !cursor) return;
    const double reach = engine::pointDistance(x, y, cursor->x, cursor->y);
    v().distanciab2 = reach / 4;
    v().distanciab2b = reach / 8;
    v().angulo = engine::pointDirection(blaster->x, blaster->y, cursor->x, cursor->y);
    const engine::maths::SinCos& along = aim();
    x = blaster->x + engine::lengthdirX(kMuzzleReach, along);
    y = blaster->y + engine::lengthdirY(kMuzzleReach, along);
    if (blaster::coolingDown(g())) g().smoke().burst(x, y, Smoke::Size::Small, engine::kWhite);
}

void sbponta::draw() {
    if (trap::captured(g())) v().atirando = 0;
    if (v().atirando != 1) return;
    const stream::Point cursor = position<nblastercursor>();
    if (!blaster::caught(g())) {
        drawMuzzle();
        drawBraid(cursor);
        return;
    }
    const stream::Point ghost = g().exists<nbghost>() ? position<nbghost>() : cursor;
    // Only the sideways distance winds up the fling; straight above or below never does.
    v().distanciaparaempurrar = std::fabs(cursor.x - ghost.x);
    drawMuzzle();
    if (engine::approxGe(v().distanciaparaempurrar, kPushDistance)) {
        drawWhip(cursor, ghost);
        v().meempurre += 1;
    } else {
        v().meempurre = 0;
        drawBraid(ghost);
    }
}

stream::Point sbponta::position(int kind) const {
    const auto* e = g().first(kind);
    return e ? stream::Point{e->x, e->y} : stream::Point{x, y};
}

void sbponta::drawMuzzle() {
    const auto* info = g().assets().sprite("spr_nblasterfx");
    const int frames = info ? info->frames : 1;
    const int frame = static_cast<int>(std::fmod(muzzleFrame, frames));
    g().draw().sprite("spr_nblasterfx", frame, x, y, 1, 1, 0, engine::kWhite, 1);
    muzzleFrame += 1;
}

void sbponta::drawBraid(stream::Point end) {
    auto& d = g().draw();
    const stream::Point tip{x, y}, m1 = position<b2m1>(), m2 = position<b2m2>();
    struct Curve {
        stream::Point from;
        int orb;
        stream::Point to;
    };
    const Game& game = g();
    const Curve blue[] = {{tip, game.kindIdOf<h1orb_blue>(), m1},
                          {m1, game.kindIdOf<h2orb_blue>(), m2},
                          {m2, game.kindIdOf<h3orb_blue>(), end}};
    const Curve red[] = {{tip, game.kindIdOf<h1orb_red>(), m1},
                         {m1, game.kindIdOf<h2orb_red>(), m2},
                         {m2, game.kindIdOf<h3orb_red>(), end}};
    // Fresh radii before every curve: the orbs take them up on the next frame.
    const auto newRadii = [&] {
        v().raio1 = g().rng().irandom(30, 70);
        v().raio2 = g().rng().irandom(20, 50);
    };
    for (const auto& c : blue) {
        newRadii();
        const stream::Point o = position(c.orb);
        stream::bezier_blue(d, c.from.x, c.from.y, o.x, o.y, c.to.x, c.to.y);
    }
    for (const auto& c : red) {
        newRadii();
        const stream::Point o = position(c.orb);
        stream::bezier_red(d, c.from.x, c.from.y, o.x, o.y, c.to.x, c.to.y);
    }
}

void sbponta::drawWhip(stream::Point cursor, stream::Point ghost) {
    auto& rng = g().rng();
    // Drawn one after the other so the random draws keep their order.
    const auto jitter = [&](stream::Point p, int by) {
        const double dx = rng.irandom(-by, by);
        const double dy = rng.irandom(-by, by);
        return stream::Point{p.x + dx, p.y + dy};
    };
    const stream::Point blueBend = jitter(cursor, 10), blueEnd = jitter(ghost, 20);
    stream::bezier_blue(g().draw(), x, y, blueBend.x, blueBend.y, blueEnd.x, blueEnd.y);
    const stream::Point redBend = jitter(cursor, 10), redEnd = jitter(ghost, 20);
    stream::bezier_red(g().draw(), x, y, redBend.x, redBend.y, redEnd.x, redEnd.y);
}

}  // namespace game
