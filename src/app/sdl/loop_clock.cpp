#include "app/sdl/loop_clock.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <thread>

namespace desktop {

namespace {

constexpr std::uint64_t kNanosecondsPerSecond = 1'000'000'000ULL;

#if defined(CLOCK_MONOTONIC) && defined(TIMER_ABSTIME)
std::uint64_t monotonicNow() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::uint64_t(t.tv_sec) * kNanosecondsPerSecond + std::uint64_t(t.tv_nsec);
}

void sleepUntilMonotonic(std::uint64_t deadline) {
    timespec at{};
    at.tv_sec = static_cast<time_t>(deadline / kNanosecondsPerSecond);
    at.tv_nsec = static_cast<long>(deadline % kNanosecondsPerSecond);
    // A signal wakes it early; the deadline is absolute, so sleeping again loses nothing.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}
#else
std::uint64_t monotonicNow() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

void sleepUntilMonotonic(std::uint64_t deadline) {
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::nanoseconds(deadline))));
}
#endif

}  // namespace

LoopClock LoopClock::monotonic() {
    return LoopClock{monotonicNow, kNanosecondsPerSecond, sleepUntilMonotonic};
}

}  // namespace desktop
