#pragma once
#include <string_view>

#include "game/obj.h"

namespace game {

// The kind of hidden ghost the meter senses in its current mode; empty for no mode.
int ghostOfMode(const Game& g, double pkemodo);

// The PKE meter's cursor, steered by tilt (or placed by the pointer on the desktop). While
// it covers the ghost of the current mode the reading climbs; at a full reading it marks
// that ghost.
struct pkecursor : Obj {
    static constexpr std::string_view kName = "pkecursor";
    void step() override;
    void collide(engine::Entity& other) override;
    void draw() override;
    void vars(engine::VarSink& s) const override;

    double foca = 0;
    double xx = 0, yy = 0, adutor = 1;
};

}  // namespace game
