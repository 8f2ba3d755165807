// The floor of the desktop figures: the least a program can do in a window the game's size,
// set up the way the game sets up its renderer, measured the same way as the game.
//   ghosthunt-floor-window show                      one clear, one present, then waits to be
//                                                    stopped (start-up to pixels on the screen)
//   ghosthunt-floor-window frames N AT...            N frames of clear and present, unpaced;
//                                                    prints the peak resident memory and the
//                                                    resident memory after each frame AT (MB)
//   ghosthunt-floor-window paced SECONDS LOG         clear, then present on a deadline 30 times
//                                                    a second; when each present returned and
//                                                    when it was called (ms, CLOCK_MONOTONIC)
//                                                    written to LOG
// Where SDL's software renderer is asked for (SDL_RENDER_DRIVER=software) it presents without
// OpenGL, as plain X11 images: the best a window without GL can do.
#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "app/sdl/loop_clock.h"

namespace {

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void draw(SDL_Renderer* r) {
    SDL_Event e;
    while (SDL_PollEvent(&e) == 1) {
    }
    // Not black: the start-up figure waits for the first pixels that are not.
    SDL_SetRenderDrawColor(r, 40, 60, 90, 255);
    SDL_RenderClear(r);
}

void frame(SDL_Renderer* r) {
    draw(r);
    SDL_RenderPresent(r);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!(mode == "show" && argc == 2) && !(mode == "frames" && argc >= 3) &&
        !(mode == "paced" && argc == 4)) {
        std::fprintf(stderr,
                     "usage: ghosthunt-floor-window show | frames N AT... | paced SECONDS LOG\n");
        return 2;
    }
    if (const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
        driver && std::string(driver) == "software")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 3;
    SDL_Window* window =
        SDL_CreateWindow("Floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 480, 800, 0);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    frame(renderer);
    if (mode == "show") {
        SDL_Event e;
        while (SDL_WaitEvent(&e) == 1 && e.type != SDL_QUIT) {
        }
    } else if (mode == "frames") {
        const long n = std::atol(argv[2]);
        std::vector<long> at;
        for (int i = 3; i < argc; ++i) at.push_back(std::atol(argv[i]));
        std::vector<double> resident(at.size(), 0);
        for (long f = 1; f < n; ++f) {
            frame(renderer);
            for (std::size_t k = 0; k < at.size(); ++k)
                if (f + 1 == at[k]) resident[k] = residentMb();
        }
        std::printf("%.1f", peakMb());
        for (double mb : resident) std::printf(" %.1f", mb);
        std::printf("\n");
    } else {
        // Presents on an absolute 30-a-second grid: the events and the drawing first, then a
        // sleep to the deadline and the present, timed when it returns on the clock the game's
        // frame log uses. The game's loop does the same with its frames' work between.
        std::FILE* log = std::fopen(argv[3], "w");
        if (!log) return 1;
        // The thread set up as the game's loop sets up its own (timer slack, a short time slice),
        // so that the floor wakes as promptly as the game can.
        desktop::LoopClock::monotonic();
        const double seconds = std::atof(argv[2]);
        timespec next{};
        clock_gettime(CLOCK_MONOTONIC, &next);
        const double start = nowMs();
        constexpr long kPeriodNs = 1000000000L / 30;
        while (nowMs() - start < seconds * 1000) {
            next.tv_nsec += kPeriodNs;
            if (next.tv_nsec >= 1000000000L) next.tv_nsec -= 1000000000L, ++next.tv_sec;
            draw(renderer);
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
            const double asked = nowMs() - start;
            SDL_RenderPresent(renderer);
            std::fprintf(log, "%.3f %.3f\n", nowMs() - start, asked);
        }
        std::fclose(log);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
