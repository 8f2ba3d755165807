#pragma once
#include <SDL.h>

namespace bench {

// A play-area-sized output laid out as a window's surface is (X11 and most others: 32-bit
// XRGB), drawn by SDL's software renderer: the floor a player without a GPU gets.
struct Offscreen {
    explicit Offscreen(double scale)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, int(480 * scale), int(800 * scale), 32,
                                                 SDL_PIXELFORMAT_RGB888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~Offscreen() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

}  // namespace bench
