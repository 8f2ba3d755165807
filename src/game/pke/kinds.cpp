#include "game/catalogue.h"
#include "game/pke/pkecursor.h"
#include "game/stub_kind.h"

namespace game {
namespace {
GH_STUB_KIND(ghost);
GH_STUB_KIND(ghost2);
GH_STUB_KIND(pke_asas);
GH_STUB_KIND(pkebt1);
GH_STUB_KIND(pkebt2);
GH_STUB_KIND(pkebt3);
GH_STUB_KIND(gerador_pkeballs);
GH_STUB_KIND(pkebv);
GH_STUB_KIND(pkeba);
GH_STUB_KIND(rastrobv);
GH_STUB_KIND(rastroba);
GH_STUB_KIND(pkebrilho);
GH_STUB_KIND(pkebgdead);
GH_STUB_KIND(marcadorghost);
GH_STUB_KIND(recycle);
GH_STUB_KIND(pkeflash);

// The search backdrop: for now it only starts the first tip and the hunt's clock.
struct pkebg : Obj {
    static constexpr std::string_view kName = "pkebg";
    void created() override {
        if (v().dicas == 1) g().create("ban_ftg", 240, 325);
        g().create("timer", 0, 0);
    }
};
}  // namespace

void registerPkeKinds(Game& g) {
    g.registerKind<pkebg>(depth::kBackground);
    g.registerKind<pkebgdead>(depth::kBackground);
    g.registerKind<pkecursor>(depth::kCursor, {"ghost", "ghost2"});
    g.registerKind<ghost>(depth::kGhost);
    g.registerKind<ghost2>(depth::kGhost);
    g.registerKind<pke_asas>(depth::kScene);
    g.registerKind<pkebt1>(depth::kScene);
    g.registerKind<pkebt2>(depth::kMeter - 5);
    g.registerKind<pkebt3>(depth::kScene);
    g.registerKind<gerador_pkeballs>(depth::kScene);
    g.registerKind<pkebv>(depth::kEffects);
    g.registerKind<pkeba>(depth::kEffects);
    g.registerKind<rastrobv>(depth::kEffects);
    g.registerKind<rastroba>(depth::kEffects);
    g.registerKind<pkebrilho>(depth::kEffects);
    g.registerKind<marcadorghost>(depth::kCursor);
    g.registerKind<recycle>(depth::kMeter);
    g.registerKind<pkeflash>(depth::kEffects);
}

}  // namespace game
