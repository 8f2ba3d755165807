#pragma once
// The hunt's frame around the phases (its clock, its tips, its results), as the phases see
// it: the only header of this folder that a phase includes.

namespace game {
class Game;
}

namespace game::flow {

// The tips, each shown at the middle of the play area.
enum class Tip {
    kSearch,    // how to search
    kLocated,   // tap to bring the blaster
    kBlaster,   // how to wear the ghost down
    kCoolDown,  // the blaster has overheated
    kTrap,      // drag the ghost into the trap
};
void showTip(Game& g, Tip tip);
// Starts the hunt's clock.
void startClock(Game& g);
// The hunt is over: the results screen, once (a results screen that already exists, from
// debug key 4, has this hunt's ghost to count).
void showResults(Game& g);

}  // namespace game::flow
