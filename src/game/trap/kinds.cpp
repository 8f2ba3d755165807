#include "game/catalogue.h"
#include "game/trap/ghostdead.h"
#include "game/trap/gtrap.h"
#include "game/trap/trap_effects.h"
#include "game/trap/trap_throw.h"

namespace game {

void registerTrapKinds(Game& g) {
    g.registerKind<ghosttrap1>(depth::kScene);
    g.registerKind<ghosttrap2>(depth::kScene);
    g.registerKind<ghosttrapfx2>(depth::kEffects);
    g.registerKind<ghosttrapmira2>(depth::kEffects);
    g.registerKind<ghostdead>(depth::kGhost);
    g.registerKind<gtrap>(depth::kHud + 10);
    g.registerKind<gtlistraesq>(depth::kHud + 5);
    g.registerKind<gtlistradir>(depth::kHud + 5);
}

}  // namespace game
