#pragma once
#include <cstddef>
#include <vector>

#include "engine/drawlist.h"
#include "engine/rng.h"

namespace game {

// The rising-smoke particle effect: puffs drift upward, grow and fade. It has a random
// source of its own so that smoke never changes the game's random sequence, and a cap on
// the number of puffs alive so a long miss cannot grow it without bound.
class Smoke {
  public:
    enum class Size { Small, Medium };
    static constexpr std::size_t kMaxPuffs = 300;

    void burst(double x, double y, Size size, engine::Colour colour);
    void step();
    void draw(engine::DrawList& d) const;  // drawn above every entity
    void clear() { puffs_.clear(); }
    std::size_t count() const { return puffs_.size(); }

  private:
    struct Puff {
        double x, y, vx, vy, scale, growth;
        int age, life;
        engine::Colour colour;
    };
    std::vector<Puff> puffs_;
    engine::Rng rng_{0x5B0CE};
};

}  // namespace game
