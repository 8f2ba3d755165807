#pragma once
#include "engine/entity.h"
#include "game/game.h"

namespace game {

// Base of every entity kind of the game: gives handlers the game and its globals.
class Obj : public engine::Entity {
  public:
    Game& g() const { return static_cast<Game&>(world()); }
    Globals& v() const { return g().v; }
};

// Reports named variables of a kind in dumps: vars(s) { report(s, "foca", foca); }
inline void report(engine::VarSink& s, std::string_view name, double value) { s.var(name, value); }

}  // namespace game
