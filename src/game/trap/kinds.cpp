#include "game/catalogue.h"
#include "game/stub_kind.h"

namespace game {
namespace {
GH_STUB_KIND(ghosttrap1);
GH_STUB_KIND(ghosttrap2);
GH_STUB_KIND(ghosttrapfx2);
GH_STUB_KIND(ghosttrapfx3);
GH_STUB_KIND(ghosttrapmira2);
GH_STUB_KIND(ghostdead);
GH_STUB_KIND(gtrap);
GH_STUB_KIND(gtlistraesq);
GH_STUB_KIND(gtlistradir);
}  // namespace

void registerTrapKinds(Game& g) {
    g.registerKind<ghosttrap1>(depth::kScene);
    g.registerKind<ghosttrap2>(depth::kScene);
    g.registerKind<ghosttrapfx2>(depth::kEffects);
    g.registerKind<ghosttrapfx3>(depth::kEffects);
    g.registerKind<ghosttrapmira2>(depth::kEffects);
    g.registerKind<ghostdead>(depth::kGhost);
    g.registerKind<gtrap>(depth::kHud + 10);
    g.registerKind<gtlistraesq>(depth::kHud + 5);
    g.registerKind<gtlistradir>(depth::kHud + 5);
}

}  // namespace game
