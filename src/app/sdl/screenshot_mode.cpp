#include "app/sdl/screenshot_mode.h"

#include <SDL_ttf.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "app/sdl/draw_renderer.h"
#include "app/sdl/png_file.h"
#include "app/sim/script_input.h"
#include "app/sim/simulator.h"

namespace desktop {

SDL_Surface* renderOffscreen(const std::vector<engine::DrawOp>& ops, const engine::Assets& assets,
                             const AssetFiles& files, int width, int height,
                             const frontend::Presentation& how) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        std::fprintf(stderr, "ghosthunt: no software renderer: %s\n", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    {
        SpriteBank sprites(renderer, assets, files);
        TextCache texts(renderer, assets, files);
        DrawRenderer painter(renderer, sprites, texts);
        painter.setPresentation(how);
        painter.render(ops, Letterbox::fit(width, height));
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    return surface;
}

int runScreenshot(const Options& options, const AssetFiles& files) {
    std::string error;
    const std::optional<sim::ScriptFile> script = sim::ScriptFile::open(*options.script, error);
    if (!script) {
        std::fprintf(stderr, "ghosthunt: %s\n", error.c_str());
        return 1;
    }
    sim::Simulator simulator({options.seed, options.recordsFile});
    sim::LineReader reader(sim::fileSource(script->fd()));
    // The script's own dumps, if it has any, go to standard output.
    if (const int failure = simulator.run(reader, std::cout); failure != 0) {
        std::fprintf(stderr, "ghosthunt: cannot read %s: %s\n", options.script->c_str(),
                     std::strerror(failure));
        return 1;
    }
    const int w = static_cast<int>(std::lround(engine::kRoomWidth * options.scale));
    const int h = static_cast<int>(std::lround(engine::kRoomHeight * options.scale));
    SDL_Surface* picture =
        renderOffscreen(simulator.running().drawing(), engine::Assets::builtIn(), files, w, h,
                        frontend::Presentation{options.reduceFlashing});
    if (!picture) return 1;
    const bool saved = savePng(picture, *options.screenshot, error);
    SDL_FreeSurface(picture);
    if (!saved) {
        std::fprintf(stderr, "ghosthunt: cannot write %s: %s\n", options.screenshot->c_str(),
                     error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace desktop
