#pragma once
// The trap phase, as the rest of the game sees it: the only header of this folder that
// another phase or the hunt controller includes.

namespace game {
class Game;
}

namespace game::trap {

// Throws the trap in from the bottom left corner, unless one is already sliding or open: the
// blaster phase throws it once, when the ghost is beaten.
void begin(Game& g);
// The beaten ghost reached the capture point: it sinks into the trap, which starts closing.
// Once only: a second call while captured() does nothing.
void capture(Game& g);
// Starts the closing without a capture (debug key 3), unless a closing trap exists.
void close(Game& g);
// The trap has been thrown: it slides in or stands open.
bool thrown(const Game& g);
// The ghost has been captured: from then on the blaster phase neither fires nor draws.
bool captured(const Game& g);

}  // namespace game::trap
