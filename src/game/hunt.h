#pragma once
// Where the phases meet: the hand-overs that end one phase and begin the next.

namespace game {
class Game;
}

namespace game::hunt {

// What the recycle button (and debug key 1) does: ends the search, brings the blaster.
void handOverToBlaster(Game& g);

}  // namespace game::hunt
