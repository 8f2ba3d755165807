#include "app/sdl/windowed_game.h"

#include <cstdio>
#include <random>

#include "app/shared/pause_overlay.h"

namespace desktop {

namespace {

std::unique_ptr<platform::IniStore> recordsStore(const RecordsPlace& place) {
    if (place.file) return std::make_unique<platform::FileIniStore>(*place.file);
    return std::make_unique<platform::MemoryIniStore>();
}

}  // namespace

WindowedGame::WindowedGame(const Options& options, const AssetFiles& files, SDL_Window* window,
                           SDL_Renderer* renderer, LoopClock loopClock, ReplayWatch replay)
    : window_(window),
      renderer_(renderer),
      loopClock_(std::move(loopClock)),
      sprites_(renderer, engine::Assets::builtIn(), files),
      texts_(renderer, engine::Assets::builtIn(), files),
      painter_(renderer, sprites_, texts_),
      sound_(engine::Assets::builtIn(), files),
      soundLog_(sound_, options.soundLog),
      haptics_(pads_),
      recordsPlace_(recordsPlace(options)),
      recording_(options.record, recordsPlace_.file.value_or(std::filesystem::path())),
      replay_(std::move(replay)),
      records_(replay_.active() ? replay_.records() : recordsStore(recordsPlace_)),
      seed_(replay_.active() ? replay_.seed()
            : options.seed   ? *options.seed
                             : std::random_device{}()),
      game_({soundLog_, haptics_, banner_, *records_}, seed_),
      events_(input_, pads_, options.tiltKeys, options.debugKeys),
      clock_(loopClock_.ticksPerSecond),
      pacer_(loopClock_.ticksPerSecond),
      frameLog_(options.frameLog, loopClock_.ticksPerSecond) {
    painter_.setPresentation(frontend::Presentation{options.reduceFlashing});
    soundLog_.numberBy(game_);
}

void WindowedGame::start() {
    game_.boot();
    recording_.start(seed_);
    clock_.restart(loopClock_.now());
}

int WindowedGame::run() {
    start();
    pacedPresents_ = true;
    clock_.restartWithFrameDue(loopClock_.now());  // the title at once, not a frame later
    while (pass()) {
        // Controllers (rumble, real tilt) are a bonus the game plays without: looked for once
        // the title is up, since looking takes a while. Those present arrive as events.
        if (!controllersLookedFor_ && clock_.stepsTaken() > 0) {
            controllersLookedFor_ = true;
            sound_.open();  // the audio device too: a sound server can be as slow to answer
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
                std::fprintf(stderr, "ghosthunt: no game controllers (%s)\n", SDL_GetError());
        }
        // Woken when the next frame falls due, measured from the frames' own moments (not from
        // now, which would add this pass's work and the last wake-up's lateness to it). While
        // paused the pass itself waits, for the next event.
        if (!session_.paused())
            loopClock_.sleepUntil(pacer_.wakeAt(clock_.nextDueAt(), presentAskedAt_));
    }
    return finish() ? 0 : 1;
}

bool WindowedGame::pass() {
    if (status_.quit || game_.ended()) return false;
    fitView();
    pumpEvents(window_, status_, events_, session_.paused());
    // Uncovered or resized: the window's pixels are not to be trusted to hold the last frame.
    if (status_.exposed) painter_.redrawWhole();
    if (replay_.active()) watchKeys();
    if (pauseOrResume()) return true;
    const std::uint64_t start = loopClock_.now();
    const int advanced = clock_.advance(start);
    const int due = replay_.active() ? replay_.framesDue(advanced) : advanced;
    stepDueFrames(due);
    // The picture changes only when the game steps (or the window does), so each game frame
    // is drawn once and shown until the next; between them the loop sleeps. Nothing is shown
    // before the first frame: a blank picture would only delay the title.
    if ((due > 0 || outputWidth_ != shownWidth_ || outputHeight_ != shownHeight_) &&
        clock_.stepsTaken() > 0)
        present(due > 0 ? std::optional(clock_.lastDueAt()) : std::nullopt);
    if (due > 0)
        frameLog_.pass(clock_.stepsTaken(), start, due, presentAskedAt_, presentedAt_,
                       loopClock_.now());
    return !status_.quit && !game_.ended();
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
// is paused; the time away is not owed when it comes back (frontend::SessionPolicy).
bool WindowedGame::pauseOrResume() {
    const bool wasPaused = session_.paused();
    apply(session_.setHidden(status_.minimised));
    apply(session_.setFocused(status_.focused));
    const bool paused = session_.paused();
    // The paused picture as it pauses, and again when uncovered or resized while paused.
    if (paused && (!wasPaused || status_.exposed)) present();
    return paused;
}

void WindowedGame::apply(const frontend::SessionActions& a) {
    if (a.holdSounds) {
        sound_.pause();
        haptics_.stopAll();
    }
    if (a.releaseInput) events_.releaseAll();
    if (a.restartClock) clock_.restart(loopClock_.now());
    // A replay the watcher paused keeps its sounds held until the watcher resumes it.
    if (a.resumeSounds && !replay_.paused()) sound_.resume();
}

// --replay's keys. The watcher's pause holds the sounds as the window's own pause does (no
// frame runs, so the game's count of them waits too); they go on with the replay, unless the
// window itself is paused then, whose resuming lets them go.
void WindowedGame::watchKeys() {
    const bool wasPaused = replay_.paused();
    if (replay_.readKeys(SDL_GetKeyboardState(nullptr))) status_.quit = true;
    if (replay_.paused() == wasPaused) return;
    if (replay_.paused()) {
        sound_.pause();
        haptics_.stopAll();
    } else if (!session_.paused()) {
        sound_.resume();
    }
}

// The fixed step: every frame the clock says is due, each with its own input.
void WindowedGame::stepDueFrames(int due) {
    for (int i = 0; i < due && !game_.ended(); ++i) {
        const engine::FrameInput in = replay_.active() ? replay_.next() : input_.nextFrame();
        recording_.frame(in);
        game_.step(in);
        apply(session_.frameRan());
    }
}

// Presenting: the game's last frame (dimmed under "Paused" while paused), letterboxed. In the
// loop, a frame stepped on time is shown at the moment the pacer gives it, a fixed while after
// it fell due, so the player sees frames at even intervals however the work varies.
void WindowedGame::present(std::optional<std::uint64_t> dueAt) {
    fitView();
    shownWidth_ = outputWidth_;
    shownHeight_ = outputHeight_;
    if (!presentable(outputWidth_, outputHeight_)) return;
    if (session_.paused())
        painter_.render(frontend::pausedFrame(game_.drawing(), frontend::kClickToResume), box_);
    else
        painter_.render(game_.drawing(), box_);
    // The first picture (the title) is shown as soon as it is drawn: there is no interval
    // before it to keep even, and the player is waiting for the window to show anything.
    if (dueAt && pacedPresents_ && shownBefore_) {
        // The drawing done before the wait (a renderer may keep it queued until the present),
        // so that at its moment the present only presents.
        SDL_RenderFlush(renderer_);
        loopClock_.sleepUntil(pacer_.presentAt(*dueAt, loopClock_.now()));
    }
    presentAskedAt_ = loopClock_.now();
    SDL_RenderPresent(renderer_);  // with vsync, lands on the display's next refresh
    presentedAt_ = loopClock_.now();
    shownBefore_ = true;
    showSystemPointer();
}

// The game draws its own cursors where the mouse steers them; the system's pointer would
// only hide them. It stays for the buttons (title, results), over the bars, while paused,
// and whenever the mouse is not what steers. (Hidden, it is hidden over this window only.)
void WindowedGame::showSystemPointer() {
    bool show = true;
    if (!session_.paused() && status_.mouseX && events_.pointerAims() &&
        game_.showsSteeredCursor()) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        show = !box_.inside(*status_.mouseX * double(outputWidth_) / ww,
                            *status_.mouseY * double(outputHeight_) / wh);
    }
    if (show == pointerShown_) return;
    pointerShown_ = show;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace desktop
