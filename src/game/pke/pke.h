#pragma once
// The search, as the rest of the game sees it: the only header of this folder that another
// phase or the hunt controller includes.

namespace game {
class Game;
}

namespace game::pke {

// Puts up the search: the room, the cursor, the two hidden ghosts, the meter and its buttons,
// and the ball launcher. The run-start reset comes first, so they all see fresh globals.
void begin(Game& g);
// Clears the search away (the room leaves its fading overlay behind).
void end(Game& g);
// The meter is up: the search is on.
bool searching(const Game& g);

}  // namespace game::pke
