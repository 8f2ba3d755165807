#pragma once
#include "game/obj.h"

namespace game {

// The two wing angles (degrees, counter-clockwise) that show a reading.
struct WingAngles {
    double right = 0, left = 0;
};
// Hanging straight down at 0, the wings turn a degree at a time and stand level from 100 on.
WingAngles wingAngles(double reading);

// The PKE meter at the bottom of the screen: shows the reading with two mirrored wings,
// follows the cursor loosely, and lets the reading drain away.
struct pke_asas : Obj {
    static constexpr std::string_view kName = "pke_asas";
    void step() override;
    void draw() override;
    void vars(engine::VarSink& s) const override;

    double correcaodist = 37;  // half the distance between the wing pivots
    double pkeeixox = 240;     // the meter's centre line
    double alturay = 700;      // the wing pivots' height
};

}  // namespace game
