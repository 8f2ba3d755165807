#include "app/sdl/desktop_app.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <optional>

#include "app/sdl/display_mode.h"
#include "app/sdl/font_library.h"
#include "app/sdl/letterbox.h"
#include "app/sdl/records_place.h"
#include "app/sdl/replay_watch.h"
#include "app/sdl/session_recording.h"
#include "app/sdl/sprite_bank.h"
#include "app/sdl/window_setup.h"
#include "app/sdl/windowed_game.h"
#include "app/shared/running_game.h"
#include "platform/headless.h"
#include "platform/ini_store.h"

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
    // Window managers that heed it keep the window within what the game presents at.
    SDL_SetWindowMaximumSize(window, kLargestOutput, kLargestOutput);
    growOnDenseScreen(window, renderer);
    if (options.fullscreen) setFullscreen(window, true);
    return std::nullopt;
}

// The sprites the game's first frame (the title) draws, from a first frame of the game run
// with no outside world: its pictures are the ones to decode before that frame.
std::vector<std::string> titleSprites() {
    platform::EventLog log;
    platform::HeadlessSound sound(log);
    platform::HeadlessHaptics haptics(log);
    platform::HeadlessBanner banner(log);
    platform::MemoryIniStore records;
    frontend::RunningGame game({sound, haptics, banner, records}, 0, &log);
    game.boot();
    game.step(engine::FrameInput{});
    std::vector<std::string> names;
    for (const engine::DrawOp& op : game.drawing())
        if (op.kind == engine::DrawOp::Kind::Sprite) names.emplace_back(op.sprite);
    return names;
}

}  // namespace

int runWindowed(const Options& options, const AssetFiles& files) {
    // Before anything is written: a recording must not land on the records.
    const RecordsPlace place = recordsPlace(options);
    if (options.record) {
        if (const auto clash = recordingClash(*options.record, place.file)) {
            std::fprintf(stderr, "ghosthunt: %s\n", clash->c_str());
            return kExitOptionError;
        }
    }
    ReplayWatch replay;
    if (options.replay) {
        std::string error;
        auto loaded = ReplayWatch::load(*options.replay, error);
        if (!loaded) {
            std::fprintf(stderr, "ghosthunt: %s\n", error.c_str());
            return 1;
        }
        replay = std::move(*loaded);
    } else if (!place.note.empty()) {
        std::fputs(place.note.c_str(), stderr);
    }
    // The window most often opens at the play area's own size: its pictures are decoded while
    // SDL and the window start (a window of another size has them made afresh).
    // So are its fonts, and the font library itself is loaded meanwhile.
    SpriteBank::readAhead(engine::Assets::builtIn(), files, Letterbox::fit(480, 800).scale,
                          titleSprites);
    loadFontsAhead(engine::Assets::builtIn(), files, Letterbox::fit(480, 800).scale);
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (const auto failed = openWindow(options, window, renderer)) return *failed;
    if (!startFonts()) {
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    if (replay.active())
        SDL_SetWindowTitle(window, "Ghost Hunt: replay (Space pauses, End skips to the end)");
    const int status =
        WindowedGame(options, files, window, renderer, LoopClock::monotonic(), std::move(replay))
            .run();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    TTF_Quit();
    return status;
}

}  // namespace desktop
