#include "game/blaster/capture.h"

#include "engine/approx.h"
#include "game/blaster/blaster.h"
#include "game/blaster/nbghost.h"
#include "game/blaster/nblaster.h"
#include "game/trap/trap.h"

namespace game {

void followGhost(Obj& e) {
    if (const auto* ghost = e.g().first<nbghost>()) {
        e.x = ghost->x;
        e.y = ghost->y;
    }
}

void grab::created() {
    const auto* ghost = g().first<nbghost>();
    g().create<jaula>(ghost ? ghost->x : x, ghost ? ghost->y : y);
}

void grab::step() { followGhost(*this); }

void grab::destroyed() { g().destroyAll<jaula>(); }

void jaula::created() { setTimer(0, kBurstEvery); }

void jaula::timerFired(int n) {
    if (n != 0) return;
    g().create<jaulafx>(x, y);
    setTimer(0, kBurstEvery);
}

void jaula::step() { followGhost(*this); }

void jaula::draw() {
    // Hidden while the blaster cools; it still holds the ghost.
    if (blaster::coolingDown(g()) || trap::captured(g())) return;
    g().draw().sprite(sprite, frameIndex(), x, y, 1, 1, 0, engine::kWhite, 1);
}

void jaulafx::created() {
    meualpha = 1;
    tamanho = 0.5;
    rotacao = 0;
}

void jaulafx::step() { followGhost(*this); }

void jaulafx::draw() {
    if (blaster::coolingDown(g()) || trap::captured(g())) return;
    auto& d = g().draw();
    d.sprite(sprite, frameIndex(), x, y, tamanho, tamanho, rotacao, engine::kWhite, meualpha);
    d.sprite("spr_jaulafx2", frameIndex() / 2, x, y, 1, 1, 0, engine::kWhite, 1);
    meualpha -= 0.1;
    if (engine::approxLe(meualpha, 0)) destroy();
    tamanho += 0.15;
    rotacao += 10;
}

void jaulafx::vars(engine::VarSink& s) const {
    report(s, "meualpha", meualpha);
    report(s, "tamanho", tamanho);
    report(s, "rotacao", rotacao);
}

}  // namespace game
