#include "game/smoke.h"

#include <algorithm>

namespace game {

void Smoke::burst(double x, double y, Size size, engine::Colour colour) {
    const bool medium = size == Size::Medium;
    const int n = medium ? 2 : 1;
    for (int i = 0; i < n; ++i) {
        if (puffs_.size() >= kMaxPuffs) puffs_.erase(puffs_.begin());  // oldest goes first
        Puff p;
        p.x = x + rng_.real(-4, 4);
        p.y = y + rng_.real(-4, 4);
        p.vx = rng_.real(-0.6, 0.6);
        p.vy = -rng_.real(1.0, medium ? 2.4 : 1.6);
        p.scale = medium ? rng_.real(0.5, 0.8) : rng_.real(0.25, 0.45);
        p.growth = medium ? 0.03 : 0.02;
        p.age = 0;
        p.life = rng_.irandom(medium ? 24 : 18, medium ? 36 : 28);
        p.colour = colour;
        puffs_.push_back(p);
    }
}

void Smoke::step() {
    for (auto& p : puffs_) {
        p.x += p.vx;
        p.y += p.vy;
        p.vy *= 0.97;
        p.scale += p.growth;
        ++p.age;
    }
    std::erase_if(puffs_, [](const Puff& p) { return p.age >= p.life; });
}

void Smoke::draw(engine::DrawList& d) const {
    for (const auto& p : puffs_) {
        const double t = static_cast<double>(p.age) / p.life;
        d.sprite("spr_smoke", 0, p.x, p.y, p.scale, p.scale, 0, p.colour, 0.55 * (1 - t));
    }
}

}  // namespace game
