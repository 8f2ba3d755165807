#include <gtest/gtest.h>

#include "game/steering/steering.h"

namespace {

using game::steering::hundredths;
using game::steering::targetX;
using game::steering::targetY;

TEST(TiltTable, ColumnsFromXTilt) {
    struct Case {
        int tx;
        double x;
    } cases[] = {{100, 40}, {26, 40},   {25, 44},   {24, 52},    {1, 236},   {0, 240},
                 {-1, 248}, {-24, 432}, {-25, 440}, {-100, 440}, {-250, 440}};
    for (const auto& c : cases) EXPECT_EQ(targetX(c.tx), c.x) << "tx " << c.tx;
}

TEST(TiltTable, RowsFromZTilt) {
    struct Case {
        int tz;
        double y;
    } cases[] = {{150, 125}, {90, 125},  {89, 129},  {40, 521},  {39, 525},  {0, 525},
                 {-1, 125},  {-40, 125}, {-41, 129}, {-90, 521}, {-91, 525}, {-150, 525}};
    for (const auto& c : cases) EXPECT_EQ(targetY(c.tz), c.y) << "tz " << c.tz;
}

TEST(TiltTable, TiltIsReadInWholeHundredths) {
    struct Case {
        double tilt;
        int h;
    } cases[] = {{0.004, 0},    {-0.004, 0},  {0.006, 1}, {-0.006, -1}, {0.25, 25},
                 {-0.255, -26}, {0.999, 100}, {1.7, 170}, {-1, -100}};
    for (const auto& c : cases) EXPECT_EQ(hundredths(c.tilt), c.h) << "tilt " << c.tilt;
}

TEST(TiltTable, AbsurdTiltStillMapsToTheNearestEnd) {
    // A sensor glitch (or a script) can report anything; the far end must not wrap round.
    for (double tilt : {3e7, 1e10, 1e20, 1e100}) {
        EXPECT_EQ(targetX(hundredths(tilt)), targetX(100)) << "tilt " << tilt;
        EXPECT_EQ(targetX(hundredths(-tilt)), targetX(-100)) << "tilt " << -tilt;
        EXPECT_EQ(targetY(hundredths(tilt)), targetY(150)) << "tilt " << tilt;
    }
}

}  // namespace
