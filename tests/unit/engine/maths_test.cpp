/*
 * Checks the engine's tolerant comparisons, its angle helpers and its seeded random numbers. The
 * tolerance tests build up real rounding error and then bound the tolerance from both sides. The
 * geometry tests compare against hand-picked directions and a remainder worked out with fmod. The
 * random test runs two generators in step from one seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/approx.h"
#include "engine/geometry.h"
#include "engine/rng.h"

namespace {

TEST(Tolerance, CountersReachTheirLimitsOnlyThroughIt) {
    // 3.33 has no exact binary form, so thirty additions drift off 99.9 and a plain == would miss
    // it.
    double hundredths = 0;
    for (int i = 0; i < 30; ++i) hundredths += 3.33;
    EXPECT_NE(hundredths, 99.9);
    EXPECT_TRUE(engine::approxEq(hundredths, 99.9));

    double alpha = 1;
    for (int i = 0; i < 20; ++i) alpha -= 0.05;
    EXPECT_TRUE(engine::approxLe(alpha, 0));
    double tenths = 5;
    for (int i = 0; i < 50; ++i) tenths -= 0.1;
    EXPECT_TRUE(engine::approxLe(tenths, 0));
}

TEST(Tolerance, KeepsHundredthsAndQuartersApart) {
    // Together these hold the tolerance between two bounds: near 100, a gap of 1e-9 counts as
    // equal and 0.01 does not.
    EXPECT_FALSE(engine::approxEq(0.25, 0.26));
    EXPECT_TRUE(engine::approxLt(99.75, 100));
    EXPECT_FALSE(engine::approxGe(99.99, 100));
    EXPECT_TRUE(engine::approxGe(100 - 1e-9, 100));
    EXPECT_FALSE(engine::approxGt(150 + 1e-9, 150));
}

TEST(Geometry, GameConventionZeroRightNinetyUp) {
    // Screen y grows downwards, so the point (0, -10) is up, at 90 degrees.
    struct Case {
        double x2, y2, dir;
    } cases[] = {{10, 0, 0}, {0, -10, 90}, {-10, 0, 180}, {0, 10, 270}, {10, -10, 45}};
    for (const auto& c : cases) {
        EXPECT_NEAR(engine::pointDirection(0, 0, c.x2, c.y2), c.dir, 1e-9);
        EXPECT_NEAR(engine::lengthdirX(1, c.dir), c.x2 / std::hypot(c.x2, c.y2), 1e-12);
        EXPECT_NEAR(engine::lengthdirY(1, c.dir), c.y2 / std::hypot(c.x2, c.y2), 1e-12);
    }
}

// Wrapping gives every angle the bits of fmod's remainder turned positive, signed zeros and
// the edges of a turn either way included.
TEST(Geometry, WrappedAnglesAreTheRemainderOfATurn) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double cases[] = {0.0,
                            -0.0,
                            1e-300,
                            -1e-300,
                            359.99999999999994,
                            360,
                            -360,
                            -359.99999999999994,
                            720.5,
                            -720.5,
                            1e17,
                            -1e17,
                            45.25,
                            -45.25,
                            std::nextafter(360.0, 0.0),
                            nan,
                            inf,
                            -inf};
    for (double a : cases) {
        double expected = std::fmod(a, 360.0);
        // fmod keeps the sign of its input: -45.25 becomes 314.75. For -360 it gives -0.0, which
        // is not below zero and stays so; -1e-300 rounds up to 360 itself.
        if (expected < 0) expected += 360.0;
        const double got = engine::wrapDegrees(a);
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(got)) << a;
            continue;
        }
        // EXPECT_EQ takes 0.0 and -0.0 as equal, so the sign needs its own check.
        EXPECT_EQ(std::signbit(got), std::signbit(expected)) << a;
        EXPECT_EQ(got, expected) << a;
    }
}

TEST(Rng, WholeNumbersIncludeBothEndsAndSeedsRepeat) {
    engine::Rng a(42), b(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.irandom(5, 10);
        EXPECT_EQ(v, b.irandom(5, 10));
        ASSERT_GE(v, 5);
        ASSERT_LE(v, 10);
        seen.insert(v);
    }
    // Six distinct values means both 5 and 10 came up.
    EXPECT_EQ(seen.size(), 6u);
    for (int i = 0; i < 2000; ++i) {
        const double r = a.real(0.1, 1.0);
        ASSERT_GE(r, 0.1);
        ASSERT_LT(r, 1.0);
    }
}

}  // namespace
