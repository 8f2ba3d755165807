#include "app/sdl/desktop_app.h"

#include <SDL.h>

#include <cstdio>
#include <optional>

#include "app/sdl/display_mode.h"
#include "app/sdl/window_setup.h"
#include "app/sdl/windowed_game.h"

namespace desktop {

namespace {

// Start-up: SDL, the window and its renderer. On failure says why and gives the exit status.
std::optional<int> openWindow(const Options& options, SDL_Window*& window,
                              SDL_Renderer*& renderer) {
    const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!started || noDisplay()) {
        std::fprintf(stderr,
                     "ghosthunt: no display to open a window on%s%s%s; "
                     "--script FILE --screenshot OUT.png draws without one\n",
                     started ? "" : " (", started ? "" : SDL_GetError(), started ? "" : ")");
        SDL_Quit();
        return kExitNoDisplay;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    int w = 0, h = 0;
    initialWindowSize(w, h);
    window = SDL_CreateWindow("Ghost Hunt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = window ? makeRenderer(window) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "ghosthunt: cannot open a window: %s\n", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    growOnDenseScreen(window, renderer);
    if (options.fullscreen) setFullscreen(window, true);
    return std::nullopt;
}

}  // namespace

int runWindowed(const Options& options, const AssetFiles& files) {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (const auto failed = openWindow(options, window, renderer)) return *failed;
    WindowedGame(options, files, window, renderer).run();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace desktop
