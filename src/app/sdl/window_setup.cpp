#include "app/sdl/window_setup.h"

#include <algorithm>
#include <string_view>

namespace desktop {

// A window as tall as fits comfortably on the screen, in the play area's proportions.
void initialWindowSize(int& w, int& h) {
    w = 480;
    h = 800;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h < 860) {
        h = usable.h - 60;
        w = h * 480 / 800;
    }
}

// SDL falls back to drivers that open no window at all; unless asked for by name, that means
// there is no display to play on.
bool noDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    const std::string_view name(driver);
    return (name == "offscreen" || name == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
}

// On a dense screen whose system does not scale windows itself (X11, for one), a window of
// 480 by 800 pixels is small: grow it by whole steps of the density, as far as the screen has
// room. Where the system scales (its output has more pixels than the window), leave it be.
void growOnDenseScreen(SDL_Window* window, SDL_Renderer* renderer) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0 || ow != ww || wh <= 0) return;
    const int display = SDL_GetWindowDisplayIndex(window);
    float ddpi = 0;
    SDL_Rect usable;
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 ||
        SDL_GetDisplayUsableBounds(display, &usable) != 0)
        return;
    constexpr float kOrdinaryDpi = 96;
    const int steps = std::min(static_cast<int>(ddpi / kOrdinaryDpi + 0.25f), 3);
    if (steps < 2) return;
    const int h = std::min(wh * steps, usable.h - 60);
    if (h <= wh) return;
    SDL_SetWindowSize(window, h * 480 / 800, h);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

SDL_Renderer* makeRenderer(SDL_Window* window) {
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return r;
}

}  // namespace desktop
