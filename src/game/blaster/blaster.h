#pragma once
// The blaster phase, as the rest of the game sees it: the only header of this folder that
// another phase or the hunt controller includes.

namespace game {
class Game;
}

namespace game::blaster {

// Brings the blaster in at the bottom of the screen; it brings its cursor, its stream and
// the ghost's entrance.
void begin(Game& g);
// The capture ends the phase at once, even with the finger still down: the catch and its cage
// go, and the blaster stops firing. The blaster itself stays, unseen, until the room is left.
void end(Game& g);
// The blaster is in the hunt (from the hand-over on).
bool active(const Game& g);
// The ghost is held by the stream (the catch exists).
bool caught(const Game& g);
// The blaster is in its forced cool-down: it neither fires, heats nor cools.
bool coolingDown(const Game& g);

}  // namespace game::blaster
