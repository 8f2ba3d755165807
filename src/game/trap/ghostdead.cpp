#include "game/trap/ghostdead.h"

#include "engine/approx.h"
#include "game/blaster/blaster.h"
#include "game/trap/gtrap.h"
#include "platform/haptic_patterns.h"

namespace game {

using engine::approxEq;

void ghostdead::created() {
    // The capture ends the blaster phase at once, even with the finger still down.
    capturedOn_ = g().frameNumber();
    g().stopSound("snd_nblasterrun");
    g().create<gtrap>(0, 0);
    g().hapticsStop();
    g().haptic(platform::haptics::kTrapThud);
    blaster::end(g());
    meta = -1;
    variacao = 1;
    idavolta = 0;
    final = 0;
    // It sinks into the trap for as long as it exists.
    motionSet(270, 2);
    friction = 0;
}

void ghostdead::step() {
    // The capture frame shows the whole ghost: the wrangled ghost makes this one during its
    // own step, and the squeeze's first tenth belongs to the frame after. That keeps the
    // 114 frames of the squeeze on frames 0 to 113 of the closing.
    if (g().frameNumber() == capturedOn_) return;
    if (!approxEq(meta, 0)) {
        // Both halves run in one frame, so at a lower turning point the scale already
        // climbs back a tenth and that value shows twice in a row.
        if (idavolta == 0) {
            variacao -= 0.1;
            if (approxEq(variacao, meta)) {
                meta = -(meta + 0.1);
                idavolta = 1;
            }
        }
        if (idavolta == 1) {
            variacao += 0.1;
            if (approxEq(variacao, meta)) {
                meta = -(meta - 0.1);
                idavolta = 0;
            }
        }
    }
    if (approxEq(meta, 0)) final = 1;
}

void ghostdead::draw() {
    if (final == 0) g().draw().sprite(sprite, 0, x, y, variacao, 1, 0, engine::kWhite, 1);
}

void ghostdead::vars(engine::VarSink& s) const {
    report(s, "variacao", variacao);
    report(s, "meta", meta);
    report(s, "idavolta", idavolta);
    report(s, "final", final);
}

}  // namespace game
