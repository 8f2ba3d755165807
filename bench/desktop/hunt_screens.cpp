// Screens of a whole played hunt, for checking that a change to the renderer leaves the
// picture as it was:
//   ghosthunt-hunt-screens shoot SCRIPT.sim OUTDIR EVERY [RENDERER]
//       every EVERY-th frame as OUTDIR/NNNN.png; drawn by SDL's software renderer into a
//       picture, or with RENDERER (software, opengl...) in a window (a display is needed: Xvfb)
//       and read back from it
//   ghosthunt-hunt-screens compare DIR_A DIR_B             the pictures of two runs side by side
// compare prints each pair's mean difference, its worst 16 x 16 tile and how many pixels differ
// at all, and fails when a mean passes 1.5 (of 255) or a tile 48. A missing, added or misplaced
// element shows in its tile: a 20 x 20 patch of the hunt clock painted over gives 57, a screen
// ten frames on 70 and more, while two ways of filtering one turned picture (the meter's thin
// wings, sampled afresh and placed a pixel apart) stay at 42 and under.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/sdl/draw_renderer.h"
#include "hunt_player.h"

namespace {

namespace fs = std::filesystem;
constexpr double kMeanLimit = 1.5, kTileLimit = 48;
constexpr int kTile = 16;

int shoot(const std::string& script, const fs::path& outDir, int every,
          const std::string& rendererName) {
    fs::create_directories(outDir);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (rendererName.empty()) {
        renderer = SDL_CreateSoftwareRenderer(surface);
    } else {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, rendererName.c_str());
        // As the game's window presents with SDL's software renderer: plain X11 images.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) == 0)
            window = SDL_CreateWindow("Ghost Hunt screens", SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, 480, 800, 0);
        if (window) renderer = SDL_CreateRenderer(window, -1, 0);
    }
    if (!renderer) {
        std::fprintf(stderr, "no renderer %s: %s\n", rendererName.c_str(), SDL_GetError());
        return 1;
    }
    const desktop::AssetFiles files(GH_ASSETS_OUT);
    int shots = 0;
    {
        desktop::SpriteBank sprites(renderer, engine::Assets::builtIn(), files);
        desktop::TextCache texts(renderer, engine::Assets::builtIn(), files);
        desktop::DrawRenderer painter(renderer, sprites, texts);
        sim::Simulator s({bench::scriptSeed(script), std::nullopt});
        bench::playFrameByFrame(s, script, [&](int frame) {
            painter.render(s.game().draw().ops(), desktop::Letterbox::fit(480, 800));
            // In a window the frame is read back before it is presented (after, the buffer's
            // content is undefined).
            const bool shot = frame % every == 0;
            if (shot && window)
                SDL_RenderReadPixels(renderer, nullptr, surface->format->format, surface->pixels,
                                     surface->pitch);
            SDL_RenderPresent(renderer);
            if (shot) {
                char name[32];
                std::snprintf(name, sizeof name, "%05d.png", frame);
                IMG_SavePNG(surface, (outDir / name).string().c_str());
                ++shots;
            }
            return true;
        });
    }
    SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_FreeSurface(surface);
    std::printf("%d screens in %s\n", shots, outDir.string().c_str());
    return shots > 0 ? 0 : 1;
}

SDL_Surface* loadRgba(const fs::path& p) {
    SDL_Surface* s = IMG_Load(p.string().c_str());
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

int compare(const fs::path& a, const fs::path& b) {
    int pairs = 0, failed = 0;
    double worstMean = 0, worstTile = 0, sumMean = 0;
    long allDiffering = 0;
    std::vector<fs::path> names;
    for (const auto& e : fs::directory_iterator(a))
        if (e.path().extension() == ".png") names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    for (const fs::path& name : names) {
        SDL_Surface* x = loadRgba(a / name);
        SDL_Surface* y = loadRgba(b / name);
        if (!x || !y || x->w != y->w || x->h != y->h) {
            std::printf("%s: missing or of another size\n", name.string().c_str());
            ++failed;
        } else {
            const int tw = (x->w + kTile - 1) / kTile, th = (x->h + kTile - 1) / kTile;
            std::vector<double> tiles(static_cast<std::size_t>(tw * th), 0);
            std::vector<int> counts(tiles.size(), 0);
            double total = 0;
            long differing = 0;
            for (int j = 0; j < x->h; ++j)
                for (int i = 0; i < x->w; ++i) {
                    const auto* p = static_cast<const Uint8*>(x->pixels) + j * x->pitch + i * 4;
                    const auto* q = static_cast<const Uint8*>(y->pixels) + j * y->pitch + i * 4;
                    const double d =
                        (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2])) /
                        3.0;
                    total += d;
                    differing += d > 0;
                    const std::size_t t = static_cast<std::size_t>((j / kTile) * tw + i / kTile);
                    tiles[t] += d;
                    ++counts[t];
                }
            double tileWorst = 0;
            std::size_t worstAt = 0;
            for (std::size_t t = 0; t < tiles.size(); ++t)
                if (tiles[t] / counts[t] > tileWorst) tileWorst = tiles[t] / counts[t], worstAt = t;
            const double mean = total / (double(x->w) * x->h);
            const bool bad = mean > kMeanLimit || tileWorst > kTileLimit;
            std::printf(
                "%s: mean %.3f, worst tile %.1f at %d,%d, %ld pixels differ%s\n",
                name.string().c_str(), mean, tileWorst, int(worstAt % std::size_t(tw)) * kTile,
                int(worstAt / std::size_t(tw)) * kTile, differing, bad ? "  <-- differs" : "");
            allDiffering += differing;
            failed += bad;
            worstMean = std::max(worstMean, mean);
            worstTile = std::max(worstTile, tileWorst);
            sumMean += mean;
            ++pairs;
        }
        if (x) SDL_FreeSurface(x);
        if (y) SDL_FreeSurface(y);
    }
    std::printf(
        "%d screens compared: mean difference %.3f on average, %.3f at most (limit %.1f);"
        " worst tile %.1f (limit %.0f); %d differ; %ld pixels differ at all\n",
        pairs, pairs ? sumMean / pairs : 0.0, worstMean, kMeanLimit, worstTile, kTileLimit, failed,
        allDiffering);
    return failed == 0 && pairs > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    int status = 2;
    if (mode == "shoot" && (argc == 5 || argc == 6))
        status = shoot(argv[2], argv[3], std::max(1, std::atoi(argv[4])), argc == 6 ? argv[5] : "");
    else if (mode == "compare" && argc == 4)
        status = compare(argv[2], argv[3]);
    else
        std::fprintf(stderr,
                     "usage: ghosthunt-hunt-screens shoot SCRIPT.sim OUTDIR EVERY [RENDERER]\n"
                     "       ghosthunt-hunt-screens compare DIR_A DIR_B\n");
    SDL_Quit();
    TTF_Quit();
    IMG_Quit();
    return status;
}
