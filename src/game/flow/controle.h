#pragma once
#include "game/obj.h"

namespace game {

// Opens every hunt: the run-start reset and the search's entities; then carries the hunt
// room's back key, the tilt read-out during the search and the debug keys.
struct controle : Obj {
    static constexpr std::string_view kName = "controle";
    void created() override;
    void draw() override;
    void keyPressed(engine::Key k) override;
    void keyHeld(engine::Key k) override;
};

}  // namespace game
