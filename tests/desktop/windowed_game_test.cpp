// The windowed game as a player meets it, in a real (offscreen) window with a test's own tick
// counter, so each pass of the loop runs exactly the frames the test asks for.
#include "app/sdl/windowed_game.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kTicksPerFrame = 1000;
// A window wider than the play area: bars 240 wide on either side.
constexpr int kWindowWidth = 960, kWindowHeight = 800, kBar = 240;

class WindowedGameTest : public testing::Test {
  protected:
    void SetUp() override {
        // No speakers and no GPU: the game's sounds play silently, and the window's picture
        // is kept in plain memory (the system's sound and graphics libraries keep
        // allocations at exit that the leak checker would report).
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
        window_ = SDL_CreateWindow("test", 0, 0, kWindowWidth, kWindowHeight, 0);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        scratch_ = std::make_unique<testing_support::ScratchDir>();
        records_ = *scratch_ / "recordes.ini";
    }
    void TearDown() override {
        game_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        scratch_.reset();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    void startGame(bool debugKeys) {
        desktop::Options options;
        options.seed = 1;
        options.recordsFile = records_.string();
        options.debugKeys = debugKeys;
        game_ = std::make_unique<desktop::WindowedGame>(
            options, desktop::AssetFiles(GH_ASSETS_OUT), window_, renderer_,
            desktop::LoopClock{[this] { return now_; }, 30 * kTicksPerFrame,
                               [this](std::uint64_t at) { now_ = std::max(now_, at); }});
        game_->start();
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            now_ += kTicksPerFrame;
            ASSERT_TRUE(game_->pass());
        }
    }
    void push(SDL_Event e) {
        e.window.windowID = SDL_GetWindowID(window_);
        SDL_PushEvent(&e);
    }
    void mouseTo(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x, e.motion.y = y;
        push(e);
    }
    // A click at a point of the play area.
    void click(int x, int y) {
        mouseTo(kBar + x, y);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = kBar + x, e.button.y = y;
            push(e);
            frames(1);
        }
    }
    void tapKey(SDL_Keycode code) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = code;
            push(e);
            frames(1);
        }
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
        now_ += kTicksPerFrame;
        game_->pass();
    }
    void playFromTheTitle() {
        click(240, 540);  // Play
        frames(5);
        ASSERT_TRUE(game_->game().wholeGame().exists("pkecursor")) << "not in a hunt";
    }
    // The brightest pixel shown in a band of the play area's rows (0..255).
    int brightestIn(int top, int bottom) {
        std::vector<Uint32> pixels(static_cast<std::size_t>(kWindowWidth) * kWindowHeight);
        EXPECT_EQ(SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                       kWindowWidth * 4),
                  0)
            << SDL_GetError();
        int best = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = kBar; x < kBar + 480; ++x) {
                const Uint32 p = pixels[static_cast<std::size_t>(y) * kWindowWidth + x];
                const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                best = std::max(best, std::min({r, g, b}));
            }
        return best;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<testing_support::ScratchDir> scratch_;
    fs::path records_;
    std::uint64_t now_ = 1'000'000;
    std::unique_ptr<desktop::WindowedGame> game_;
};

// A stray key in the player's game does nothing; with --debug-keys, 1 jumps to the blaster.
TEST_F(WindowedGameTest, TheDebugKeysAreRefusedUnlessAskedFor) {
    for (const bool debugKeys : {false, true}) {
        startGame(debugKeys);
        playFromTheTitle();
        tapKey(SDLK_1);
        frames(3);
        EXPECT_EQ(game_->game().wholeGame().exists("nblaster"), debugKeys) << debugKeys;
        EXPECT_EQ(game_->game().wholeGame().exists("pkecursor"), !debugKeys) << debugKeys;
        game_.reset();
    }
}

