#include "app/sdl/event_input.h"

#include <gtest/gtest.h>

#include "game/keys.h"

namespace {

using desktop::EventInput;
using engine::Key;
using frontend::InputState;
namespace keys = game::keys;

// A window twice as wide as the play area needs: bars of 240 pixels left and right, and a
// high-density display with two pixels per window unit.
class EventInputTest : public testing::Test {
  protected:
    void SetUp() override {
        events_.setView(desktop::Letterbox::fit(1920, 1600), 2, 2, 1920, 1600);
    }
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
        }
        events_.handle(e);
    }
    InputState state_;
    desktop::Controllers pads_;
    EventInput events_{state_, pads_, false};
};

TEST_F(EventInputTest, TheMouseOverThePlayAreaPlacesTheCursorsInPlayUnits) {
    mouse(SDL_MOUSEMOTION, 480, 400);  // window units: pixel (960, 800), the room's centre
    const auto in = state_.nextFrame();
    EXPECT_TRUE(in.pointerActive);
    EXPECT_DOUBLE_EQ(in.pointerX, 240);
    EXPECT_DOUBLE_EQ(in.pointerY, 400);
}

TEST_F(EventInputTest, PastTheEdgeTheCursorsStayAtTheEdge) {
    struct Case {
        int wx, wy;  // window units
        double x, y;
    };
    for (const Case c : {Case{100, 400, 0, 400}, Case{900, 100, 480, 100}, Case{480, -30, 240, 0},
                         Case{2000, 900, 480, 800}}) {
        mouse(SDL_MOUSEMOTION, c.wx, c.wy);
        const auto in = state_.nextFrame();
        EXPECT_TRUE(in.pointerActive) << c.wx << "," << c.wy;
        EXPECT_DOUBLE_EQ(in.pointerX, c.x) << c.wx << "," << c.wy;
        EXPECT_DOUBLE_EQ(in.pointerY, c.y) << c.wx << "," << c.wy;
    }
    // Leaving the window leaves the cursors where the mouse last held them.
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    events_.handle(leave);
    const auto in = state_.nextFrame();
    EXPECT_TRUE(in.pointerActive);
    EXPECT_DOUBLE_EQ(in.pointerX, 480);
}

TEST_F(EventInputTest, AClickIsTheTouchAlsoOnTheBars) {
    mouse(SDL_MOUSEBUTTONDOWN, 240, 100);  // pixel (480, 200): play (0, 100)
    auto in = state_.nextFrame();
    EXPECT_TRUE(in.touchPressed);
    EXPECT_DOUBLE_EQ(in.touchX, 0);
    EXPECT_DOUBLE_EQ(in.touchY, 100);
    mouse(SDL_MOUSEBUTTONUP, 240, 100);
    EXPECT_TRUE(state_.nextFrame().touchReleased);
    // On the left bar, as a finger there would be: a touch outside every button.
    mouse(SDL_MOUSEBUTTONDOWN, 50, 400);
    in = state_.nextFrame();
    EXPECT_TRUE(in.touchPressed);
    EXPECT_LT(in.touchX, 0);
}

TEST_F(EventInputTest, AfterLettingGoOfEverythingANewFingerIsTheTouch) {
    auto finger = [&](Uint32 type, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = 0.5f, e.tfinger.y = 0.5f;
        events_.handle(e);
    };
    finger(SDL_FINGERDOWN, 1);
    EXPECT_TRUE(state_.nextFrame().touchPressed);
    events_.releaseAll();  // focus lost; the finger's lift never reaches the game
    EXPECT_TRUE(state_.nextFrame().touchReleased);
    finger(SDL_FINGERDOWN, 2);
    EXPECT_TRUE(state_.nextFrame().touchPressed);
    finger(SDL_FINGERUP, 2);
    EXPECT_TRUE(state_.nextFrame().touchReleased);
}

TEST(EventInputPause, OnlyPressesAreHeldBackWhilePaused) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_FINGERDOWN, SDL_KEYDOWN}) {
        SDL_Event e{};
        e.type = type;
        EXPECT_TRUE(desktop::isPlayerPress(e)) << type;
    }
    for (Uint32 type : {SDL_MOUSEBUTTONUP, SDL_FINGERUP, SDL_KEYUP, SDL_MOUSEMOTION}) {
        SDL_Event e{};
        e.type = type;
        EXPECT_FALSE(desktop::isPlayerPress(e)) << type;
    }
}

