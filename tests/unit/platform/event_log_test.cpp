#include "platform/event_log.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::Event;
using platform::EventLog;

std::vector<int> effects(const std::vector<Event>& events) {
    std::vector<int> out;
    for (const Event& e : events) out.push_back(e.effect);
    return out;
}

TEST(EventLog, KeepsTheLatestCallsUpToItsBoundAndCountsTheRest) {
    struct Case {
        int added;
        std::vector<int> kept;
        std::uint64_t dropped;
    } cases[] = {
        {0, {}, 0}, {2, {1, 2}, 0}, {3, {1, 2, 3}, 0}, {4, {2, 3, 4}, 1}, {9, {7, 8, 9}, 6}};
    for (const Case& c : cases) {
        EventLog log(3);
        for (int i = 1; i <= c.added; ++i) {
            log.setFrame(i);
            log.add({Event::Op::Haptic, 0, {}, false, i});
        }
        EXPECT_EQ(log.dropped(), c.dropped) << c.added << " added";
        const std::vector<Event> taken = log.take();
        EXPECT_EQ(effects(taken), c.kept) << c.added << " added";
        if (!taken.empty()) {
            EXPECT_EQ(taken.back().frame, c.added);
        }
        // A take starts afresh: nothing kept, nothing counted as dropped.
        EXPECT_EQ(log.dropped(), 0u);
        EXPECT_TRUE(log.take().empty());
    }
}

}  // namespace
