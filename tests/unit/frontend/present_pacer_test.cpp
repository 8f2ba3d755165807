#include "app/shared/present_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "app/shared/fixed_clock.h"

namespace {

using frontend::FixedStepClock;
using frontend::PresentPacer;

constexpr std::uint64_t kTicksPerSecond = 1'000'000'000;  // nanoseconds, as on the desktop
constexpr std::uint64_t kMs = kTicksPerSecond / 1000;
constexpr double kFrame = double(kTicksPerSecond) / 30;

// One frame a tick makes the arithmetic visible: 1000 ticks a frame, 30 a millisecond.
TEST(PresentPacer, ShowsAFrameALittleAfterItsWorkAndNeverBeforeItIsDrawn) {
    PresentPacer pacer(30000);
    EXPECT_EQ(pacer.presentAt(1000, 1090), 1120u);  // 3 ms of work: shown 1 ms after
    EXPECT_EQ(pacer.presentAt(2000, 2030), 2120u);  // the lead holds for the last second
    EXPECT_EQ(pacer.presentAt(3000, 3500), 3500u);  // overran even the longest lead: at once
    EXPECT_EQ(pacer.lead(), 360u);                  // 12 ms at most
}

TEST(PresentPacer, WakesForTheNextFrameUnlessItsMomentWouldCrowdALatePresent) {
    struct Case {
        std::uint64_t nextDue, presented, wake;
    };
    for (const Case c : {Case{4000, 3500, 4000},     // half a frame before the next's moment
                         Case{4000, 3860, 4000},     // just enough room
                         Case{4000, 3900, 5000},     // too close: the next is stepped unseen
                         Case{4000, 4900, 6000}}) {  // a present later still
        PresentPacer pacer(30000);
        pacer.presentAt(3000, 3500);  // the lead is 12 ms (360 ticks)
        EXPECT_EQ(pacer.wakeAt(c.nextDue, c.presented), c.wake) << c.presented;
    }
}

struct Shown {
    std::uint64_t frame, slot, due, at;  // slot: the frames fallen due, stepped or dropped;
};                                       // at: when the present was called

// The desktop loop's timing without a window: wake, step what the clock says is due, draw,
// present at the pacer's moment, sleep until it says to wake. The sleep wakes when asked,
// plus the lateness the case gives; the work and the present take what the case gives.
struct PacedLoop {
    FixedStepClock clock{kTicksPerSecond};
    PresentPacer pacer{kTicksPerSecond};
    std::uint64_t start = 5 * kTicksPerSecond + 12345;
    std::uint64_t now = start;
    std::uint64_t presented = 0;  // when the last present was called
    int idlePasses = 0;           // woken with nothing due: a loop polling rather than sleeping
    std::vector<Shown> shown;

    PacedLoop() { clock.restartWithFrameDue(now); }

