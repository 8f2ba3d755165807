#pragma once
#include "game/obj.h"

namespace game {

// The left and right buttons under the meter: pictures that mark where the balls land.
struct pkebt1 : Obj {
    static constexpr std::string_view kName = "pkebt1";
};

struct pkebt3 : Obj {
    static constexpr std::string_view kName = "pkebt3";
};

// "CHANGE MODE": flips the meter between the two ghosts it can sense.
struct pkebt2 : Obj {
    static constexpr std::string_view kName = "pkebt2";
    void touchPressedOn() override;
    void draw() override;
};

}  // namespace game
