#include "app/sdl/loop_clock.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <thread>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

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
#if defined(__linux__)
    // Linux lets a sleep end up to 50 microseconds late by default, to group wake-ups with
    // others'; the loop wakes only twice a frame, and that lateness would widen the presents'
    // spread.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
    return LoopClock{monotonicNow, kNanosecondsPerSecond, sleepUntilMonotonic};
}

}  // namespace desktop
