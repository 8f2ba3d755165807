// The desktop loop's real clock, on this machine's kernel.
#include "app/sdl/loop_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#if defined(__linux__)
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

#if defined(__linux__) && defined(SYS_sched_getattr)
// The loop's thread asks for a short time slice, so that it runs as soon as it wakes; where
// the kernel keeps a slice for each ordinary thread (6.12 on), it reports that one.
TEST(LoopClock, TheLoopsThreadRunsOnAShortSlice) {
    struct Attributes {
        std::uint32_t size, policy;
        std::uint64_t flags;
        std::int32_t nice;
        std::uint32_t priority;
        std::uint64_t runtime, deadline, period;
    };
    auto slice = [] {
        Attributes a{};
        return syscall(SYS_sched_getattr, 0, &a, unsigned(sizeof a), 0U) == 0 ? a.runtime : 0;
    };
    std::uint64_t before = 0, after = 0;
    std::thread([&] {  // a thread of its own, so that the test's own keeps its slice
        before = slice();
        (void)desktop::LoopClock::monotonic();
        after = slice();
    })
        .join();
    if (before == 0) GTEST_SKIP() << "this kernel reports no slice for an ordinary thread";
    EXPECT_EQ(after, 500'000u);
    EXPECT_LT(after, before) << "the slice was not shortened";
}
#endif

}  // namespace