// Losing the focus dims the last frame under "Paused" and keeps it so (also when the window
// is uncovered meanwhile) until the focus returns; the game does not step meanwhile.
TEST_F(WindowedGameTest, UnfocusedThePausedPictureIsShownUntilTheFocusReturns) {
    startGame(false);
    playFromTheTitle();
    frames(60);                             // the search's tip has gone
    const int lit = brightestIn(600, 800);  // the meter's buttons and the clock
    ASSERT_LT(brightestIn(350, 390), 200) << "the room itself is this bright where the words go";
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(game_->paused());
    EXPECT_GT(brightestIn(350, 390), 240) << "no \"Paused\" over the frame";
    EXPECT_LT(brightestIn(600, 800), lit * 6 / 10) << "the frame is not dimmed";
    const auto stepped = game_->game().frameNumber();
    windowEvent(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_TRUE(game_->paused());
    EXPECT_GT(brightestIn(350, 390), 240) << "the paused picture is gone when uncovered";
    EXPECT_EQ(game_->game().frameNumber(), stepped);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(game_->paused());
    frames(2);
    EXPECT_GT(game_->game().frameNumber(), stepped);
    EXPECT_GE(brightestIn(600, 800), lit * 9 / 10);
}

// Losing the focus holds every sound where it is (the blaster's hum here); they go on only once
// the first frame after the focus returns has run, the frame that lets go of the held touch.
TEST_F(WindowedGameTest, SoundsHeldWhilePausedGoOnAfterTheFirstFrameBack) {
    startGame(true);
    playFromTheTitle();
    tapKey(SDLK_1);
    frames(150);  // the ghost comes in
    mouseTo(kBar + 240, 250);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = kBar + 240, press.button.y = 250;
    push(press);
    frames(40);  // the ignition, then the hum, which loops until it is stopped
    ASSERT_EQ(game_->game().wholeGame().v.atirando, 1) << "the blaster does not fire";
    if (!game_->sound().audible()) GTEST_SKIP() << "no audio device";
    ASSERT_FALSE(game_->sound().held());
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(game_->sound().held()) << "the hum plays on while paused";
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    const auto back = game_->game().frameNumber();
    EXPECT_TRUE(game_->sound().held()) << "the sounds went on before a frame ran";
    frames(1);
    ASSERT_EQ(game_->game().frameNumber(), back + 1);
    EXPECT_FALSE(game_->sound().held()) << "the sounds are still held after the first frame";
    EXPECT_EQ(game_->game().wholeGame().v.atirando, 0)
        << "the touch held when the focus went is let go";
}

// The system pointer is hidden over the play area while the mouse steers a cursor, and shown
// on the title, over the bars and while paused.
TEST_F(WindowedGameTest, TheSystemPointerHidesOverThePlayAreaWhileACursorIsSteered) {
    startGame(false);
    mouseTo(kBar + 240, 400);
    frames(2);
    EXPECT_TRUE(game_->systemPointerShown()) << "on the title";
    playFromTheTitle();
    mouseTo(kBar + 240, 300);
    frames(2);
    EXPECT_FALSE(game_->systemPointerShown()) << "over the hunt";
    mouseTo(kBar / 2, 300);
    frames(2);
    EXPECT_TRUE(game_->systemPointerShown()) << "over a bar";
    mouseTo(kBar + 240, 300);
    frames(2);
    EXPECT_FALSE(game_->systemPointerShown());
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(game_->systemPointerShown()) << "while paused";
}

}  // namespace

// The loop's own pacing, in the test's ticks (nothing here takes any time but the sleeps): the
// title is presented the moment it is drawn, since nothing was shown before it to keep an even
// interval with; every later frame waits for its moment a little after it falls due, so the
// presents come a frame apart.
TEST_F(WindowedGameTest, TheTitleIsShownAtOnceAndEachLaterFrameAtItsMoment) {
    const fs::path log = *scratch_ / "frames.log";
    desktop::Options options;
    options.seed = 1;
    options.recordsFile = records_.string();
    options.frameLog = log.string();
    int sleeps = 0;
    game_ = std::make_unique<desktop::WindowedGame>(
        options, desktop::AssetFiles(GH_ASSETS_OUT), window_, renderer_,
        desktop::LoopClock{[this] { return now_; }, 30 * kTicksPerFrame,
                           [this, &sleeps](std::uint64_t at) {
                               now_ = std::max(now_, at);
                               if (++sleeps == 12) {  // the player closes the window
                                   SDL_Event quit{};
                                   quit.type = SDL_QUIT;
                                   SDL_PushEvent(&quit);
                               }
                           }});
    EXPECT_EQ(game_->run(), 0);
    game_.reset();  // the log written out

    struct Pass {
        double start, asked;
    };
    std::vector<Pass> passes;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        double frame = 0, start = 0, steps = 0, work = 0, presented = 0, asked = 0;
        fields >> frame >> start >> steps >> work >> presented >> asked;
        passes.push_back({start, asked});
    }
    ASSERT_GE(passes.size(), 4u);
    EXPECT_EQ(passes[0].asked, passes[0].start) << "the title waited to be shown";
    const double frameMs = 1000.0 / 30;
    for (std::size_t i = 1; i < passes.size(); ++i) {
        EXPECT_GE(passes[i].asked - passes[i].start, 1.0) << "frame " << i << " shown unpaced";
        EXPECT_NEAR(passes[i].start - passes[i - 1].start, frameMs, 0.01) << "frame " << i;
        if (i >= 2) {
            EXPECT_NEAR(passes[i].asked - passes[i - 1].asked, frameMs, 0.01) << "frame " << i;
        }
    }
}
