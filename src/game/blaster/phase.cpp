#include "game/blaster/blaster.h"
#include "game/blaster/capture.h"
#include "game/blaster/nblaster.h"
#include "game/game.h"

namespace game::blaster {

void begin(Game& g) { g.create<nblaster>(240, 700); }

void end(Game& g) {
    g.destroyAll<jaula, jaulafx, grab>();
    g.v.atirando = 0;
}

bool active(const Game& g) { return g.exists<nblaster>(); }

bool caught(const Game& g) { return g.exists<grab>(); }

bool coolingDown(const Game& g) { return g.exists<resfria>(); }

}  // namespace game::blaster
