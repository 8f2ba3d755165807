#pragma once
#include "game/obj.h"

namespace game {

// A suction particle flying into the open trap.
struct ghosttrapfx2 : Obj {
    static constexpr std::string_view kName = "ghosttrapfx2";
    void created() override;
    void step() override;
    void vars(engine::VarSink& s) const override { report(s, "meutamanho", meutamanho); }

    double meutamanho = 1;
};

// The aim mark pulsing at the capture point: fades out over 20 draws, then the open trap
// makes the next one.
struct ghosttrapmira2 : Obj {
    static constexpr std::string_view kName = "ghosttrapmira2";
    void created() override { meualpha = 1; }
    void draw() override;
    void vars(engine::VarSink& s) const override { report(s, "meualpha", meualpha); }

    double meualpha = 1;
};

}  // namespace game
