#pragma once
#include "game/obj.h"

namespace game {

// The PKE meter's cursor, steered by tilt (or placed by the pointer on the desktop).
struct pkecursor : Obj {
    static constexpr std::string_view kName = "pkecursor";
    void step() override;
    void vars(engine::VarSink& s) const override;

    double foca = 0;
    double xx = 0, yy = 0, adutor = 1;
};

}  // namespace game
