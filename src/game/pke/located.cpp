#include "game/pke/located.h"

#include "engine/approx.h"
#include "game/flow/flow.h"
#include "game/hunt.h"
#include "game/pke/meter.h"
#include "platform/haptic_patterns.h"

namespace game {

void marcadorghost::created() {
    placedOn_ = g().frameNumber();
    g().haptic(platform::haptics::kGhostLocated);
    g().create<recycle>(240, 700);
    g().create<pkeflash>(x, y);
    if (v().dicas == 1) flow::showTip(g(), flow::Tip::kLocated);
}

// The find only holds while the needle stays full. The marker is placed during the
// cursor's step, after which the meter drains a quarter but the cursor's rise has yet to
// come: a find at exactly 100 would read 99.75 here and the marker would vanish on the frame
// it appeared (a double buzz, two flashes, two tips). So it first judges the reading on
// the frame after it is placed.
void marcadorghost::step() {
    if (g().frameNumber() == placedOn_) return;
    if (engine::approxLt(v().medidorpke, 100)) destroy();
}

void marcadorghost::destroyed() {
    g().haptic(platform::haptics::kGhostLost);
    g().destroyAll<recycle>();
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
void recycle::touchPressed() { hunt::handOverToBlaster(g()); }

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
