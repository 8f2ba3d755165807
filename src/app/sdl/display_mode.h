#pragma once
#include <SDL.h>

namespace desktop {

// Fullscreen: the desktop's own resolution, the play area letterboxed in it as in a window.
// F11 and Alt+Enter toggle it.
bool isFullscreenToggle(const SDL_Event& e);
// Escape going down (not a repeat). In fullscreen it leaves fullscreen, as players expect of
// it; only in a window is it the game's back key (on the title, quitting).
bool isEscapePress(const SDL_Event& e);
bool isFullscreen(SDL_Window* window);
// False when the system refuses (the window stays as it was).
bool setFullscreen(SDL_Window* window, bool on);
inline bool toggleFullscreen(SDL_Window* window) {
    return setFullscreen(window, !isFullscreen(window));
}

}  // namespace desktop
