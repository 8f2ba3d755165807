#pragma once
#include "game/obj.h"

namespace game {

namespace heat {
inline constexpr double kPerFiringFrame = 0.015;
inline constexpr double kOverheat = 10.5;  // also the ceiling
inline constexpr double kPerIdleFrame = 0.01;
inline constexpr int kCoolDownFrames = 120;
}  // namespace heat

// The blaster's muzzle lies this far out from its grip, along its aim.
inline constexpr double kMuzzleReach = 200;

// The player's weapon: turns touches into firing, heats up while firing and is drawn at the
// bottom of the screen turned toward the cursor. Its position is its anchor, worked out
// when it is drawn and read by the stream tip on the next frame.
struct nblaster : Obj {
    static constexpr std::string_view kName = "nblaster";
    void created() override;
    void touchPressed() override;
    void touchReleased() override;
    void step() override;
    void draw() override;

  private:
    void drawHeatGauge();
};

// The forced cool-down: while one exists the blaster neither fires, heats nor cools.
struct resfria : Obj {
    static constexpr std::string_view kName = "resfria";
    void created() override;
    void timerFired(int n) override;
};

}  // namespace game
