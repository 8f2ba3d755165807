#include "app/shared/fixed_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

namespace {

using frontend::FixedStepClock;

struct Pace {
    std::uint64_t ticksPerSecond;
    std::uint64_t tickStep;  // how far the counter moves between two looks at it
};

class FixedClockPace : public testing::TestWithParam<Pace> {};

// Whatever the counter's rate and however irregularly it is read, an hour of ticks is
// exactly 108000 frames: the clock neither gains nor loses a frame.
TEST_P(FixedClockPace, AnHourIsExactlyThirtyFramesASecondWithoutDrift) {
    const Pace p = GetParam();
    FixedStepClock clock(p.ticksPerSecond);
    std::uint64_t now = 12345;
    clock.restart(now);
    const std::uint64_t end = now + p.ticksPerSecond * 3600;
    std::uint64_t steps = 0;
    std::uint64_t afterOneSecond = 0;
    while (now + p.tickStep <= end) {
        now += p.tickStep;
        steps += static_cast<std::uint64_t>(clock.advance(now));
        if (afterOneSecond == 0 && now - 12345 >= p.ticksPerSecond) afterOneSecond = steps;
    }
    steps += static_cast<std::uint64_t>(clock.advance(end));
    EXPECT_EQ(steps, 108000u);
    EXPECT_EQ(clock.stepsDropped(), 0u);
    EXPECT_NEAR(static_cast<double>(afterOneSecond), 30, 1);
}

INSTANTIATE_TEST_SUITE_P(
    CounterRates, FixedClockPace,
    testing::Values(Pace{1000, 7},                    // milliseconds, read every 7 ms
                    Pace{1000000000, 16666667},       // nanoseconds, a 60 Hz display
                    Pace{1000000007, 6944444},        // an odd rate, a 144 Hz display
                    Pace{10000000, 333333},           // 100 ns ticks, just under a frame
                    Pace{24000000, 24000000 / 29}));  // a display slower than the game

TEST(FixedClock, FramesFallDueOnTheirBoundaries) {
    FixedStepClock clock(30);  // one tick per frame makes every boundary visible
    clock.restart(0);
    EXPECT_EQ(clock.advance(0), 0);
    EXPECT_EQ(clock.advance(1), 1);
    EXPECT_EQ(clock.advance(1), 0);
    EXPECT_EQ(clock.advance(3), 2);
    EXPECT_EQ(clock.stepsTaken(), 3u);
}

TEST(FixedClock, AStallCatchesUpAFewFramesThenForgetsTheRest) {
    FixedStepClock clock(1000, 30, 5);
    clock.restart(0);
    EXPECT_EQ(clock.advance(100), 3);
    // Ten seconds without a look: 300 frames owed, only 5 are run.
    EXPECT_EQ(clock.advance(10100), 5);
    EXPECT_GE(clock.stepsDropped(), 290u);
    // And the pace carries on from there, not racing to make up the lost time.
    EXPECT_EQ(clock.advance(10100), 0);
    int steps = 0;
    for (std::uint64_t t = 10101; t <= 11100; ++t) steps += clock.advance(t);
    EXPECT_NEAR(steps, 30, 1);
}

TEST(FixedClock, RestartForgetsThePausedTime) {
    FixedStepClock clock(1000);
    clock.restart(0);
    EXPECT_EQ(clock.advance(100), 3);
    clock.restart(60000);  // a minute minimised
    EXPECT_EQ(clock.advance(60000), 0);
    EXPECT_EQ(clock.advance(60100), 3);
    EXPECT_EQ(clock.stepsDropped(), 0u);
}

TEST(FixedClock, RestartedWithAFrameDueStepsItAtOnceThenKeepsThePace) {
    FixedStepClock clock(3000);  // 100 ticks a frame
    clock.restartWithFrameDue(500);
    EXPECT_EQ(clock.ticksUntilNext(500), 0u);
    EXPECT_EQ(clock.advance(500), 1);
    EXPECT_EQ(clock.ticksUntilNext(), 100u);
    EXPECT_EQ(clock.advance(599), 0);
    EXPECT_EQ(clock.advance(600), 1);
}

TEST(FixedClock, TellsHowLongUntilTheNextFrame) {
    FixedStepClock clock(3000);  // 100 ticks a frame
    clock.restart(0);
    EXPECT_EQ(clock.ticksUntilNext(), 100u);
    EXPECT_EQ(clock.advance(130), 1);
    EXPECT_EQ(clock.ticksUntilNext(), 70u);
    EXPECT_EQ(clock.ticksSinceDue(), 30u);  // the frame fell due at 100
}

// The loop sleeps once the frame's work is done. Measured from then, every frame starts on
// its boundary however long the work took; measured from when the clock advanced (the old
// fault), each frame would start late by the work of the one before.
TEST(FixedClockPacing, SleepingWhatIsLeftAfterTheWorkStartsEveryFrameOnItsBoundary) {
    FixedStepClock clock(30000);  // 1000 ticks a frame
    std::uint64_t now = 0;
    clock.restart(now);
    const std::uint64_t work[] = {0, 300, 950, 20, 999, 500, 1, 700};
    for (std::uint64_t frame = 1; frame <= 40; ++frame) {
        now += clock.ticksUntilNext(now);  // a sleep that wakes exactly when asked
        EXPECT_EQ(now, frame * 1000) << "frame " << frame;
        ASSERT_EQ(clock.advance(now), 1) << "frame " << frame;
        now += work[frame % std::size(work)];  // stepping, drawing and presenting
    }
    EXPECT_EQ(clock.stepsDropped(), 0u);
}

TEST(FixedClockPacing, TheWaitLeftCountsTheTimeSinceTheClockAdvanced) {
    struct Case {
        std::uint64_t workTicks;
        std::uint64_t wait;
    };
    for (const Case c : {Case{0, 1000}, Case{1, 999}, Case{400, 600}, Case{999, 1}, Case{1000, 0},
                         Case{5000, 0}}) {
        FixedStepClock clock(30000);
        clock.restart(0);
        ASSERT_EQ(clock.advance(1000), 1);
        EXPECT_EQ(clock.ticksUntilNext(1000 + c.workTicks), c.wait) << c.workTicks;
        EXPECT_EQ(clock.ticksUntilNext(), 1000u);  // as it stood when the clock advanced
    }
}

}  // namespace
