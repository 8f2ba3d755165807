#pragma once
#include "game/obj.h"

namespace game {

// The catch: while one exists the ghost is caught. It rides on the ghost and carries the
// cage for exactly as long as it lasts.
struct grab : Obj {
    static constexpr std::string_view kName = "grab";
    void created() override;
    void step() override;
    void destroyed() override;
    void draw() override {}  // the cage is what the player sees
};

// The cage around the caught ghost, pulsing a burst every 10 frames.
struct jaula : Obj {
    static constexpr std::string_view kName = "jaula";
    static constexpr int kBurstEvery = 10;
    void created() override;
    void timerFired(int n) override;
    void step() override;
    void draw() override;
};

// One burst of the cage: grows, turns and fades over ten drawings, ageing only when drawn.
struct jaulafx : Obj {
    static constexpr std::string_view kName = "jaulafx";
    void created() override;
    void step() override;
    void draw() override;
    void vars(engine::VarSink& s) const override;

    double meualpha = 1, tamanho = 0.5, rotacao = 0;
};

// Moves an entity onto the wrangled ghost, if there is one.
void followGhost(Obj& e);

}  // namespace game