    void pass(std::uint64_t wakeLate, std::uint64_t work, std::uint64_t presentCost = kMs / 5) {
        now = std::max(now, pacer.wakeAt(clock.nextDueAt(), presented)) + wakeLate;
        if (clock.advance(now) == 0) {
            ++idlePasses;
            return;
        }
        const std::uint64_t due = clock.lastDueAt();
        const std::uint64_t drawn = now + work;
        const std::uint64_t at = pacer.presentAt(due, drawn);
        ASSERT_GE(at, drawn) << "a present's moment in the past, frame " << clock.stepsTaken();
        now = at + presentCost;
        presented = at;
        shown.push_back({clock.stepsTaken(), clock.stepsTaken() + clock.stepsDropped(), due, at});
    }
};

struct Pattern {
    const char* name;
    std::function<std::uint64_t(int)> wakeLate;  // pass -> ticks
    std::function<std::uint64_t(int)> work;      // pass -> ticks
    std::function<std::uint64_t(int)> present;   // pass -> ticks from the call to the return
    int disturbed;  // presents the pattern may show late (its work overran the longest lead),
                    // and passes that may step frames never shown
};

void PrintTo(const Pattern& p, std::ostream* os) { *os << p.name; }

class PacedLoopPattern : public testing::TestWithParam<Pattern> {};

// Ten thousand passes: every present at its moment, on the frames' grid (no drift), never
// two presents crowded together after a late one (no catch-up burst), no pass woken for
// nothing, and the clock alone deciding the frames stepped (none lost to the pacing).
TEST_P(PacedLoopPattern, PresentsStayOnTheGridWithoutDriftOrBursts) {
    const Pattern& p = GetParam();
    PacedLoop loop;
    for (int i = 0; i < 10000; ++i) {
        loop.pass(p.wakeLate(i), p.work(i), p.present(i));
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(loop.idlePasses, 0);
    int late = 0, unseen = 0;
    for (std::size_t i = 0; i < loop.shown.size(); ++i) {
        const Shown& s = loop.shown[i];
        const double onGrid = double(loop.start) + double(s.slot - 1) * kFrame;
        ASSERT_NEAR(double(s.due), onGrid, 1.0) << "frame " << s.frame;
        ASSERT_GE(s.at, s.due + PresentPacer::kLeastLeadMs * kMs) << "frame " << s.frame;
        if (s.at > s.due + PresentPacer::kMostLeadMs * kMs) ++late;
        if (i > 0) {
            ASSERT_GE(s.at - loop.shown[i - 1].at, std::uint64_t(kFrame / 2))
                << "presents crowded at frame " << s.frame;
            if (s.slot > loop.shown[i - 1].slot + 1) ++unseen;
        }
    }
    EXPECT_LE(late, p.disturbed);
    EXPECT_LE(unseen, p.disturbed);
    const Shown& last = loop.shown.back();
    EXPECT_LE(last.at - last.due, PresentPacer::kMostLeadMs * kMs);
    // Every frame that fell due was stepped (or, after a stall, dropped by the clock).
    const auto elapsed = std::uint64_t(double(last.due - loop.start) / kFrame + 0.5) + 1;
    EXPECT_EQ(loop.clock.stepsTaken() + loop.clock.stepsDropped(), elapsed);
    EXPECT_EQ(last.frame, loop.clock.stepsTaken());
}

std::uint64_t varied(int i) { return 2 * kMs + std::uint64_t(i) * 7919 % (7 * kMs); }
std::uint64_t onTime(int) { return 0; }
std::uint64_t quickPresent(int) { return kMs / 5; }
// A present that takes a millisecond and then waits for a 60 Hz display's next refresh.
std::uint64_t refreshPresent(int i) {
    return kMs + std::uint64_t(i) * 7727 % (kTicksPerSecond / 60);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, PacedLoopPattern,
    testing::Values(
        Pattern{"SteadyWork", onTime, [](int) { return 4 * kMs; }, quickPresent, 0},
        Pattern{"VariedWork", onTime, varied, quickPresent, 0},
        Pattern{"LateWakeUps", [](int i) { return std::uint64_t(i) * 104729 % (2 * kMs); }, varied,
                quickPresent, 0},
        Pattern{"PresentsWaitForTheDisplaysRefresh", onTime, varied, refreshPresent, 0},
        Pattern{"OneFrameOverruns", onTime, [](int i) { return i == 100 ? 50 * kMs : varied(i); },
                quickPresent, 1},
        Pattern{"WorkJustOverAFrame", onTime, [](int i) { return i == 100 ? 34 * kMs : varied(i); },
                quickPresent, 1},
        Pattern{"StallOfAThirdOfASecond", [](int i) { return i == 100 ? 300 * kMs : 0; }, varied,
                quickPresent, 1},
        Pattern{"WorkGrowsThenShrinks", onTime,
                [](int i) { return (i / 500) % 2 ? 11 * kMs : 3 * kMs; }, quickPresent, 0}),
    [](const testing::TestParamInfo<Pattern>& info) { return std::string(info.param.name); });

// After a frame shown late the loop neither flashes the frames it owes past the player nor
// lets them pile up: the next frame shown is the first whose moment leaves half a frame, and
// the ones after are back to one a frame at their moments.
TEST(PacedLoop, AfterAFrameShownLateTheNextComesAtItsOwnMoment) {
    PacedLoop loop;
    for (int i = 0; i < 100; ++i) loop.pass(0, 4 * kMs);
    loop.pass(0, 50 * kMs);  // shown 50 ms after it fell due
    const Shown late = loop.shown.back();
    for (int i = 0; i < 5; ++i) loop.pass(0, 4 * kMs);
    const Shown next = loop.shown[loop.shown.size() - 5];
    EXPECT_GE(next.at, late.at + std::uint64_t(kFrame / 2));
    EXPECT_EQ(next.frame, late.frame + 2);  // one frame stepped with it, unseen
    for (std::size_t i = loop.shown.size() - 4; i < loop.shown.size(); ++i) {
        EXPECT_EQ(loop.shown[i].frame, loop.shown[i - 1].frame + 1);
        EXPECT_LE(loop.shown[i].at - loop.shown[i].due, PresentPacer::kMostLeadMs * kMs);
    }
}

}  // namespace
