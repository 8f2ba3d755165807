#include "game/blaster/nblaster.h"

#include "engine/approx.h"
#include "engine/geometry.h"
#include "game/blaster/blaster.h"
#include "game/blaster/effects.h"
#include "game/blaster/gauge.h"
#include "game/blaster/nbghost.h"
#include "game/blaster/nblastercursor.h"
#include "game/blaster/sbponta.h"
#include "game/flow/flow.h"
#include "game/trap/trap.h"
#include "platform/haptic_patterns.h"

namespace game {

void nblaster::created() {
    g().create<nblastercursor>(0, 0);
    g().create<sbponta>(x, y);
    g().playSound("snd_nblasterstart");
    g().create<ghost_intro>(0, 150);
}

void nblaster::touchPressed() {
    // No firing while the ghost is still coming in, while cooling, or once it is captured.
    if (trap::captured(g()) || blaster::coolingDown(g()) || g().exists<ghost_intro>()) return;
    v().atirando = 1;
    g().create<flash>(0, 0);
    g().haptic(platform::haptics::kStreamKick);
    // A second press while firing restarts the ignition only once it has died away.
    if (!g().soundPlaying("snd_nutronacomintro")) g().playSound("snd_nutronacomintro");
}

void nblaster::touchReleased() {
    v().atirando = 0;
    g().hapticsStop();
    if (g().soundPlaying("snd_nblasterrun") || g().soundPlaying("snd_nutronacomintro")) {
        g().stopSound("snd_nblasterrun");
        g().stopSound("snd_nutronacomintro");
    }
    g().destroyAll<fx1>();
}

void nblaster::step() {
    auto& heatLevel = v().nblasteresquenta;
    // The steady hum follows the ignition on the first frame after it has ended.
    if (v().atirando == 1 && !g().soundPlaying("snd_nutronacomintro") &&
        !g().soundPlaying("snd_nblasterrun"))
        g().playSound("snd_nblasterrun", true);

    if (v().atirando == 1) {
        heatLevel += heat::kPerFiringFrame;
        if (engine::approxGe(heatLevel, heat::kOverheat)) {
            heatLevel = heat::kOverheat;
            if (!blaster::coolingDown(g())) g().create<resfria>(0, 0);
            v().atirando = 0;
        }
    }

    if (!blaster::coolingDown(g()) && v().atirando == 0) {
        if (engine::approxGt(heatLevel, 0)) heatLevel -= heat::kPerIdleFrame;
        if (engine::approxLe(heatLevel, 0)) heatLevel = 0;
    }
}

void nblaster::draw() {
    if (trap::captured(g())) return;
    const auto* cursor = g().first<nblastercursor>();
    if (!cursor) return;
    // Halfway between the centre line and the cursor, below the bottom edge, so the
    // emitter swings as the player aims.
    const double ax = (240 + cursor->x) / 2;
    const double ay = 800 + cursor->y / 10;
    // Turned from where the blaster stood at its last drawing.
    const double turn = engine::pointDirection(x, y, cursor->x, cursor->y);
    g().draw().sprite("spr_nblaster", 0, ax, ay, 1, 1, turn, engine::kWhite, 1);
    x = ax;
    y = ay;
    if (!g().exists<ghost_intro>()) drawHeatGauge();
}

void nblaster::drawHeatGauge() {
    auto& d = g().draw();
    const double heatLevel = v().nblasteresquenta;
    drawGaugeBox(d, 10, 30);
    if (engine::approxGe(heatLevel, heat::kOverheat)) {
        d.setColour(engine::kRed);
        d.setAlpha(0.2);
        d.rect(10, 120, 30, 530, true);
    }
    // One segment per half unit of heat, stacked upward; the top one is a short cap.
    for (int k = 1; k <= 21; ++k) {
        if (!engine::approxGe(heatLevel, 0.5 * k)) continue;
        const double height = k == 21 ? 0.4 : 1;
        d.sprite("spr_esquenta", 0, 10, 550 - 20 * k, 1, height, 1, engine::kWhite, 0.5);
    }
    d.setColour(engine::kWhite);
    d.setAlpha(1);
}

void resfria::created() {
    g().hapticsStop();
    g().stopSound("snd_nblasterrun");
    g().stopSound("snd_nutronacomintro");
    g().destroyAll<fx1>();
    g().playSound("snd_nblasterstop");
    setTimer(0, heat::kCoolDownFrames);
    if (v().dicas == 1) flow::showTip(g(), flow::Tip::kCoolDown);
}

void resfria::timerFired(int n) {
    if (n != 0) return;
    v().nblasteresquenta = 0;
    destroy();
}

}  // namespace game
