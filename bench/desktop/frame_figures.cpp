// The renderer's figures over a whole played hunt, on SDL's software renderer offscreen (the
// floor a player without a GPU gets): the busiest frame's drawing at 1x and 2x, and the calls
// into SDL's renderer each frame makes.
//   ghosthunt-frame-figures SCRIPT.sim
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/sdl/draw_renderer.h"
#include "hunt_player.h"
#include "offscreen.h"
#include "render_calls.h"

namespace {

using Clock = std::chrono::steady_clock;

using bench::Offscreen;

struct Busy {
    double ms;
    int frame;
    engine::KeptDrawing before, ops;  // the frame before it, and its own
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

int measure(const char* script, int scale, const desktop::AssetFiles& files) {
    Offscreen out(scale);
    desktop::SpriteBank sprites(out.renderer, engine::Assets::builtIn(), files);
    desktop::TextCache texts(out.renderer, engine::Assets::builtIn(), files);
    desktop::DrawRenderer painter(out.renderer, sprites, texts);
    const desktop::Letterbox box = desktop::Letterbox::fit(out.surface->w, out.surface->h);
    sim::Simulator s({bench::scriptSeed(script), std::nullopt});
    std::vector<Busy> busiest;  // the few slowest frames of the first pass, timed again below
    std::vector<double> calls, draws;
    int maxCalls = 0, maxCallsFrame = 0, overGoal = 0;
    double worstFirst = 0;
    int worstFirstFrame = 0;
    constexpr std::size_t kKeep = 12;
    engine::KeptDrawing previous;
    const bool ok = bench::playFrameByFrame(s, script, [&](int frame) {
        const auto& ops = s.game().draw().ops();
        const long before = bench::renderCalls(), drawsBefore = bench::drawCalls();
        const auto t0 = Clock::now();
        painter.render(ops, box);
        SDL_RenderPresent(out.renderer);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        const int n = static_cast<int>(bench::renderCalls() - before);
        calls.push_back(n);
        draws.push_back(double(bench::drawCalls() - drawsBefore));
        if (n > maxCalls) maxCalls = n, maxCallsFrame = frame;
        overGoal += n > 30;
        if (ms > worstFirst) worstFirst = ms, worstFirstFrame = frame;
        if (busiest.size() < kKeep || ms > busiest.back().ms) {
            if (busiest.size() == kKeep) busiest.pop_back();
            busiest.push_back({ms, frame, previous, ops});
            std::sort(busiest.begin(), busiest.end(),
                      [](const Busy& a, const Busy& b) { return a.ms > b.ms; });
        }
        previous = ops;
        return true;
    });
    if (!ok) {
        std::fprintf(stderr, "cannot read %s\n", script);
        return 1;
    }
    // The slow frames again, each the median of several drawings (the machine is shared),
    // each drawn just after the frame before it, so that what the renderer keeps from frame
    // to frame (texts, faded copies) stands as it does in play.
    double worst = 0;
    int worstFrame = 0;
    for (const Busy& b : busiest) {
        std::vector<double> times;
        for (int i = 0; i < 9; ++i) {
            painter.render(b.before, box);
            SDL_RenderPresent(out.renderer);
            const auto t0 = Clock::now();
            painter.render(b.ops, box);
            SDL_RenderPresent(out.renderer);
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        const double m = median(times);
        if (m > worst) worst = m, worstFrame = b.frame;
    }
    std::printf(
        "busiest frame's drawing, %dx (%dx%d), software renderer: %.2f ms (frame %d)"
        "   goal <= %d ms\n",
        scale, out.surface->w, out.surface->h, worst, worstFrame, scale == 1 ? 3 : 8);
    std::printf(
        "  (worst first drawing of any frame, new texts made: %.2f ms at frame %d; %zu frames)\n",
        worstFirst, worstFirstFrame, calls.size());
    if (scale == 1)
        std::printf(
            "SDL render calls a frame: median %.0f, max %d (frame %d), %d frames over 30"
            "   goal <= 30 in every frame\n",
            median(calls), maxCalls, maxCallsFrame, overGoal);
    if (scale == 1)
        std::printf("  (of them drawing calls: median %.0f, max %.0f; the rest set render state)\n",
                    median(draws), *std::max_element(draws.begin(), draws.end()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ghosthunt-frame-figures SCRIPT.sim\n");
        return 2;
    }
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    const desktop::AssetFiles files(GH_ASSETS_OUT);
    int status = 0;
    for (int scale : {1, 2}) status |= measure(argv[1], scale, files);
    TTF_Quit();
    IMG_Quit();
    return status;
}
