#include "app/shared/input_state.h"

#include <gtest/gtest.h>

#include "game/keys.h"

namespace {

using engine::Key;
using frontend::InputState;
namespace keys = game::keys;

TEST(InputState, AClickBetweenTwoFramesIsAPressThenARelease) {
    InputState s;
    s.touchDown(100, 200);
    s.touchUp();
    const auto first = s.nextFrame();
    EXPECT_TRUE(first.touchPressed);
    EXPECT_TRUE(first.touchHeld);
    EXPECT_FALSE(first.touchReleased);
    EXPECT_DOUBLE_EQ(first.touchX, 100);
    EXPECT_DOUBLE_EQ(first.touchY, 200);
    const auto second = s.nextFrame();
    EXPECT_FALSE(second.touchPressed);
    EXPECT_FALSE(second.touchHeld);
    EXPECT_TRUE(second.touchReleased);
    const auto third = s.nextFrame();
    EXPECT_FALSE(third.touchPressed || third.touchHeld || third.touchReleased);
}

TEST(InputState, TwoQuickClicksAreTwoTaps) {
    InputState s;
    s.touchDown(10, 10);
    s.touchUp();
    s.touchDown(20, 20);
    s.touchUp();
    int presses = 0, releases = 0;
    for (int i = 0; i < 6; ++i) {
        const auto in = s.nextFrame();
        presses += in.touchPressed;
        releases += in.touchReleased;
    }
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(releases, 2);
}

TEST(InputState, EachQuickClickLandsWhereItWentDown) {
    InputState s;
    s.touchDown(10, 15);
    s.touchUp();
    s.touchDown(200, 300);
    s.touchUp();
    const auto first = s.nextFrame();
    EXPECT_TRUE(first.touchPressed);
    EXPECT_DOUBLE_EQ(first.touchX, 10);
    EXPECT_DOUBLE_EQ(first.touchY, 15);
    s.nextFrame();
    const auto second = s.nextFrame();
    EXPECT_TRUE(second.touchPressed);
    EXPECT_DOUBLE_EQ(second.touchX, 200);
    EXPECT_DOUBLE_EQ(second.touchY, 300);
}

TEST(InputState, TapsBeyondTheQueueAreDroppedWholeAndTouchStillWorksAfter) {
    InputState s;
    // A burst of taps between two frames, with frames taken now and then in between.
    for (int i = 0; i < 30; ++i) {
        s.touchDown(i, i);
        if (i % 7 == 3) s.nextFrame();
        s.touchUp();
    }
    int presses = 0, releases = 0;
    bool held = false;
    for (int i = 0; i < 40; ++i) {
        const auto in = s.nextFrame();
        presses += in.touchPressed;
        releases += in.touchReleased;
        held = in.touchHeld;
    }
    EXPECT_EQ(presses, releases);
    EXPECT_FALSE(held);
    // Afterwards a tap is seen as usual.
    s.touchDown(5, 5);
    s.touchUp();
    EXPECT_TRUE(s.nextFrame().touchPressed);
    EXPECT_TRUE(s.nextFrame().touchReleased);
}

TEST(InputState, AHeldTouchFollowsTheFinger) {
    InputState s;
    s.touchDown(10, 10);
    s.nextFrame();
    s.touchMove(50, 60);
    const auto in = s.nextFrame();
    EXPECT_TRUE(in.touchHeld);
    EXPECT_FALSE(in.touchPressed);
    EXPECT_DOUBLE_EQ(in.touchX, 50);
    EXPECT_DOUBLE_EQ(in.touchY, 60);
}

TEST(InputState, AKeyTappedBetweenFramesIsPressedForOneFrame) {
    InputState s;
    s.keyDown(keys::ToBlaster);
    s.keyUp(keys::ToBlaster);
    const auto first = s.nextFrame();
    EXPECT_TRUE(first.pressed(keys::ToBlaster));
    EXPECT_TRUE(first.held(keys::ToBlaster));
    const auto second = s.nextFrame();
    EXPECT_FALSE(second.pressed(keys::ToBlaster));
    EXPECT_FALSE(second.held(keys::ToBlaster));
}

TEST(InputState, AHeldKeyIsPressedOnceAndHeldUntilLetGo) {
    InputState s;
    s.keyDown(keys::MeterUp);
    EXPECT_TRUE(s.nextFrame().pressed(keys::MeterUp));
    s.keyDown(keys::MeterUp);  // the keyboard's auto-repeat is not a new press
    const auto held = s.nextFrame();
    EXPECT_FALSE(held.pressed(keys::MeterUp));
    EXPECT_TRUE(held.held(keys::MeterUp));
    s.keyUp(keys::MeterUp);
    EXPECT_FALSE(s.nextFrame().held(keys::MeterUp));
}

TEST(InputState, LosingFocusLetsGoOfEverything) {
    InputState s;
    s.keyDown(keys::MeterDown);
    s.touchDown(5, 5);
    s.nextFrame();
    s.releaseAll();
    const auto in = s.nextFrame();
    EXPECT_FALSE(in.held(keys::MeterDown));
    EXPECT_TRUE(in.touchReleased);
}

}  // namespace
