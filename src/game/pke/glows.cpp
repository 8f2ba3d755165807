#include "game/pke/glows.h"

#include "engine/approx.h"
#include "platform/haptic_patterns.h"

namespace game {

using engine::approxGe;
using engine::approxGt;
using engine::approxLe;

void pkebrilho::created() {
    meualpha = 1;
    // Past a full reading the beeps come too fast to buzz along with each one.
    if (approxLe(v().medidorpke, 100)) g().haptic(platform::haptics::kBallTick);
}

void pkebrilho::draw() {
    g().draw().sprite(sprite, 0, x, y, 1, 1, 0, engine::kWhite, meualpha);
    if (approxGt(meualpha, 0)) meualpha -= 0.1;
    if (approxLe(meualpha, 0)) destroy();
}

void BallTrail::draw() {
    if (approxLe(y, 550)) g().draw().sprite(sprite, 0, x, y, i, i, 0, engine::kWhite, i + 0.1);
    if (approxGt(i, 0)) i -= 0.1;
    if (approxLe(i, 0)) destroy();
}

// At a full reading the mode-1 balls fly too fast for a trail to read as one.
void rastrobv::created() {
    i = 1;
    if (approxGe(v().medidorpke, 100)) destroy();
}

}  // namespace game
