#include "engine/approx.h"
#include "game/blaster/nbghost.h"
#include "game/flow/flow.h"

namespace game {

void ghost_intro::created() {
    // Speed 12 under friction 0.3: forty moves, coming to rest 234 units on.
    motionSet(0, 12);
    friction = wrangle::kFriction;
    // This tip shows whatever the tips switch says: it is the blaster phase's only guide.
    flow::showTip(g(), flow::Tip::kBlaster);
}

void ghost_intro::step() {
    if (engine::approxEq(speed, 0)) destroy();
}

void ghost_intro::destroyed() { g().create<nbghost>(x, y); }

void ghost_intro::draw() { g().draw().sprite(sprite, 0, x, y, 1, 1, 0, engine::kWhite, 1); }

}  // namespace game
