#pragma once
#include "engine/entity.h"
#include "game/obj.h"

namespace game {

// Frames between two meter balls at a reading: the beeps quicken as the reading climbs.
int ballPeriod(double reading);
// A ball's speed, fixed when it is launched.
double ballSpeed(double reading);
// The arc a mode-1 ball flies, in screen coordinates: from the upper left across the top
// and down onto the right-hand button.
const engine::Route& ballRoute();

// Launches one ball per period, of the current mode's colour.
struct gerador_pkeballs : Obj {
    static constexpr std::string_view kName = "gerador_pkeballs";
    void created() override;
    void timerFired(int n) override;
};

// The mode-1 ball: flies the arc and lights the right-hand button as it lands.
struct pkebv : Obj {
    static constexpr std::string_view kName = "pkebv";
    void created() override;
    void step() override;
    void leftRoom() override;
    void draw() override;
};

// The mode-2 ball: flies straight down to the left and lights the left-hand button.
struct pkeba : Obj {
    static constexpr std::string_view kName = "pkeba";
    void created() override;
    void step() override;
    void leftRoom() override;
    void draw() override;

  private:
    void land();
};

}  // namespace game
