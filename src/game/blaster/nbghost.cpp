#include "game/blaster/nbghost.h"

#include "engine/approx.h"
#include "engine/geometry.h"
#include "game/blaster/blaster.h"
#include "game/blaster/capture.h"
#include "game/blaster/effects.h"
#include "game/blaster/gauge.h"
#include "game/blaster/nblastercursor.h"
#include "game/trap/trap.h"

namespace game {

using engine::approxGe;
using engine::approxGt;
using engine::approxLe;
using engine::approxLt;

void nbghost::created() {
    newWander();
    friction = wrangle::kFriction;
    energia = wrangle::kFullEnergy;
    // The hit area keeps a scale of its own: the drawing mirrors, the hit area never does.
    maskFollowsImageScale = false;
}

bool nbghost::beaten() const { return engine::approxEq(energia, 0); }

void nbghost::newWander() {
    direction = g().rng().irandom(0, 360);
    speed = 5 + g().rng().irandom(0, 5);
}

void nbghost::step() {
    const auto* cursor = g().first<nblastercursor>();

    if (approxGt(x, 210) && approxLt(x, 270) && approxGt(y, 270) && approxLt(y, 330) && beaten())
        trap::capture(g());

    // Thrown once: the sliding trap becomes the open trap before it goes.
    if (beaten()) trap::begin(g());

    // The catch is asked afresh: the capture just above may have ended it.
    if (cursor && blaster::caught(g()) && v().atirando == 1 && beaten())
        motionSet(engine::pointDirection(x, y, cursor->x, cursor->y), wrangle::kTowSpeed);

    // Repeated every frame while the counter holds, so the ghost keeps darting at the aim.
    if (cursor && !beaten() && approxGe(v().meempurre, wrangle::kFlingCount))
        motionSet(engine::pointDirection(x, y, cursor->x, cursor->y), wrangle::kFlingSpeed);

    if (!beaten() && approxLe(speed, 0.5)) newWander();

    bounceOffWalls();

    // A spark in the walls may have broken the catch just now.
    if (blaster::caught(g()) && approxGt(energia, 0)) {
        energia -= wrangle::kDrainPerFrame;
        if (approxLe(energia, 0)) energia = 0;
    }
}

void nbghost::bounceOffWalls() {
    struct Wall {
        bool crossed;
        int baseDirection;
    };
    const Wall walls[] = {{approxGt(x, wrangle::kRight), 90},
                          {approxLt(x, wrangle::kLeft), 270},
                          {approxGt(y, wrangle::kBottom), 0},
                          {approxLt(y, wrangle::kTop), 180}};
    for (const auto& w : walls) {
        if (!w.crossed) continue;
        // Only a fling reaches this speed; in a corner the second line sees the first's
        // gentle bounce, so one frame throws at most one spark.
        if (approxGe(speed, wrangle::kSparkSpeed)) g().create<spark>(x, y);
        direction = w.baseDirection + g().rng().irandom(0, 180);
        speed = 4 + g().rng().irandom(0, 6);
    }
}

void nbghost::endStep() {
    const auto* cursor = g().first<nblastercursor>();
    // The catch reels the ghost in, gently: the pull never drives it much past 11.
    if (cursor && blaster::caught(g()) && approxLt(speed, wrangle::kReelLimit))
        motionAdd(engine::pointDirection(x, y, cursor->x, cursor->y), wrangle::kReelPull);
}

void nbghost::draw() {
    if (trap::captured(g())) return;
    // Larger and clearer as it comes down the screen: scale 1 at y 400, opaque from y 220.
    const double s = (y - 100) / 300;
    double a = (y - 120) / 100;
    if (a < 0) a = 0;
    if (a > 1) a = 1;
    const double mirror = approxLt(hspeed(), 0) ? -1 : 1;
    const int frame = approxGt(energia, 0) ? 0 : 1;
    g().draw().sprite(sprite, frame, x, y, s * mirror, s, 0, engine::kWhite, a);
    maskXscale = s;
    maskYscale = s;
    drawEnergyGauge();
}

void nbghost::drawEnergyGauge() {
    auto& d = g().draw();
    drawGaugeBox(d, 450, 470);
    // One unit of bar per unit of energy, rising from the gauge's foot.
    d.sprite("spr_energia", 0, 460, 530, 1, energia / wrangle::kFullEnergy, 0, engine::kWhite, 0.5);
    d.setColour(engine::kWhite);
    d.setAlpha(1);
}

}  // namespace game
