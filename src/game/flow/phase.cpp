#include "game/flow/banners.h"
#include "game/flow/flow.h"
#include "game/flow/hunt_timer.h"
#include "game/flow/results.h"
#include "game/game.h"

namespace game::flow {

namespace {
constexpr double kTipX = 240, kTipY = 325;
}  // namespace

void showTip(Game& g, Tip tip) {
    switch (tip) {
        case Tip::kSearch:
            g.create<ban_ftg>(kTipX, kTipY);
            break;
        case Tip::kLocated:
            g.create<ban_tap>(kTipX, kTipY);
            break;
        case Tip::kBlaster:
            g.create<ban_fwg>(kTipX, kTipY);
            break;
        case Tip::kCoolDown:
            g.create<ban_ttg>(kTipX, kTipY);
            break;
        case Tip::kTrap:
            g.create<ban_cap>(kTipX, kTipY);
            break;
    }
}

void startClock(Game& g) { g.create<timer>(0, 0); }

void showResults(Game& g) {
    if (!g.exists<resultadosfinais>()) g.create<resultadosfinais>(0, 0);
}

}  // namespace game::flow
