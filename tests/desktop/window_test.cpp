// The window's own behaviour: fullscreen on F11 and Alt+Enter, and the paused picture shown
// while the window is in the background.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "app/sdl/display_mode.h"
#include "app/sdl/screenshot_mode.h"
#include "app/sdl/window_events.h"
#include "app/shared/pause_overlay.h"
#include "game/keys.h"

namespace {

SDL_Event keyDown(SDL_Keycode code, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(FullscreenKeys, F11AndAltEnterToggleNothingElseDoes) {
    struct Case {
        SDL_Event e;
        bool toggles;
        const char* what;
    };
    for (const Case& c : {Case{keyDown(SDLK_F11), true, "F11"},
                          Case{keyDown(SDLK_RETURN, KMOD_LALT), true, "Alt+Enter"},
                          Case{keyDown(SDLK_KP_ENTER, KMOD_RALT), true, "Alt+keypad Enter"},
                          Case{keyDown(SDLK_RETURN), false, "Enter alone"},
                          Case{keyDown(SDLK_F11, KMOD_NONE, true), false, "F11 repeating"},
                          Case{keyDown(SDLK_F10), false, "F10"}})
        EXPECT_EQ(desktop::isFullscreenToggle(c.e), c.toggles) << c.what;
    SDL_Event up = keyDown(SDLK_F11);
    up.type = SDL_KEYUP;
    EXPECT_FALSE(desktop::isFullscreenToggle(up));
}

class WindowTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("test", 0, 0, 480, 800, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    void pump(desktop::WindowStatus& status) {
        desktop::pumpEvents(window_, status, events_, false);
    }
    SDL_Window* window_ = nullptr;
    frontend::InputState state_;
    desktop::Controllers pads_;
    desktop::EventInput events_{state_, pads_, false};
};

TEST_F(WindowTest, TheFullscreenKeysToggleTheWindowAndDoNotReachTheGame) {
    desktop::WindowStatus status;
    EXPECT_FALSE(desktop::isFullscreen(window_));
    SDL_Event f11 = keyDown(SDLK_F11);
    SDL_PushEvent(&f11);
    pump(status);
    EXPECT_TRUE(desktop::isFullscreen(window_));
    SDL_Event altEnter = keyDown(SDLK_RETURN, KMOD_LALT);
    SDL_PushEvent(&altEnter);
    pump(status);
    EXPECT_FALSE(desktop::isFullscreen(window_));
    const auto in = state_.nextFrame();
    for (bool pressed : in.keyPressed) EXPECT_FALSE(pressed);
}

// A player pressing Escape to leave fullscreen must not quit the game from the title: in
// fullscreen it only leaves fullscreen (its key coming up is not the game's either); in a
// window it is the back key, as before.
TEST_F(WindowTest, EscapeLeavesFullscreenAndIsTheBackKeyOnlyInAWindow) {
    desktop::WindowStatus status;
    auto press = [&](SDL_EventType type) {
        SDL_Event e = keyDown(SDLK_ESCAPE);
        e.type = type;
        SDL_PushEvent(&e);
        pump(status);
    };
    ASSERT_TRUE(desktop::setFullscreen(window_, true));
    ASSERT_TRUE(desktop::isFullscreen(window_));
    press(SDL_KEYDOWN);
    EXPECT_FALSE(desktop::isFullscreen(window_)) << "Escape leaves fullscreen";
    press(SDL_KEYUP);
    engine::FrameInput in = state_.nextFrame();
    EXPECT_FALSE(in.pressed(game::keys::Back)) << "that Escape is not the back key";
    EXPECT_FALSE(in.held(game::keys::Back));
    EXPECT_FALSE(status.quit);

    press(SDL_KEYDOWN);  // now in a window: the back key
    in = state_.nextFrame();
    EXPECT_TRUE(in.pressed(game::keys::Back)) << "in a window Escape is the back key";
    EXPECT_FALSE(desktop::isFullscreen(window_));
    press(SDL_KEYUP);
    EXPECT_FALSE(state_.nextFrame().held(game::keys::Back)) << "and it lets go";
}

TEST_F(WindowTest, LosingTheFocusPausesUntilItComesBack) {
    desktop::WindowStatus status;
    auto windowEvent = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(window_);
        SDL_PushEvent(&e);
        pump(status);
    };
    EXPECT_FALSE(status.wantsPause());
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(status.wantsPause());
    windowEvent(SDL_WINDOWEVENT_EXPOSED);  // uncovered, still in the background
    EXPECT_TRUE(status.wantsPause());
    EXPECT_TRUE(status.exposed);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(status.wantsPause());
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(status.wantsPause());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(status.wantsPause());
}

// The paused picture, drawn by the same renderer as the game: the last frame dimmed, and the
// two lines over it. The game's own draw list is not changed.
TEST(PauseOverlay, TheLastFrameIsDimmedUnderPausedAndHowToResume) {
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    engine::DrawList frame;
    frame.setColour(engine::kWhite);
    frame.rect(0, 0, 480, 800, true);  // the brightest frame there is
    const std::vector<engine::DrawOp> paused =
        frontend::pausedFrame(frame.ops(), frontend::kClickToResume);
    ASSERT_GT(paused.size(), frame.ops().size());
    std::vector<std::string> texts;
    for (const engine::DrawOp& op : paused)
        if (op.kind == engine::DrawOp::Kind::Text) texts.push_back(op.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Paused", "Click the game to resume"}));

    SDL_Surface* s = desktop::renderOffscreen(paused, engine::Assets::builtIn(),
                                              desktop::AssetFiles(GH_ASSETS_OUT), 480, 800);
    ASSERT_NE(s, nullptr);
    auto brightness = [&](int x, int y) {
        const Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
        return (r + g + b) / 3;
    };
    EXPECT_NEAR(brightness(20, 20), 102, 8);  // white under 60 % black
    EXPECT_NEAR(brightness(460, 780), 102, 8);
    // The words are white on the dimmed frame: bright pixels in each line's band.
    auto brightestInBand = [&](int top, int bottom) {
        int best = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 60; x < 420; ++x) best = std::max(best, brightness(x, y));
        return best;
    };
    EXPECT_GT(brightestInBand(350, 390), 240);  // "Paused" at y 370
    EXPECT_GT(brightestInBand(420, 440), 240);  // how to resume at y 430
    EXPECT_LT(brightestInBand(200, 300), 110);  // nothing else is drawn over the frame
    SDL_FreeSurface(s);
    TTF_Quit();
    IMG_Quit();
}

}  // namespace
