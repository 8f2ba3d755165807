#pragma once
#include "game/obj.h"

namespace game {

// The capture point, where the player drags the beaten ghost.
inline constexpr double kCaptureX = 240, kCaptureY = 300;

// The trap while it slides in from the bottom left corner.
struct ghosttrap1 : Obj {
    static constexpr std::string_view kName = "ghosttrap1";
    void created() override;
    void step() override;
};

// The open trap: hums, sucks particles in and keeps an aim mark pulsing at the capture point.
struct ghosttrap2 : Obj {
    static constexpr std::string_view kName = "ghosttrap2";
    void created() override;
    void step() override;
    void draw() override;
};

}  // namespace game
