#pragma once
#include <cstdint>
#include <functional>

namespace desktop {

// The clock the desktop loop keeps its pace by: a tick counter, its rate, and a sleep until an
// absolute tick of that same counter. The real one counts CLOCK_MONOTONIC in nanoseconds and
// sleeps with clock_nanosleep to the absolute deadline: no spinning for the last milliseconds,
// and no relative sleep that would add each wake-up's lateness, or a second clock's
// disagreement, to the next. A test gives its own, whose sleep moves its own time on.
struct LoopClock {
    std::function<std::uint64_t()> now;
    std::uint64_t ticksPerSecond = 1;
    std::function<void(std::uint64_t)> sleepUntil;

    static LoopClock monotonic();
};

}  // namespace desktop
