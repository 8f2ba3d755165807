#include "app/sdl/display_mode.h"

#include <cstdio>

namespace desktop {

bool isFullscreenToggle(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Keycode k = e.key.keysym.sym;
    const bool enter = k == SDLK_RETURN || k == SDLK_KP_ENTER;
    return k == SDLK_F11 || (enter && (e.key.keysym.mod & KMOD_ALT));
}

bool isEscapePress(const SDL_Event& e) {
    return e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_ESCAPE;
}

bool isFullscreen(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool setFullscreen(SDL_Window* window, bool on) {
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) return true;
    std::fprintf(stderr, "ghosthunt: cannot %s fullscreen: %s\n", on ? "go" : "leave",
                 SDL_GetError());
    return false;
}

}  // namespace desktop
