#include "game/flow/controle.h"

#include "engine/approx.h"
#include "game/blaster/blaster.h"
#include "game/flow/flow.h"
#include "game/flow/results.h"
#include "game/flow/text_format.h"
#include "game/hunt.h"
#include "game/keys.h"
#include "game/pke/pke.h"
#include "game/steering/steering.h"
#include "game/trap/trap.h"

namespace game {

void controle::created() {
    g().reseed();
    v().runStart(g().rng());
    // The reset comes first so every new entity already sees the fresh values.
    pke::begin(g());
}

void controle::draw() {
    if (!pke::searching(g())) return;
    auto& d = g().draw();
    const auto& in = g().input();
    d.setColour(engine::kBlack);
    d.setFont("font_pke01");
    d.text(70, 595, "X: " + decimal(steering::hundredths(in.tiltX) / 100.0, 2));
    d.text(410, 595, "Z: " + decimal(steering::hundredths(in.tiltZ) / 100.0, 2));
}

void controle::keyPressed(engine::Key k) {
    switch (k) {
        case keys::Back:
            // Once the results prompt exists, the back key is its to answer.
            if (!g().exists<pressanykey>()) g().gotoRoom(kRoomTitle);
            break;
        case keys::Restart:
            g().gotoRoom(kRoomBoot);
            break;
        // A phase key makes its phase's object only while none exists: a second blaster, trap
        // or results screen would run its phase twice over the same globals (two results count
        // the ghost twice), and repeated presses would grow the hunt without bound.
        case keys::ToBlaster:
            if (!blaster::active(g())) hunt::handOverToBlaster(g());
            break;
        case keys::ThrowTrap:
            trap::begin(g());
            break;
        case keys::CloseTrap:
            trap::close(g());
            break;
        case keys::Results:
            flow::showResults(g());
            break;
        default:
            break;
    }
}

void controle::keyHeld(engine::Key k) {
    if (k == keys::MeterUp && engine::approxLt(v().medidorpke, 100)) v().medidorpke += 1;
    if (k == keys::MeterDown && engine::approxGt(v().medidorpke, 1)) v().medidorpke -= 1;
}

}  // namespace game
