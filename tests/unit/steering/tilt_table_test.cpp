#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/number_text.h"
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

// What the tilt's hundredths mean: the tilt printed with two decimals and read back.
int printedHundredths(double tilt) {
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.2f", tilt);
    double v = 0;
    engine::parseNumber(buf, buf + n, v);
    return static_cast<int>(std::lround(v * 100));
}

TEST(TiltTable, HundredthsReadAsThePrintedTilt) {
    // Exact halves (the even neighbour wins), the doubles nearest each half-way point and a
    // few steps either side of them, and tilts spread over the sensor's range and beyond.
    std::vector<double> tilts{0.125, -0.125, 0.375, 0.625,  -0.875, 1.125, 0.005,   -0.005,
                              0.015, 0.025,  0.995, -0.995, 1000,   -1000, 999.995, -0.0};
    for (int k = -250; k <= 250; ++k) {
        double t = (k + 0.5) / 100;
        for (int i = 0; i < 4; ++i) t = std::nextafter(t, -2.0);
        for (int i = 0; i < 9; ++i, t = std::nextafter(t, 2.0)) tilts.push_back(t);
    }
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> sensor(-1.5, 1.5), wide(-1000, 1000);
    for (int i = 0; i < 20000; ++i) tilts.push_back(sensor(gen));
    for (int i = 0; i < 2000; ++i) tilts.push_back(wide(gen));
    for (double tilt : tilts) ASSERT_EQ(hundredths(tilt), printedHundredths(tilt)) << tilt;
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
