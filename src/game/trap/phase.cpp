#include "game/game.h"
#include "game/trap/ghostdead.h"
#include "game/trap/gtrap.h"
#include "game/trap/trap.h"
#include "game/trap/trap_throw.h"

namespace game::trap {

void begin(Game& g) {
    if (!thrown(g)) g.create<ghosttrap1>(28, 862);
}

void capture(Game& g) {
    if (!captured(g)) g.create<ghostdead>(kCaptureX, kCaptureY);
}

void close(Game& g) {
    if (!g.exists<gtrap>()) g.create<gtrap>(0, 0);
}

bool thrown(const Game& g) { return g.exists<ghosttrap1>() || g.exists<ghosttrap2>(); }

bool captured(const Game& g) { return g.exists<ghostdead>(); }

}  // namespace game::trap
