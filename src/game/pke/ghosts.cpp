#include "game/pke/ghosts.h"

#include "engine/approx.h"
#include "game/pke/pkecursor.h"

namespace game {

using engine::approxGe;
using engine::approxGt;
using engine::approxLe;
using engine::approxLt;

namespace {
// Field of the search: the ghosts keep to the upper play area, over the cursor's grid.
constexpr double kLeft = 40, kRight = 440, kTop = 120, kBottom = 530;
constexpr double kFriction = 0.3;
}  // namespace

// Draws the heading before the speed, one after the other, so a seed replays exactly.
void HiddenGhost::launch(int dirFrom, int dirSpan, int speedFrom, int speedSpan) {
    auto& rng = g().rng();
    const int dir = dirFrom + rng.irandom(0, dirSpan);
    const int spd = speedFrom + rng.irandom(0, speedSpan);
    motionSet(dir, spd);
}

void HiddenGhost::created() {
    launch(0, 360, 5, 5);
    friction = kFriction;
    escondeghost = 0;
    meualpha = 0;
}

void HiddenGhost::step() {
    const bool covered = g().overlapping<pkecursor>(*this) != nullptr;
    if (!covered) escondeghost = 1;
    if (modeIsCurrent() && covered) {
        escondeghost = 0;
        meualpha = 1;
    }

    // Friction wears each dash down; a nearly spent ghost darts off somewhere new.
    if (approxLe(speed, 0.5)) launch(0, 360, 5, 5);
    // Past a bound the ghost turns back into the field; later tests win, so at a corner
    // the vertical heading decides.
    if (approxGt(x, kRight)) launch(90, 180, 4, 6);
    if (approxLt(x, kLeft)) launch(270, 180, 4, 6);
    if (approxGt(y, kBottom)) launch(0, 180, 4, 6);
    if (approxLt(y, kTop)) launch(180, 180, 4, 6);

    // Located: both ghosts freeze, and the sensed one stays in full view.
    if (approxGe(v().medidorpke, 100)) {
        speed = 0;
        if (modeIsCurrent()) meualpha = 1;
    }
}

void HiddenGhost::drawBody(double opacity) {
    // The body faces its way of travel; a ghost at rest faces right.
    const double facing = approxLt(hspeed(), 0) ? -1 : 1;
    g().draw().sprite(sprite, 0, x, y, facing, 1, 0, engine::kWhite, opacity);
}

void HiddenGhost::draw() {
    auto& d = g().draw();
    if (approxGt(meualpha, 0)) d.sprite("spr_sombghost", 0, x, y);
    if (modeIsCurrent() && escondeghost == 0) drawBody(1);
    if (escondeghost == 1) {
        // Twenty drawn frames take a shown ghost from 1 to 0; one more drop parks it at
        // -0.05, where it rests until it is shown again.
        if (approxGe(meualpha, 0)) meualpha -= 0.05;
        if (approxGt(meualpha, 0)) drawBody(meualpha);
        if (!engine::approxEq(meualpha, 0)) d.sprite("spr_ghosthidden", frameIndex(), x, y);
    }
    if (modeIsCurrent() && approxGe(v().medidorpke, 100)) drawBody(1);
}

void HiddenGhost::vars(engine::VarSink& s) const {
    report(s, "escondeghost", escondeghost);
    report(s, "meualpha", meualpha);
}

}  // namespace game
