// The largest window the game presents at: past it a present of the whole output would cost
// gigabytes (and crash the software GL at 65535 pixels a side), so the game skips it.
#include <gtest/gtest.h>

#include "app/sdl/letterbox.h"

namespace {

TEST(OutputCap, PresentsUpToTheLargestOutputEachWayAndNoFurther) {
    struct Case {
        int width, height;
        bool presented;
    };
    for (const Case& c :
         {Case{480, 800, true}, Case{0, 0, true}, Case{7680, 4320, true}, Case{8192, 8192, true},
          Case{8193, 800, false}, Case{480, 8193, false}, Case{10000, 10000, false},
          Case{65535, 65535, false}, Case{65535, 1, false}}) {
        EXPECT_EQ(desktop::presentable(c.width, c.height), c.presented)
            << c.width << " x " << c.height;
    }
    // The play area at the largest output still fits it whole, letterboxed.
    const desktop::Letterbox box =
        desktop::Letterbox::fit(desktop::kLargestOutput, desktop::kLargestOutput);
    EXPECT_LE(box.toOutputX(480), desktop::kLargestOutput);
    EXPECT_LE(box.toOutputY(800), desktop::kLargestOutput);
}

}  // namespace
