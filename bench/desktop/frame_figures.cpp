// The renderer's figures over a whole played hunt, in a window (under Xvfb where there is no
// screen): every frame's drawing and present, each beside its two floors drawn just after it,
// so the three see the same machine at the same moment. On OpenGL the floors draw in the
// game's window; on the software renderer, whose window keeps its pixels from one present to
// the next as the game draws on them, in a window of their own of the same size beside it:
//   clear:  clear and present;
//   blits:  clear, as many copies of one picture as the frame has draw entries, and present.
//   ghosthunt-frame-figures SCRIPT.sim software|opengl SCALE OUTDIR
// writes OUTDIR/{game,clear,blits}.txt (one frame's milliseconds a line) and prints the calls
// into SDL's renderer each frame makes.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/sdl/draw_renderer.h"
#include "app/sdl/window_setup.h"
#include "hunt_player.h"
#include "render_calls.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

template <class F>
double timed(F&& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void write(const std::filesystem::path& file, const std::vector<double>& ms) {
    std::ofstream out(file);
    for (double v : ms) out << v << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: ghosthunt-frame-figures SCRIPT.sim software|opengl SCALE OUTDIR\n");
        return 2;
    }
    const std::string script = argv[1], rendererName = argv[2];
    const int scale = std::atoi(argv[3]);
    const std::filesystem::path outDir = argv[4];
    std::filesystem::create_directories(outDir);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    // Named, so the game's own choice of renderer takes it as asked; the software renderer
    // presents as plain X11 images, as the floor does (through OpenGL, SDL would wait for
    // the display's refresh at every present and the drawing would not show).
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, rendererName.c_str());
    if (rendererName == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return 3;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Side by side, neither over the other.
    SDL_Window* window = SDL_CreateWindow("Ghost Hunt figures", 0, 0, 480 * scale, 800 * scale, 0);
    SDL_Renderer* renderer = window ? desktop::makeRenderer(window) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* floorWindow = nullptr;
    SDL_Renderer* floorRenderer = renderer;
    if (rendererName == "software") {
        floorWindow =
            SDL_CreateWindow("Ghost Hunt floor", 480 * scale, 0, 480 * scale, 800 * scale, 0);
        floorRenderer = floorWindow ? desktop::makeRenderer(floorWindow) : nullptr;
        if (!floorRenderer) {
            std::fprintf(stderr, "no renderer for the floor: %s\n", SDL_GetError());
            return 1;
        }
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    SDL_RenderSetVSync(renderer, 0);  // the work is measured, not the display's refresh
    SDL_RenderSetVSync(floorRenderer, 0);
    const desktop::AssetFiles files(GH_ASSETS_OUT);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    const desktop::Letterbox box = desktop::Letterbox::fit(ow, oh);
    // The floor's one picture: the ghost, at the size the game draws it.
    SDL_Surface* picture =
        IMG_Load((files.root() / (scale == 1 ? "sprites-1x" : "sprites") / "ghost_0.png").c_str());
    SDL_Texture* blit = picture ? SDL_CreateTextureFromSurface(floorRenderer, picture) : nullptr;
    if (!blit) {
        std::fprintf(stderr, "no picture for the floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetTextureBlendMode(blit, SDL_BLENDMODE_BLEND);
    const int bw = picture->w, bh = picture->h;
    SDL_FreeSurface(picture);
    std::vector<double> game, clear, blits, calls;
    int maxCalls = 0, maxCallsFrame = 0, overGoal = 0;
    {
        desktop::SpriteBank sprites(renderer, engine::Assets::builtIn(), files);
        desktop::TextCache texts(renderer, engine::Assets::builtIn(), files);
        desktop::DrawRenderer painter(renderer, sprites, texts);
        sim::Simulator s({bench::scriptSeed(script), std::nullopt});
        const bool ok = bench::playFrameByFrame(s, script, [&](int frame) {
            SDL_Event e;
            while (SDL_PollEvent(&e) == 1) {
            }
            const auto& ops = s.game().draw().ops();
            const long before = bench::renderCalls();
            game.push_back(timed([&] {
                painter.render(ops, box);
                SDL_RenderPresent(renderer);
            }));
            const int n = static_cast<int>(bench::renderCalls() - before);
            calls.push_back(n);
            if (n > maxCalls) maxCalls = n, maxCallsFrame = frame;
            overGoal += n > 30;
            clear.push_back(timed([&] {
                SDL_SetRenderDrawColor(floorRenderer, 0, 0, 0, 255);
                SDL_RenderClear(floorRenderer);
                SDL_RenderPresent(floorRenderer);
            }));
            blits.push_back(timed([&] {
                SDL_SetRenderDrawColor(floorRenderer, 0, 0, 0, 255);
                SDL_RenderClear(floorRenderer);
                for (std::size_t i = 0; i < ops.size(); ++i) {
                    const SDL_Rect at{int(i * 37 % std::size_t(std::max(1, ow - bw))),
                                      int(i * 61 % std::size_t(std::max(1, oh - bh))), bw, bh};
                    SDL_RenderCopy(floorRenderer, blit, nullptr, &at);
                }
                SDL_RenderPresent(floorRenderer);
            }));
            return true;
        });
        if (!ok) {
            std::fprintf(stderr, "cannot read %s\n", script.c_str());
            return 1;
        }
    }
    write(outDir / "game.txt", game);
    write(outDir / "clear.txt", clear);
    write(outDir / "blits.txt", blits);
    std::printf(
        "%s renderer at %dx: SDL render calls a frame: median %.0f, max %d (frame %d), %d "
        "frames over 30   goal <= 30 in every frame %s\n",
        info.name, scale, median(calls), maxCalls, maxCallsFrame, overGoal,
        overGoal ? "miss" : "ok");
    SDL_DestroyTexture(blit);
    if (floorWindow) {
        SDL_DestroyRenderer(floorRenderer);
        SDL_DestroyWindow(floorWindow);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    TTF_Quit();
    IMG_Quit();
    return 0;
}
