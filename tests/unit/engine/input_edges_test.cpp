#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"

namespace {

using engine::FrameInput;
using engine::TouchFrames;

// What the game sees of the touch on one frame, written compactly: "P" pressed, "H" held,
// "R" released, then the point.
std::string seen(const FrameInput& in) {
    std::string s;
    if (in.touchPressed) s += 'P';
    if (in.touchHeld) s += 'H';
    if (in.touchReleased) s += 'R';
    return s + "@" + std::to_string(static_cast<int>(in.touchX)) + "," +
           std::to_string(static_cast<int>(in.touchY));
}

std::vector<std::string> frames(TouchFrames& t, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        FrameInput in;
        t.fill(in);
        out.push_back(seen(in));
    }
    return out;
}

using Frames = std::vector<std::string>;

TEST(TouchFrames, ATapBetweenTwoFramesIsPressedOnOneAndReleasedOnTheNext) {
    TouchFrames t;
    t.press(100, 200);
    t.release();
    EXPECT_EQ(frames(t, 3), (Frames{"PH@100,200", "R@100,200", "@100,200"}));
}

TEST(TouchFrames, EachQueuedTapLandsWhereItWentDown) {
    TouchFrames t;
    t.press(10, 10);
    t.release();
    t.press(20, 30);
    t.release();
    EXPECT_EQ(frames(t, 5), (Frames{"PH@10,10", "R@10,10", "PH@20,30", "R@20,30", "@20,30"}));
}

TEST(TouchFrames, AMoveBeforeThePressIsSeenMovesThePressAndAHeldTouchFollows) {
    TouchFrames t;
    t.press(10, 10);
    t.move(40, 50);
    EXPECT_EQ(frames(t, 1), (Frames{"PH@40,50"}));
    t.move(60, 70);
    EXPECT_EQ(frames(t, 1), (Frames{"H@60,70"}));
    t.release();
    t.press(5, 5);
    EXPECT_EQ(frames(t, 2), (Frames{"R@60,70", "PH@5,5"}));
}

TEST(TouchFrames, OneTouchAtATime) {
    TouchFrames t;
    EXPECT_FALSE(t.release());
    EXPECT_TRUE(t.press(1, 1));
    EXPECT_TRUE(t.isDown());
    EXPECT_FALSE(t.press(2, 2));
    EXPECT_TRUE(t.release());
    EXPECT_FALSE(t.isDown());
    EXPECT_EQ(frames(t, 2), (Frames{"PH@1,1", "R@1,1"}));
}

TEST(TouchFrames, WithALimitATapThatDoesNotFitIsDroppedWhole) {
    TouchFrames t(4);
    for (int i = 1; i <= 3; ++i) {
        t.press(i, i);
        t.release();
    }
    EXPECT_EQ(frames(t, 5), (Frames{"PH@1,1", "R@1,1", "PH@2,2", "R@2,2", "@2,2"}));
    t.press(9, 9);
    t.release();
    EXPECT_EQ(frames(t, 2), (Frames{"PH@9,9", "R@9,9"}));
}

TEST(TouchFrames, WithoutALimitEveryTapIsKept) {
    TouchFrames t;
    for (int i = 0; i < 50; ++i) {
        t.press(i, i);
        t.release();
    }
    int presses = 0;
    for (int i = 0; i < 100; ++i) {
        FrameInput in;
        t.fill(in);
        presses += in.touchPressed;
    }
    EXPECT_EQ(presses, 50);
}

// Each key on its own, whichever slot it has (the first, either side of the middle, the
// last), through the same frames: what happens to it before each frame, then what that frame
// sees of it ("P" pressed, "H" held), while the keys beside it stay down or up throughout.
TEST(KeyFrames, EveryKeyIsPressedOnItsFirstFrameDownAndATapCountsOnce) {
    struct Step {
        const char* before;  // "d" down, "u" up, "t" tap, in order
        const char* seen;
    };
    // (Held down straight after a tap, the key reads as having stayed down.)
    const Step steps[] = {{"", ""},     {"d", "PH"}, {"", "H"},      {"u", ""},   {"du", "PH"},
                          {"", ""},     {"t", "PH"}, {"d", "H"},     {"t", "PH"}, {"", "H"},
                          {"ut", "PH"}, {"", ""},    {"dudu", "PH"}, {"", ""}};
    for (const std::size_t slot : {0u, 7u, 8u, 15u}) {
        for (const bool neighboursDown : {false, true}) {
            engine::KeyFrames keys;
            const auto key = [](std::size_t k) { return static_cast<engine::Key>(k); };
            if (neighboursDown)
                for (std::size_t k = 0; k < engine::kKeySlots; ++k)
                    if (k != slot) keys.down(key(k));
            for (std::size_t i = 0; i < std::size(steps); ++i) {
                for (const char* c = steps[i].before; *c; ++c) {
                    if (*c == 'd') keys.down(key(slot));
                    if (*c == 'u') keys.up(key(slot));
                    if (*c == 't') keys.tap(key(slot));
                }
                std::array<bool, engine::kKeySlots> pressed{}, held{};
                keys.fill(pressed, held);
                std::string seen;
                if (pressed[slot]) seen += 'P';
                if (held[slot]) seen += 'H';
                EXPECT_EQ(seen, steps[i].seen) << "slot " << slot << ", frame " << i;
                for (std::size_t k = 0; k < engine::kKeySlots; ++k) {
                    if (k == slot) continue;
                    EXPECT_EQ(held[k], neighboursDown) << "slot " << k << ", frame " << i;
                    EXPECT_EQ(pressed[k], neighboursDown && i == 0) << "slot " << k;
                }
            }
        }
    }
}

}  // namespace
