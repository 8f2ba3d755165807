#include "game/catalogue.h"

#include "game/game.h"

namespace game {

void registerAllKinds(Game& g) {
    registerFlowKinds(g);
    registerPkeKinds(g);
    registerBlasterKinds(g);
    registerTrapKinds(g);
}

}  // namespace game