// Every key the game listens to, with whether it is the developer's: those reach the game
// only with --debug-keys, so a stray key cannot finish a hunt or write a record.
TEST(EventInputKeys, TheBackKeyAlwaysReachesTheGameTheDebugKeysOnlyWhenAskedFor) {
    struct Case {
        SDL_Keycode code;
        Key key;
        bool debug;
    };
    const Case cases[] = {{SDLK_BACKSPACE, keys::Back, false}, {SDLK_ESCAPE, keys::Back, false},
                          {SDLK_AC_BACK, keys::Back, false},   {SDLK_q, keys::MeterUp, true},
                          {SDLK_a, keys::MeterDown, true},     {SDLK_r, keys::Restart, true},
                          {SDLK_1, keys::ToBlaster, true},     {SDLK_2, keys::ThrowTrap, true},
                          {SDLK_3, keys::CloseTrap, true},     {SDLK_4, keys::Results, true}};
    for (const bool debugKeys : {false, true}) {
        InputState state;
        desktop::Controllers pads;
        EventInput events(state, pads, false, debugKeys);
        for (const Case& c : cases) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = c.code;
            events.handle(e);
            const auto in = state.nextFrame();
            EXPECT_EQ(in.pressed(c.key), debugKeys || !c.debug)
                << SDL_GetKeyName(c.code) << (debugKeys ? " with" : " without") << " --debug-keys";
            e.type = SDL_KEYUP;
            events.handle(e);
            EXPECT_FALSE(state.nextFrame().held(c.key)) << SDL_GetKeyName(c.code);
        }
    }
}

TEST(EventInputTiltKeys, ShiftAsItWasWhenTheArrowWentDownMakesATenth) {
    InputState state;
    desktop::Controllers pads;
    EventInput events(state, pads, true);
    auto press = [&](SDL_Keycode code, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.keysym.mod = mod;
        events.handle(e);
    };
    press(SDLK_LEFT, KMOD_NONE);
    press(SDLK_LEFT, KMOD_LSHIFT);
    EXPECT_DOUBLE_EQ(state.nextFrame().tiltX, 0.11);
}

TEST(EventInputController, UnpluggingTheTiltingControllerLevelsTheTiltAndFreesTheMouse) {
    InputState state;
    desktop::Controllers pads;
    EventInput events(state, pads, false);
    events.setView(desktop::Letterbox::fit(480, 800), 1, 1, 480, 800);
    auto sensor = [&](SDL_JoystickID which, float gx) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERSENSORUPDATE;
        e.csensor.which = which;
        e.csensor.sensor = SDL_SENSOR_ACCEL;
        e.csensor.data[0] = gx * SDL_STANDARD_GRAVITY;
        events.handle(e);
    };
    auto removed = [&](SDL_JoystickID which) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERDEVICEREMOVED;
        e.cdevice.which = which;
        events.handle(e);
    };
    auto mouseTo = [&](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x, e.motion.y = y;
        events.handle(e);
    };
    sensor(7, 0.5f);
    sensor(8, -0.9f);  // a second controller's accelerometer does not take over
    mouseTo(100, 100);
    auto in = state.nextFrame();
    EXPECT_DOUBLE_EQ(in.tiltX, 0.5);
    EXPECT_FALSE(in.pointerActive);
    removed(8);  // another controller leaving changes nothing
    EXPECT_TRUE(pads.hasTilt());
    removed(7);
    EXPECT_FALSE(pads.hasTilt());
    mouseTo(100, 100);
    in = state.nextFrame();
    EXPECT_DOUBLE_EQ(in.tiltX, 0);
    EXPECT_TRUE(in.pointerActive);
}

TEST(EventInputTiltKeys, ArrowsTiltByHundredthsAndThePointerNoLongerAims) {
    InputState state;
    desktop::Controllers pads;
    EventInput events(state, pads, true);
    events.setView(desktop::Letterbox::fit(480, 800), 1, 1, 480, 800);
    auto press = [&](SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        events.handle(e);
    };
    for (SDL_Keycode k : {SDLK_LEFT, SDLK_LEFT, SDLK_LEFT, SDLK_DOWN}) press(k);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 200, move.motion.y = 200;
    events.handle(move);
    const auto in = state.nextFrame();
    EXPECT_DOUBLE_EQ(in.tiltX, 0.03);
    EXPECT_DOUBLE_EQ(in.tiltZ, 0.64);
    EXPECT_FALSE(in.pointerActive);
}

// The tilt keys start where a phone is held to read it, so Up and Down both steer from the
// first press; without them the tilt starts level.
TEST(EventInputTiltKeys, StartTippedTowardThePlayerAsAPhoneIsHeld) {
    for (const bool tiltKeys : {false, true}) {
        InputState state;
        desktop::Controllers pads;
        EventInput events(state, pads, tiltKeys);
        const auto in = state.nextFrame();
        EXPECT_DOUBLE_EQ(in.tiltX, 0);
        EXPECT_DOUBLE_EQ(in.tiltZ, tiltKeys ? 0.65 : 0) << tiltKeys;
    }
}

}  // namespace
