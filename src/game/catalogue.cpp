#include "game/catalogue.h"

#include <tuple>

#include "game/blaster/capture.h"
#include "game/blaster/effects.h"
#include "game/blaster/nbghost.h"
#include "game/blaster/nblaster.h"
#include "game/blaster/nblastercursor.h"
#include "game/blaster/sbponta.h"
#include "game/blaster/stream_nodes.h"
#include "game/flow/banners.h"
#include "game/flow/controle.h"
#include "game/flow/hunt_timer.h"
#include "game/flow/results.h"
#include "game/flow/title.h"
#include "game/game.h"
#include "game/pke/backdrop.h"
#include "game/pke/balls.h"
#include "game/pke/buttons.h"
#include "game/pke/ghosts.h"
#include "game/pke/glows.h"
#include "game/pke/located.h"
#include "game/pke/meter.h"
#include "game/pke/pkecursor.h"
#include "game/trap/ghostdead.h"
#include "game/trap/gtrap.h"
#include "game/trap/trap_effects.h"
#include "game/trap/trap_throw.h"

namespace game {

namespace {

// A row: the kind's type, then the kinds its collision handler hears about, as types.
template <class T, class... CollidesWith>
struct Kind {
    int depth;
    Role role;
    std::string_view what;

    void registerIn(Game& g) const { g.registerKind<T>(depth, {CollidesWith::kName...}); }
    KindRow row() const { return {T::kName, depth, role, what}; }
};

using R = Role;

// Every kind of the game. The order of the rows is the order of the kind ids and nothing
// else: drawing goes by depth and then by creation order, the frame's phases by creation
// order, so reordering the rows changes no play.
//
// Hit areas of the search (set in the asset manifest):
//  - ghost, ghost2: a box of +-40 by +-44 around the centre, a little inside the 110 by 120
//    body, so the glow at its edge does not count but its body does;
//  - pkecursor: a circle of radius 14, the reticle's inner ring rather than its 64-wide
//    frame, so the player must aim, not brush past.
// Together the cursor's centre counts as covering a ghost anywhere within about 54 units
// sideways and 58 up or down of the ghost's centre: roughly the drawn ghost. That zone is
// about a thirteenth of the field the ghosts roam (400 by 410), so a sweep across the field
// finds it within seconds, and it is wide enough that a pointer or a tilt one grid step
// behind a dashing ghost (at most 10 units a frame, slowing by 0.3 a frame) still holds it
// for the 57 frames a full reading takes.
const auto kKinds = std::tuple{
    // type, collides with        depth                 role          what it is
    Kind<logo>{depth::kScene, R::kTitle, "the title picture and the records caption"},
    Kind<btplay>{depth::kScene, R::kTitle, "starts a hunt"},
    Kind<btsound>{depth::kScene, R::kTitle, "the sound switch"},
    Kind<btvibra>{depth::kScene, R::kTitle, "the haptics switch"},
    Kind<btreset>{depth::kScene, R::kTitle, "resets the best time"},
    // The read-out is drawn over the side buttons, before the mode button's label.
    Kind<controle>{depth::kMeter, R::kHunt, "opens the hunt; back key, tilt read-out, debug keys"},
    Kind<timer>{depth::kHud, R::kHunt, "the hunt's clock, readable over the blaster"},
    Kind<resultadosfinais>{depth::kHud, R::kResults, "counts the capture, keeps the best time"},
    Kind<totalghosts>{depth::kHud, R::kResults, "the sliding count of ghosts captured"},
    Kind<youtimer>{depth::kHud, R::kResults, "the sliding time of this hunt"},
    Kind<pressanykey>{depth::kHud, R::kResults, "the prompt back to the title"},
    Kind<ban_ftg>{depth::kBanner, R::kTip, "tip: how to search"},
    Kind<ban_tap>{depth::kBanner, R::kTip, "tip: tap to bring the blaster"},
    Kind<ban_fwg>{depth::kBanner, R::kTip, "tip: how to wear the ghost down"},
    Kind<ban_ttg>{depth::kBanner, R::kTip, "tip: the blaster has overheated"},
    Kind<ban_cap>{depth::kBanner, R::kTip, "tip: drag the ghost into the trap"},
    Kind<pkebg>{depth::kBackground, R::kSearch, "the haunted room under the meter's overlay"},
    Kind<pkebgdead>{depth::kBackground, R::kSearch, "the room after the search"},
    Kind<pkecursor, ghost, ghost2>{depth::kCursor, R::kSearch, "the meter's cursor"},
    Kind<ghost>{depth::kGhost, R::kSearch, "the hidden ghost of mode 1"},
    Kind<ghost2>{depth::kGhost, R::kSearch, "the hidden ghost of mode 2"},
    Kind<pke_asas>{depth::kScene, R::kSearch, "the meter and its wings"},
    Kind<pkebt1>{depth::kScene, R::kSearch, "the left button, where mode-2 balls land"},
    // After the controller's black tilt read-out, so the label is drawn in black.
    Kind<pkebt2>{depth::kMeter - 5, R::kSearch, "CHANGE MODE"},
    Kind<pkebt3>{depth::kScene, R::kSearch, "the right button, where mode-1 balls land"},
    Kind<gerador_pkeballs>{depth::kScene, R::kSearch, "launches the meter's balls"},
    Kind<pkebv>{depth::kEffects, R::kSearch, "a mode-1 ball"},
    Kind<pkeba>{depth::kEffects, R::kSearch, "a mode-2 ball"},
    Kind<rastrobv>{depth::kEffects, R::kSearch, "a mode-1 ball's trail"},
    Kind<rastroba>{depth::kEffects, R::kSearch, "a mode-2 ball's trail"},
    Kind<pkebrilho>{depth::kEffects, R::kSearch, "a button's glow"},
    Kind<marcadorghost>{depth::kCursor, R::kSearch, "marks the located ghost"},
    Kind<recycle>{depth::kMeter, R::kSearch, "hands the hunt over to the blaster"},
    Kind<pkeflash>{depth::kEffects, R::kSearch, "the burst over the located ghost"},
    Kind<nblaster>{depth::kScene, R::kBlaster, "the blaster: firing and heat"},
    Kind<resfria>{depth::kScene, R::kBlaster, "the forced cool-down"},
    Kind<nblastercursor>{depth::kCursor, R::kBlaster, "the blaster's aim"},
    Kind<sbponta>{depth::kEffects, R::kBlaster, "the stream tip; draws the stream"},
    Kind<b2h1>{depth::kScene, R::kBlaster, "a stream node an orb circles"},
    Kind<b2h2>{depth::kScene, R::kBlaster, "a stream node an orb circles"},
    Kind<b2h3>{depth::kScene, R::kBlaster, "a stream node an orb circles"},
    Kind<b2m1>{depth::kScene, R::kBlaster, "a stream node the strands pass through"},
    Kind<b2m2>{depth::kScene, R::kBlaster, "a stream node the strands pass through"},
    Kind<h1orb_blue>{depth::kScene, R::kBlaster, "a blue strand's control point"},
    Kind<h1orb_red>{depth::kScene, R::kBlaster, "a red strand's control point"},
    Kind<h2orb_blue>{depth::kScene, R::kBlaster, "a blue strand's control point"},
    Kind<h2orb_red>{depth::kScene, R::kBlaster, "a red strand's control point"},
    Kind<h3orb_blue>{depth::kScene, R::kBlaster, "a blue strand's control point"},
    Kind<h3orb_red>{depth::kScene, R::kBlaster, "a red strand's control point"},
    Kind<ghost_intro>{depth::kGhost, R::kBlaster, "the ghost's entrance"},
    Kind<nbghost>{depth::kGhost, R::kBlaster, "the wrangled ghost"},
    Kind<grab>{depth::kScene, R::kBlaster, "the catch: exists while the ghost is held"},
    Kind<jaula>{depth::kEffects, R::kBlaster, "the cage around the caught ghost"},
    Kind<jaulafx>{depth::kEffects, R::kBlaster, "a burst of the cage"},
    Kind<spark>{depth::kEffects, R::kBlaster, "a flung ghost striking a wall"},
    Kind<fx1>{depth::kEffects, R::kBlaster, "the stream striking empty air"},
    Kind<ghosttrapfx3>{depth::kEffects, R::kBlaster, "debris thrown off by a spark"},
    Kind<flash>{depth::kFlash, R::kBlaster, "the white flash of a shot"},
    Kind<ghosttrap1>{depth::kScene, R::kTrap, "the trap sliding in"},
    Kind<ghosttrap2>{depth::kScene, R::kTrap, "the open trap"},
    Kind<ghosttrapfx2>{depth::kEffects, R::kTrap, "a suction particle"},
    Kind<ghosttrapmira2>{depth::kEffects, R::kTrap, "the aim mark at the capture point"},
    Kind<ghostdead>{depth::kGhost, R::kTrap, "the captured ghost sinking into the trap"},
    Kind<gtrap>{depth::kHud + 10, R::kTrap, "the closing trap's light panel"},
    Kind<gtlistraesq>{depth::kHud + 5, R::kTrap, "the closing stripe from the left"},
    Kind<gtlistradir>{depth::kHud + 5, R::kTrap, "the closing stripe from the right"},
};

}  // namespace

void registerAllKinds(Game& g) {
    std::apply([&](const auto&... kind) { (kind.registerIn(g), ...); }, kKinds);
}

const std::vector<KindRow>& kindTable() {
    static const std::vector<KindRow> rows =
        std::apply([](const auto&... kind) { return std::vector<KindRow>{kind.row()...}; }, kKinds);
    return rows;
}

}  // namespace game
