#include "app/sdl/loop_clock.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <thread>

#if defined(__linux__)
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace desktop {

namespace {

constexpr std::uint64_t kNanosecondsPerSecond = 1'000'000'000ULL;

#if defined(__linux__) && defined(SYS_sched_setattr)
// The time slice the loop's thread asks the scheduler for: its work comes in short bursts at
// fixed moments, and a thread with a short slice is run as soon as it wakes rather than when
// whatever else holds the processor has had its own (default) slice. The rest of the work of
// a frame is not hurried: past this slice the thread takes its turn as any other does.
constexpr std::uint64_t kLoopSliceNanoseconds = 500'000;

// The kernel's scheduling attributes as sched_setattr takes them (their first version; the
// kernel's own header cannot be included beside the C library's).
struct SchedulingAttributes {
    std::uint32_t size = sizeof(SchedulingAttributes);
    std::uint32_t policy = 0;  // SCHED_OTHER, the ordinary one
    std::uint64_t flags = 0;
    std::int32_t nice = 0;
    std::uint32_t priority = 0;
    std::uint64_t runtime = 0;  // for an ordinary thread: the slice it asks for
    std::uint64_t deadline = 0, period = 0;
};
static_assert(sizeof(SchedulingAttributes) == 48);

void askForShortSlice() {
    SchedulingAttributes attr;
    attr.nice = static_cast<std::int32_t>(getpriority(PRIO_PROCESS, 0));  // kept as it is
    attr.runtime = kLoopSliceNanoseconds;
    // Kernels before 6.12 have no slice of one's own for ordinary threads and ignore it: the
    // loop keeps the default there, as it does if the call fails.
    syscall(SYS_sched_setattr, 0, &attr, 0U);
}
#endif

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
#if defined(__linux__) && defined(SYS_sched_setattr)
    askForShortSlice();
#endif
    return LoopClock{monotonicNow, kNanosecondsPerSecond, sleepUntilMonotonic};
}

}  // namespace desktop
