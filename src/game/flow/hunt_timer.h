#pragma once
#include "game/obj.h"

namespace game {

// The hunt's clock: counts the hunt's frames and shows minutes, seconds and hundredths;
// once stopped it freezes and slides off the bottom of the screen.
struct timer : Obj {
    static constexpr std::string_view kName = "timer";
    void created() override;
    void timerFired(int n) override;
    void step() override;
    void draw() override;
    void vars(engine::VarSink& s) const override;

    double milesimos = 0, seconds = 0, minutes = 0;
};

}  // namespace game
