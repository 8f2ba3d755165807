#include "game/flow/controle.h"

#include "engine/approx.h"
#include "game/blaster/nblaster.h"
#include "game/flow/results.h"
#include "game/flow/text_format.h"
#include "game/keys.h"
#include "game/pke/backdrop.h"
#include "game/pke/balls.h"
#include "game/pke/buttons.h"
#include "game/pke/ghosts.h"
#include "game/pke/glows.h"
#include "game/pke/located.h"
#include "game/pke/meter.h"
#include "game/pke/pkecursor.h"
#include "game/steering/steering.h"
#include "game/trap/gtrap.h"
#include "game/trap/trap_throw.h"

namespace game {

void controle::created() {
    g().reseed();
    v().runStart(g().rng());
    // The reset comes first so every new entity already sees the fresh values.
    g().create<pkebg>(0, 0);
    g().create<pkecursor>(240, 240);
    g().create<ghost>(240, 200);
    g().create<ghost2>(240, 200);
    g().create<pke_asas>(0, 0);
    g().create<pkebt1>(82, 592);
    g().create<pkebt2>(240, 592);
    g().create<pkebt3>(398, 592);
    g().create<gerador_pkeballs>(0, 0);
}

void controle::draw() {
    if (!g().exists<pke_asas>()) return;
    auto& d = g().draw();
    const auto& in = g().input();
    d.setColour(engine::kBlack);
    d.setFont("font_pke01");
    d.text(70, 595, "X: " + decimal(steering::hundredths(in.tiltX) / 100.0, 2));
    d.text(410, 595, "Z: " + decimal(steering::hundredths(in.tiltZ) / 100.0, 2));
}

void controle::keyPressed(engine::Key k) {
    switch (k) {
        case keys::Back:
            // Once the results prompt exists, the back key is its to answer.
            if (!g().exists<pressanykey>()) g().gotoRoom(kRoomTitle);
            break;
        case keys::Restart:
            g().gotoRoom(kRoomBoot);
            break;
        case keys::ToBlaster:
            handOverToBlaster(g());
            break;
        case keys::ThrowTrap:
            g().create<ghosttrap1>(28, 862);
            break;
        case keys::CloseTrap:
            g().create<gtrap>(0, 0);
            break;
        case keys::Results:
            g().create<resultadosfinais>(0, 0);
            break;
        default:
            break;
    }
}

void controle::keyHeld(engine::Key k) {
    if (k == keys::MeterUp && engine::approxLt(v().medidorpke, 100)) v().medidorpke += 1;
    if (k == keys::MeterDown && engine::approxGt(v().medidorpke, 1)) v().medidorpke -= 1;
}

void handOverToBlaster(Game& g) {
    g.destroyAll<recycle, ghost, ghost2, pke_asas, pkebg, pkebt1, gerador_pkeballs, pkebt2, pkebt3,
                 marcadorghost, pkecursor, pkebv, pkeba, pkebrilho>();
    g.create<nblaster>(240, 700);
}

}  // namespace game
