#include "game/catalogue.h"
#include "game/pke/backdrop.h"
#include "game/pke/balls.h"
#include "game/pke/buttons.h"
#include "game/pke/ghosts.h"
#include "game/pke/glows.h"
#include "game/pke/located.h"
#include "game/pke/meter.h"
#include "game/pke/pkecursor.h"

namespace game {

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
void registerPkeKinds(Game& g) {
    g.registerKind<pkebg>(depth::kBackground);
    g.registerKind<pkebgdead>(depth::kBackground);
    g.registerKind<pkecursor>(depth::kCursor, {"ghost", "ghost2"});
    g.registerKind<ghost>(depth::kGhost);
    g.registerKind<ghost2>(depth::kGhost);
    g.registerKind<pke_asas>(depth::kScene);
    g.registerKind<pkebt1>(depth::kScene);
    // After the controller's black tilt read-out, so the label is drawn in black.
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
