// The desktop front end's costs, on the software renderer offscreen (a floor: a GPU renderer
// is faster): start-up to the first drawn frame, and one frame's drawing in each phase.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>

#include "app/sdl/draw_renderer.h"
#include "app/sim/simulator.h"
#include "offscreen.h"

namespace {

struct Libraries {
    Libraries() {
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    }
};
const Libraries kLibraries;

void script(sim::Simulator& s, const std::string& text) {
    std::string out;
    std::size_t start = 0;
    int n = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        s.command(text.substr(start, end - start), ++n, out);
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

using bench::Offscreen;

const desktop::AssetFiles kFiles(GH_ASSETS_OUT);

// Every picture loaded, the game booted, its first frame run and drawn.
void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Offscreen out(1);
        desktop::SpriteBank sprites(out.renderer, engine::Assets::builtIn(), kFiles);
        desktop::TextCache texts(out.renderer, engine::Assets::builtIn(), kFiles);
        desktop::DrawRenderer painter(out.renderer, sprites, texts);
        sim::Simulator s({1, std::nullopt});
        s.frames(1);
        painter.render(s.game().draw().ops(), desktop::Letterbox::fit(480, 800));
        SDL_RenderPresent(out.renderer);
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

void renderFrame(benchmark::State& state, const std::string& setup) {
    const double scale = static_cast<double>(state.range(0));
    Offscreen out(scale);
    desktop::SpriteBank sprites(out.renderer, engine::Assets::builtIn(), kFiles);
    desktop::TextCache texts(out.renderer, engine::Assets::builtIn(), kFiles);
    desktop::DrawRenderer painter(out.renderer, sprites, texts);
    sim::Simulator s({1, std::nullopt});
    script(s, setup);
    const desktop::Letterbox box = desktop::Letterbox::fit(out.surface->w, out.surface->h);
    for (auto _ : state) {
        painter.render(s.game().draw().ops(), box);
        SDL_RenderPresent(out.renderer);
    }
    state.counters["ops"] = static_cast<double>(s.game().draw().ops().size());
}

void BM_RenderTitle(benchmark::State& state) { renderFrame(state, "frames 3"); }
void BM_RenderSearch(benchmark::State& state) {
    renderFrame(state, "frames 3\npress 240 540\nframes 1\nrelease\nframes 60");
}
void BM_RenderFiring(benchmark::State& state) {
    renderFrame(state,
                "frames 3\npress 240 540\nframes 1\nrelease\nframes 30\nkey 1\n"
                "frames 60\npointer 300 250\npress 240 420\nframes 20");
}
BENCHMARK(BM_RenderTitle)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderSearch)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFiring)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
