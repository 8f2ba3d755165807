#include "engine/world.h"
#include "game/game.h"
#include "game/pke/backdrop.h"
#include "game/pke/balls.h"
#include "game/pke/buttons.h"
#include "game/pke/ghosts.h"
#include "game/pke/glows.h"
#include "game/pke/located.h"
#include "game/pke/meter.h"
#include "game/pke/pke.h"
#include "game/pke/pkecursor.h"

namespace game::pke {

void begin(Game& g) {
    g.create<pkebg>(0, 0);
    g.create<pkecursor>(240, 240);
    g.create<ghost>(240, 200);
    g.create<ghost2>(240, 200);
    g.create<pke_asas>(0, 0);
    g.create<pkebt1>(82, 592);
    g.create<pkebt2>(240, 592);
    g.create<pkebt3>(398, 592);
    g.create<gerador_pkeballs>(0, 0);
}

void end(Game& g) {
    // In this order: the marker's going takes the recycle button with it, and the room's
    // going leaves its fading overlay.
    g.destroyAll<recycle, ghost, ghost2, pke_asas, pkebg, pkebt1, gerador_pkeballs, pkebt2, pkebt3,
                 marcadorghost, pkecursor, pkebv, pkeba, pkebrilho>();
}

bool searching(const Game& g) { return g.exists<pke_asas>(); }

}  // namespace game::pke
