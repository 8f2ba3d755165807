#include "app/sdl/desktop_app.h"

#include <SDL.h>

#include <cstdio>
#include <random>

#include "app/sdl/display_mode.h"
#include "app/sdl/draw_renderer.h"
#include "app/sdl/event_input.h"
#include "app/sdl/fixed_clock.h"
#include "app/sdl/frame_log.h"
#include "app/sdl/mixer_sound.h"
#include "app/sdl/pause_overlay.h"
#include "app/sdl/session_recording.h"
#include "app/sdl/window_events.h"
#include "app/sdl/window_setup.h"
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
    // Controllers (rumble, real tilt) are a bonus: the game plays without them.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "ghosthunt: no game controllers (%s)\n", SDL_GetError());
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

// The game in its window, one pass of the loop at a time.
class WindowedGame {
    static constexpr std::uint64_t kAwakeMs = 2;

  public:
    WindowedGame(const Options& options, const AssetFiles& files, SDL_Window* window,
                 SDL_Renderer* renderer)
        : window_(window),
          renderer_(renderer),
          sprites_(renderer, engine::Assets::builtIn(), files),
          texts_(renderer, engine::Assets::builtIn(), files),
          painter_(renderer, sprites_, texts_),
          sound_(engine::Assets::builtIn(), files),
          haptics_(pads_),
          recordsFile_(recordsPath(options)),
          recording_(options.record, recordsFile_),
          records_(recordsFile_),
          seed_(options.seed ? *options.seed : std::random_device{}()),
          game_(game::Ports{sound_, haptics_, banner_, records_}, seed_),
          events_(input_, pads_, options.tiltKeys, options.debugKeys),
          clock_(SDL_GetPerformanceFrequency()),
          frameLog_(options.frameLog, SDL_GetPerformanceFrequency()) {}

    void run();

  private:
    void fitView();
    bool pauseOrResume();  // true while paused
    void stepDueFrames(int due);
    void present();
    void showSystemPointer();
    void sleepUntilNextFrame();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SpriteBank sprites_;
    TextCache texts_;
    DrawRenderer painter_;
    MixerSound sound_;
    Controllers pads_;
    ControllerHaptics haptics_;
    DesktopBanner banner_;
    std::filesystem::path recordsFile_;
    SessionRecording recording_;  // before the records are read: it keeps them as they were
    platform::FileIniStore records_;
    std::uint64_t seed_;
    game::Game game_;
    InputState input_;
    EventInput events_;
    FixedStepClock clock_;
    FrameLog frameLog_;
    WindowStatus status_;
    bool paused_ = false;
    bool soundsHeld_ = false;  // resumed only once the first frame after a pause has run
    Letterbox box_;
    int outputWidth_ = 480, outputHeight_ = 800;
    int shownWidth_ = 0, shownHeight_ = 0;  // the output size last presented at
    bool pointerShown_ = true;
};

void WindowedGame::run() {
    game_.boot();
    recording_.start(seed_);
    clock_.restart(SDL_GetPerformanceCounter());
    while (!status_.quit && !game_.ended()) {
        fitView();
        pumpEvents(window_, status_, events_, paused_);
        if (pauseOrResume()) continue;
        const std::uint64_t start = SDL_GetPerformanceCounter();
        const int due = clock_.advance(start);
        stepDueFrames(due);
        // The picture changes only when the game steps (or the window does), so each game
        // frame is drawn once and shown until the next; between them the loop sleeps.
        if (due > 0 || outputWidth_ != shownWidth_ || outputHeight_ != shownHeight_) present();
        if (due > 0) frameLog_.pass(clock_.stepsTaken(), start, due, SDL_GetPerformanceCounter());
        sleepUntilNextFrame();
    }
    recording_.finish();
}

// Where the play area lies in the window now, for drawing and for placing the mouse.
void WindowedGame::fitView() {
    int ww = 480, wh = 800;
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    SDL_GetWindowSize(window_, &ww, &wh);
    box_ = Letterbox::fit(outputWidth_, outputHeight_);
    events_.setView(box_, double(outputWidth_) / ww, double(outputHeight_) / wh, outputWidth_,
                    outputHeight_);
}

// Pause and focus: minimised or in the background, the game waits, silent, showing that it
// is paused; the time away is not owed when it comes back.
bool WindowedGame::pauseOrResume() {
    if (status_.wantsPause() != paused_) {
        paused_ = status_.wantsPause();
        if (paused_) {
            sound_.pause();
            events_.releaseAll();
            present();
        } else {
            // Sounds wait for the first frame, which lets go of the touch: a held blaster
            // stops without a blip of its hum.
            soundsHeld_ = true;
            clock_.restart(SDL_GetPerformanceCounter());
        }
    } else if (paused_ && status_.exposed) {
        present();  // uncovered or resized while paused: show the paused frame again
    }
    return paused_;
}

// The fixed step: every frame the clock says is due, each with its own input.
void WindowedGame::stepDueFrames(int due) {
    for (int i = 0; i < due && !game_.ended(); ++i) {
        const engine::FrameInput in = input_.nextFrame();
        recording_.frame(in);
        game_.frame(in);
        sound_.frameDone();
        if (soundsHeld_) {
            sound_.resume();
            soundsHeld_ = false;
        }
    }
}

// Presenting: the game's last frame (dimmed under "Paused" while paused), letterboxed.
void WindowedGame::present() {
    fitView();
    shownWidth_ = outputWidth_;
    shownHeight_ = outputHeight_;
    if (paused_)
        painter_.render(pausedFrame(game_.draw().ops()), box_);
    else
        painter_.render(game_.draw().ops(), box_);
    SDL_RenderPresent(renderer_);  // with vsync, lands on the display's next refresh
    showSystemPointer();
}

// The game draws its own cursors where the mouse steers them; the system's pointer would
// only hide them. It stays for the buttons (title, results), over the bars, while paused,
// and whenever the mouse is not what steers.
void WindowedGame::showSystemPointer() {
    bool show = true;
    if (!paused_ && events_.pointerAims() && SDL_GetMouseFocus() == window_ &&
        (game_.exists("pkecursor") || game_.exists("nblastercursor"))) {
        int x = 0, y = 0, ww = 1, wh = 1;
        SDL_GetMouseState(&x, &y);
        SDL_GetWindowSize(window_, &ww, &wh);
        show = !box_.inside(x * double(outputWidth_) / ww, y * double(outputHeight_) / wh);
    }
    if (show == pointerShown_) return;
    pointerShown_ = show;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

// Sleeps until the next frame is due, measured now that this pass's work is done (measured
// from when the clock advanced, every frame would start late by the work of the last). The
// last milliseconds are not slept but waited out by the loop itself: on a busy machine a
// sleep can overrun by a few.
void WindowedGame::sleepUntilNextFrame() {
    const std::uint64_t ticks = clock_.ticksUntilNext(SDL_GetPerformanceCounter());
    const std::uint64_t ms = ticks * 1000 / SDL_GetPerformanceFrequency();
    if (ms > kAwakeMs) SDL_Delay(static_cast<Uint32>(ms - kAwakeMs));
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
