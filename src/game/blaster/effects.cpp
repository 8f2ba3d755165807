#include "game/blaster/effects.h"

#include "engine/approx.h"
#include "game/blaster/blaster.h"
#include "game/blaster/capture.h"
#include "game/blaster/nbghost.h"
#include "game/blaster/nblastercursor.h"

namespace game {

void spark::created() {
    for (int i = 0; i < kDebris; ++i) g().create<ghosttrapfx3>(x, y);
    g().destroyAll<grab>();
    imageSpeed = 0.8;
    g().playSound("snd_hit");
    // Points from the wall line back into the ghost field; a later match wins, so in a
    // corner the top or bottom line decides.
    auto& turn = v().sparkangulo;
    if (engine::approxLe(x, 50)) turn = 0;
    if (engine::approxGe(x, 430)) turn = 180;
    if (engine::approxLe(y, 130)) turn = 270;
    if (engine::approxGe(y, 520)) turn = 90;
    xscale = yscale = 1.5;
    angle = turn;
    g().each<nbghost>([](nbghost& ghost) {
        ghost.energia -= wrangle::kSparkCost;
        if (engine::approxLe(ghost.energia, 0)) ghost.energia = 0;
    });
}

void ghosttrapfx3::created() {
    direction = g().rng().irandom(0, 360);
    speed = g().rng().irandom(20, 25);
    meutamanho = g().rng().real(1, 2);
    xscale = yscale = meutamanho;
    setTimer(0, g().rng().irandom(30, 60));
}

void ghosttrapfx3::timerFired(int n) {
    if (n == 0) destroy();
}

void fx1::created() {
    xscale = yscale = 2;
    angle = 0;
}

void fx1::step() {
    // Gone once the stream has the ghost.
    if (blaster::caught(g())) {
        destroy();
        return;
    }
    if (const auto* cursor = g().first<nblastercursor>()) {
        x = cursor->x;
        y = cursor->y;
    }
}

void flash::draw() {
    auto& d = g().draw();
    d.setColour(engine::kWhite);
    d.setAlpha(meualpha);
    d.rect(0, 0, 480, 800, true);
    d.setAlpha(1);
    if (engine::approxGt(meualpha, 0)) meualpha -= 0.2;
    if (engine::approxLe(meualpha, 0)) destroy();
}

}  // namespace game
