#pragma once
#include <SDL.h>

#include <optional>

#include "app/sdl/event_input.h"

namespace desktop {

// What the window's own events have said so far: whether to stop, whether the game can be
// seen and has the player's attention, and whether this batch uncovered or resized it.
struct WindowStatus {
    bool quit = false;
    bool minimised = false;
    bool focused = true;
    bool exposed = false;               // this batch only
    bool escapeLeftFullscreen = false;  // until that Escape comes up: it is not the game's
    // Where the mouse last was over the window, in window units (none once it has left).
    std::optional<int> mouseX, mouseY;
    bool wantsPause() const { return minimised || !focused; }
};

// Handles the events waiting (or, while paused, sleeps until one arrives): the window's own
// and the fullscreen keys here, the player's through `input`. While paused, and for the
// click that gives the window its focus back, presses are held back from the game.
void pumpEvents(SDL_Window* window, WindowStatus& status, EventInput& input, bool paused);

}  // namespace desktop
