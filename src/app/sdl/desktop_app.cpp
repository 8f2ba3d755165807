#include "app/sdl/desktop_app.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>

#include "app/sdl/draw_renderer.h"
#include "app/sdl/event_input.h"
#include "app/sdl/input_recorder.h"
#include "app/sdl/mixer_sound.h"
#include "app/sdl/window_setup.h"
#include "app/shared/fixed_clock.h"
#include "game/game.h"
#include "platform/ini_store.h"

namespace desktop {

namespace {

std::filesystem::path recordsPath(const Options& options) {
    if (options.recordsFile) return *options.recordsFile;
    char* pref = SDL_GetPrefPath("ghosthunt", "ghosthunt");
    std::filesystem::path dir = pref ? std::filesystem::path(pref) : std::filesystem::path(".");
    SDL_free(pref);
    return dir / "recordes.ini";
}

}  // namespace

int runWindowed(const Options& options, const AssetFiles& files) {
    const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!started || noDisplay()) {
        std::fprintf(stderr,
                     "ghosthunt: no display to open a window on%s%s%s; "
                     "--script FILE --screenshot OUT.png draws without one\n",
                     started ? "" : " (", started ? "" : SDL_GetError(), started ? "" : ")");
        SDL_Quit();
        return kExitNoDisplay;
    }
    // Controllers (rumble, real tilt) are a bonus: the game plays without them.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "ghosthunt: no game controllers (%s)\n", SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    int w = 0, h = 0;
    initialWindowSize(w, h);
    SDL_Window* window =
        SDL_CreateWindow("Ghost Hunt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? makeRenderer(window) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "ghosthunt: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    growOnDenseScreen(window, renderer);
    int status = 0;
    {
        const engine::Assets& assets = engine::Assets::builtIn();
        SpriteBank sprites(renderer, assets, files);
        TextCache texts(renderer, assets, files);
        DrawRenderer painter(renderer, sprites, texts);
        MixerSound sound(assets, files);
        Controllers pads;
        ControllerHaptics haptics(pads);
        DesktopBanner banner;
        const std::filesystem::path recordsFile = recordsPath(options);
        // A recorded session keeps the records it starts from, so that it replays exactly.
        std::optional<std::string> startingRecords;
        if (options.record) {
            std::error_code err;
            const std::string copy = *options.record + ".records.ini";
            std::filesystem::remove(copy, err);  // none from an earlier recording
            if (std::filesystem::is_regular_file(recordsFile, err)) {
                if (std::filesystem::copy_file(recordsFile, copy, err)) {
                    startingRecords = copy;
                } else {
                    std::fprintf(stderr,
                                 "ghosthunt: cannot keep the records beside the recording (%s); "
                                 "it replays exactly only from the records as they are now\n",
                                 err.message().c_str());
                    startingRecords = recordsFile.string();  // the header names them instead
                }
            }
        }
        platform::FileIniStore records(recordsFile);
        const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
        game::Game game(game::Ports{sound, haptics, banner, records}, seed);
        game.boot();

        std::ofstream recordFile;
        std::unique_ptr<InputRecorder> recorder;
        if (options.record) {
            recordFile.open(*options.record);
            if (!recordFile)
                std::fprintf(stderr, "ghosthunt: cannot write %s\n", options.record->c_str());
            else
                recorder = std::make_unique<InputRecorder>(recordFile, seed, startingRecords);
        }

        frontend::InputState input;
        EventInput events(input, pads, options.tiltKeys);
        frontend::FixedStepClock clock(SDL_GetPerformanceFrequency());
        clock.restart(SDL_GetPerformanceCounter());
        bool quit = false, minimised = false, focused = true, paused = false;
        bool soundsHeld = false;  // resumed only once the first frame after a pause has run
        int lastWidth = 0, lastHeight = 0;
        while (!quit && !game.ended()) {
            int ow = 480, oh = 800, ww = 480, wh = 800;
            SDL_GetRendererOutputSize(renderer, &ow, &oh);
            SDL_GetWindowSize(window, &ww, &wh);
            const Letterbox box = Letterbox::fit(ow, oh);
            events.setView(box, double(ow) / ww, double(oh) / wh, ow, oh);

            SDL_Event e;
            // While paused, sleep until something happens rather than spin.
            bool have = paused ? SDL_WaitEvent(&e) == 1 : SDL_PollEvent(&e) == 1;
            bool exposed = false;
            for (; have; have = SDL_PollEvent(&e) == 1) {
                if (e.type == SDL_QUIT) quit = true;
                if (e.type == SDL_WINDOWEVENT) {
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_MINIMIZED:
                            minimised = true;
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_SHOWN:
                            minimised = false;
                            break;
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            focused = false;
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            focused = true;
                            break;
                        case SDL_WINDOWEVENT_EXPOSED:
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                            exposed = true;
                            break;
                        default:
                            break;
                    }
                }
                // Paused at the start of this batch or now: the click that gives the window
                // its focus back arrives just after the focus, in the same batch.
                if (!(isPlayerPress(e) && (paused || minimised || !focused))) events.handle(e);
            }
            const bool shouldPause = minimised || !focused;
            if (shouldPause != paused) {
                paused = shouldPause;
                if (paused) {
                    sound.pause();
                    events.releaseAll();
                } else {
                    // Sounds wait for the first frame, which lets go of the touch: a held
                    // blaster stops without a blip of its hum.
                    soundsHeld = true;
                    clock.restart(SDL_GetPerformanceCounter());  // the paused time is not owed
                }
            }
            if (paused) {
                if (exposed) {  // uncovered or resized while paused: show the last frame again
                    SDL_GetRendererOutputSize(renderer, &ow, &oh);
                    painter.render(game.draw().ops(), Letterbox::fit(ow, oh));
                    SDL_RenderPresent(renderer);
                }
                continue;
            }

            const int due = clock.advance(SDL_GetPerformanceCounter());
            for (int i = 0; i < due && !game.ended(); ++i) {
                const engine::FrameInput in = input.nextFrame();
                if (recorder) recorder->frame(in);
                game.frame(in);
                sound.frameDone();
                if (soundsHeld) {
                    sound.resume();
                    soundsHeld = false;
                }
            }
            // The picture changes only when the game steps (or the window does), so each
            // game frame is drawn once and shown until the next; between them the loop sleeps.
            const bool viewChanged = ow != lastWidth || oh != lastHeight;
            if (due > 0 || viewChanged) {
                lastWidth = ow;
                lastHeight = oh;
                painter.render(game.draw().ops(), box);
                SDL_RenderPresent(renderer);  // with vsync, lands on the display's next refresh
            }
            const std::uint64_t ms = clock.ticksUntilNext() * 1000 / SDL_GetPerformanceFrequency();
            if (ms > 1) SDL_Delay(static_cast<Uint32>(ms - 1));
        }
        if (recorder) recorder->finish();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace desktop
