#include "game/pke/backdrop.h"

#include "engine/approx.h"
#include "game/flow/flow.h"

namespace game {

namespace {
// Black under the room picture, so nothing of an earlier frame shows through its edges.
void paintRoom(Game& g) {
    auto& d = g.draw();
    d.setColour(engine::kBlack);
    d.rect(0, 0, engine::kRoomWidth, engine::kRoomHeight, true);
    const int backdrop = static_cast<int>(g.v.sorteiobg);
    d.sprite("spr_bgassomb", backdrop, 0, 0);
}
}  // namespace

void pkebg::created() {
    if (v().dicas == 1) flow::showTip(g(), flow::Tip::kSearch);
    flow::startClock(g());
}

void pkebg::draw() {
    paintRoom(g());
    drawSelf();
    // Everything drawn over the backdrop starts from white.
    g().draw().setColour(engine::kWhite);
}

void pkebg::destroyed() { g().create<pkebgdead>(0, 0); }

void pkebgdead::draw() {
    paintRoom(g());
    if (engine::approxGt(meualpha, 0)) {
        g().draw().sprite(sprite, 0, 0, 0, 1, 1, 0, engine::kWhite, meualpha);
        meualpha -= 0.1;
    }
    g().draw().setColour(engine::kWhite);
}

}  // namespace game
