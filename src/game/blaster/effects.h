#pragma once
#include "game/obj.h"

namespace game {

// Thrown where a flung ghost strikes a wall line: costs the ghost energy and breaks the
// catch.
struct spark : Obj {
    static constexpr std::string_view kName = "spark";
    static constexpr int kDebris = 10;
    void created() override;
    void animationEnded() override { destroy(); }
};

// A piece of debris thrown off by a spark where the ghost struck the wall.
struct ghosttrapfx3 : Obj {
    static constexpr std::string_view kName = "ghosttrapfx3";
    void created() override;
    void timerFired(int n) override;
    void vars(engine::VarSink& s) const override { report(s, "meutamanho", meutamanho); }

    double meutamanho = 1;
};

// The stream striking empty air at the cursor.
struct fx1 : Obj {
    static constexpr std::string_view kName = "fx1";
    void created() override;
    void step() override;
};

// The white flash when a shot starts: four drawings, fading.
struct flash : Obj {
    static constexpr std::string_view kName = "flash";
    void created() override { meualpha = 0.8; }
    void draw() override;
    void vars(engine::VarSink& s) const override { report(s, "meualpha", meualpha); }

    double meualpha = 0.8;
};

}  // namespace game
