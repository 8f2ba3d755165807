#include "game/blaster/capture.h"
#include "game/blaster/effects.h"
#include "game/blaster/nbghost.h"
#include "game/blaster/nblaster.h"
#include "game/blaster/nblastercursor.h"
#include "game/blaster/sbponta.h"
#include "game/blaster/stream_nodes.h"
#include "game/catalogue.h"

namespace game {

void registerBlasterKinds(Game& g) {
    g.registerKind<nblaster>(depth::kScene);
    g.registerKind<resfria>(depth::kScene);
    g.registerKind<nblastercursor>(depth::kCursor);
    // The tip is registered before its nodes and orbs and creates them in chain order.
    g.registerKind<sbponta>(depth::kEffects);
    g.registerKind<b2h1>(depth::kScene);
    g.registerKind<b2h2>(depth::kScene);
    g.registerKind<b2h3>(depth::kScene);
    g.registerKind<b2m1>(depth::kScene);
    g.registerKind<b2m2>(depth::kScene);
    g.registerKind<h1orb_blue>(depth::kScene);
    g.registerKind<h1orb_red>(depth::kScene);
    g.registerKind<h2orb_blue>(depth::kScene);
    g.registerKind<h2orb_red>(depth::kScene);
    g.registerKind<h3orb_blue>(depth::kScene);
    g.registerKind<h3orb_red>(depth::kScene);
    g.registerKind<ghost_intro>(depth::kGhost);
    g.registerKind<nbghost>(depth::kGhost);
    g.registerKind<grab>(depth::kScene);
    g.registerKind<jaula>(depth::kEffects);
    g.registerKind<jaulafx>(depth::kEffects);
    g.registerKind<spark>(depth::kEffects);
    g.registerKind<fx1>(depth::kEffects);
    g.registerKind<ghosttrapfx3>(depth::kEffects);
    g.registerKind<flash>(depth::kFlash);
}

}  // namespace game
