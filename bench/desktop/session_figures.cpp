// The desktop game's start-up and memory, in a real window (under Xvfb where there is no
// screen), set up as the game sets itself up:
//   ghosthunt-session-figures first-frame STARTED_NS   time from STARTED_NS (the shell's clock
//                                                      before it started this program) to the
//                                                      first frame on screen
//   ghosthunt-session-figures session SCRIPT.sim FRAMES AT...  plays the script over and over,
//                                                      every frame drawn and shown, unpaced;
//                                                      prints the peak resident memory, the
//                                                      resident memory after each frame AT, and
//                                                      the graphics driver's share at the end (MB)
#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/resource.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "app/sdl/draw_renderer.h"
#include "app/sdl/font_library.h"
#include "app/sdl/mixer_sound.h"
#include "app/sdl/window_setup.h"
#include "hunt_player.h"

namespace {

std::int64_t realtimeNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Resident memory of the graphics driver's own code and data: on a machine without a GPU,
// Mesa's software GL (llvmpipe, with all of LLVM) is loaded into the process and counts in
// its RSS, though none of it is the game's.
double driverMb() {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool driver = false;
    double kb = 0;
    while (std::getline(smaps, line)) {
        // A mapping's first line starts with its address range ("7f00-7f80 r-xp ... path").
        const std::size_t space = line.find(' ');
        const bool header = space != std::string::npos && line.find('-') < space;
        if (header) {
            driver = line.find("libLLVM") != std::string::npos ||
                     line.find("_dri.so") != std::string::npos ||
                     line.find("libgallium") != std::string::npos;
        } else if (driver && line.rfind("Rss:", 0) == 0) {
            kb += std::atof(line.c_str() + 4);
        }
    }
    return kb / 1024.0;
}

double peakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool firstFrame = mode == "first-frame" && argc == 3;
    const bool session = mode == "session" && argc >= 4;
    if (!firstFrame && !session) {
        std::fprintf(stderr,
                     "usage: ghosthunt-session-figures first-frame STARTED_NS\n"
                     "       ghosthunt-session-figures session SCRIPT.sim FRAMES AT...\n");
        return 2;
    }
    // As the game does: the pictures and fonts for a window of the play area's size read
    // meanwhile, and the font library loaded.
    const desktop::AssetFiles files(GH_ASSETS_OUT);
    desktop::SpriteBank::readAhead(engine::Assets::builtIn(), files,
                                   desktop::Letterbox::fit(480, 800).scale);
    desktop::loadFontsAhead(engine::Assets::builtIn(), files,
                            desktop::Letterbox::fit(480, 800).scale);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return 3;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    int w = 0, h = 0;
    desktop::initialWindowSize(w, h);
    SDL_Window* window =
        SDL_CreateWindow("Ghost Hunt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? desktop::makeRenderer(window) : nullptr;
    if (!renderer || TTF_Init() != 0) return 1;
    desktop::growOnDenseScreen(window, renderer);
    int status = 0;
    {
        const engine::Assets& assets = engine::Assets::builtIn();
        desktop::SpriteBank sprites(renderer, assets, files);
        desktop::TextCache texts(renderer, assets, files);
        desktop::DrawRenderer painter(renderer, sprites, texts);
        desktop::MixerSound sound(assets, files);
        sim::Simulator s({1, std::nullopt});
        auto show = [&] {
            SDL_Event e;
            while (SDL_PollEvent(&e) == 1) {
            }
            int ow = 0, oh = 0;
            SDL_GetRendererOutputSize(renderer, &ow, &oh);
            painter.render(s.game().draw().ops(), desktop::Letterbox::fit(ow, oh));
            SDL_RenderPresent(renderer);
        };
        if (firstFrame) {
            s.frames(1);
            show();
            const double ms = double(realtimeNs() - std::atoll(argv[2])) / 1e6;
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer, &info);
            std::printf("%.1f %s\n", ms, info.name);
        } else {
            const long frames = std::atol(argv[3]);
            long done = 0;
            std::vector<long> at;
            for (int i = 4; i < argc; ++i) at.push_back(std::atol(argv[i]));
            std::vector<double> resident(at.size(), 0);
            while (done < frames) {
                const bool ok = bench::playFrameByFrame(s, argv[2], [&](int) {
                    show();
                    ++done;
                    for (std::size_t k = 0; k < at.size(); ++k)
                        if (done == at[k]) resident[k] = residentMb();
                    return done < frames;
                });
                if (!ok) {
                    std::fprintf(stderr, "cannot read %s\n", argv[2]);
                    status = 1;
                    break;
                }
            }
            std::printf("%.1f", peakMb());
            for (double mb : resident) std::printf(" %.1f", mb);
            std::printf(" %.1f\n", driverMb());
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    TTF_Quit();
    return status;
}
