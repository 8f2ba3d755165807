#include "engine/approx.h"
#include "game/trap/gtrap.h"

namespace game {

// Speed 23 losing 1.1 a frame runs 21 frames and 229 units: from 11 or 469 to x 240.
constexpr double kStripeSpeed = 23, kStripeFriction = 1.1;

void gtlistraesq::created() {
    motionSet(0, kStripeSpeed);
    friction = kStripeFriction;
}

void gtlistraesq::step() {
    // The stripes have met: the yellow sweep may start.
    if (engine::approxEq(speed, 0)) v().gtled2ativ = 1;
}

void gtlistradir::created() {
    motionSet(180, kStripeSpeed);
    friction = kStripeFriction;
}

}  // namespace game
