#include "game/pke/located.h"

#include "engine/approx.h"
#include "game/flow/controle.h"
#include "game/pke/meter.h"

namespace game {

void marcadorghost::created() {
    if (v().vibracaoativar == 1) g().haptic(39);
    g().create("recycle", 240, 700);
    g().create("pkeflash", x, y);
    if (v().dicas == 1) g().create("ban_tap", 240, 325);
}

// The find only holds while the needle stays full.
void marcadorghost::step() {
    if (engine::approxLt(v().medidorpke, 100)) destroy();
}

void marcadorghost::destroyed() {
    if (v().vibracaoativar == 1) g().haptic(36);
    g().destroyAll("recycle");
}

void pkeflash::draw() {
    g().draw().sprite(sprite, frameIndex(), x, y, meutamanho, meutamanho, 0, engine::kWhite,
                      meualpha);
    meualpha -= 0.05;
    if (engine::approxLe(meualpha, 0)) destroy();
    meutamanho += 0.2;
}

void pkeflash::vars(engine::VarSink& s) const {
    report(s, "meualpha", meualpha);
    report(s, "meutamanho", meutamanho);
}

// Anywhere on the screen: a thumb hunting for the small button must not miss the moment.
void recycle::touchPressed() { handOverToBlaster(g()); }

void recycle::draw() {
    // It rides on the meter body; without a meter it stays where it was placed.
    double bx = x, by = y;
    if (const auto* m = g().first<pke_asas>()) {
        bx = m->pkeeixox;
        by = m->alturay + 30;
    }
    g().draw().sprite(sprite, 0, bx, by, 1, 1, rot, engine::kWhite, 0.4);
    rot += 5;
}

}  // namespace game
