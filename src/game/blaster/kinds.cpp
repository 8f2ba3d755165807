#include "game/catalogue.h"
#include "game/stub_kind.h"

namespace game {
namespace {
GH_STUB_KIND(nblaster);
GH_STUB_KIND(resfria);
GH_STUB_KIND(nblastercursor);
GH_STUB_KIND(sbponta);
GH_STUB_KIND(b2h1);
GH_STUB_KIND(b2h2);
GH_STUB_KIND(b2h3);
GH_STUB_KIND(b2m1);
GH_STUB_KIND(b2m2);
GH_STUB_KIND(h1orb_blue);
GH_STUB_KIND(h1orb_red);
GH_STUB_KIND(h2orb_blue);
GH_STUB_KIND(h2orb_red);
GH_STUB_KIND(h3orb_blue);
GH_STUB_KIND(h3orb_red);
GH_STUB_KIND(ghost_intro);
GH_STUB_KIND(nbghost);
GH_STUB_KIND(grab);
GH_STUB_KIND(jaula);
GH_STUB_KIND(jaulafx);
GH_STUB_KIND(spark);
GH_STUB_KIND(fx1);
GH_STUB_KIND(flash);
}  // namespace

void registerBlasterKinds(Game& g) {
    g.registerKind<nblaster>(depth::kScene);
    g.registerKind<resfria>(depth::kScene);
    g.registerKind<nblastercursor>(depth::kCursor);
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
    g.registerKind<flash>(depth::kFlash);
}

}  // namespace game
