#pragma once
#include "game/obj.h"

namespace game {

// The blaster's aim, steered like the meter's cursor. A touch held while it covers the
// ghost makes the catch; firing past the ghost shows the stream striking empty air.
struct nblastercursor : Obj {
    static constexpr std::string_view kName = "nblastercursor";
    void step() override;
    void touchHeld() override;
    void touchReleased() override;
    void draw() override;
    void vars(engine::VarSink& s) const override;

    double foca = 0;
    double xx = 0, yy = 0, adutor = 1;
};

}  // namespace game
