#include "platform/haptic_patterns.h"

#include <gtest/gtest.h>

namespace {

TEST(HapticPatterns, EveryEffectTheGamePlaysHasAPattern) {
    for (int effect : {15, 21, 27, 36, 39, 84, 99, 103}) {
        const platform::HapticPattern* p = platform::hapticPattern(effect);
        ASSERT_NE(p, nullptr) << effect;
        EXPECT_GT(p->durationMs, 0) << effect;
        EXPECT_GT(p->strength, 0) << effect;
        EXPECT_LE(p->strength, 1) << effect;
    }
    EXPECT_EQ(platform::hapticPattern(1), nullptr);
}

TEST(HapticPatterns, TheMeterTicksAreShorterThanTheCaptureThud) {
    EXPECT_LT(platform::hapticPattern(99)->durationMs, platform::hapticPattern(84)->durationMs);
    EXPECT_LT(platform::hapticPattern(15)->durationMs, platform::hapticPattern(84)->durationMs);
}

}  // namespace
