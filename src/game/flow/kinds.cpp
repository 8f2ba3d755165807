#include "game/catalogue.h"
#include "game/flow/banners.h"
#include "game/flow/controle.h"
#include "game/flow/hunt_timer.h"
#include "game/flow/results.h"
#include "game/flow/title.h"

namespace game {

void registerFlowKinds(Game& g) {
    g.registerKind<logo>(depth::kScene);
    g.registerKind<btplay>(depth::kScene);
    g.registerKind<btsound>(depth::kScene);
    g.registerKind<btvibra>(depth::kScene);
    g.registerKind<btreset>(depth::kScene);
    // The read-out is drawn over the side buttons, before the mode button's label.
    g.registerKind<controle>(depth::kMeter);
    g.registerKind<timer>(depth::kHud);  // the clock stays readable over the blaster
    g.registerKind<resultadosfinais>(depth::kHud);
    g.registerKind<totalghosts>(depth::kHud);
    g.registerKind<youtimer>(depth::kHud);
    g.registerKind<pressanykey>(depth::kHud);
    g.registerKind<ban_ftg>(depth::kBanner);
    g.registerKind<ban_tap>(depth::kBanner);
    g.registerKind<ban_fwg>(depth::kBanner);
    g.registerKind<ban_ttg>(depth::kBanner);
    g.registerKind<ban_cap>(depth::kBanner);
}

}  // namespace game
