#pragma once
#include "engine/drawlist.h"

namespace game {

// The box both blaster-phase gauges stand in (heat on the left, the ghost's energy on the
// right): a faint white outline over a half-dark fill, from y 120 down to 530.
inline void drawGaugeBox(engine::DrawList& d, double left, double right) {
    d.setColour(engine::kWhite);
    d.setAlpha(0.6);
    d.rect(left, 120, right, 530, false);
    d.setColour(engine::kBlack);
    d.setAlpha(0.5);
    d.rect(left, 120, right, 530, true);
}

}  // namespace game
