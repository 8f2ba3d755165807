// The core's own trigonometry against the C library's long double functions, over many
// inputs, and against atan2's and hypot's special values. Natively those are glibc's, with
// 64-bit mantissas: a reference good to a small fraction of a double's ulp. The web build runs
// this test too, against musl's 113-bit ones, which are themselves off by up to about a third
// of a double's ulp, so its figures read higher for the same bits.
// GH_MATHS_VALUES=N checks N inputs per function.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "engine/maths.h"

namespace {

using engine::maths::atan2Deg;
using engine::maths::cosDeg;
using engine::maths::hypot;
using engine::maths::sinDeg;

const long double kPiL = std::numbers::pi_v<long double>;

std::size_t inputCount() {
    const char* n = std::getenv("GH_MATHS_VALUES");
    return n ? std::strtoull(n, nullptr, 10) : 200000;
}

// The error of got in units of the last place of the correctly rounded reference.
double ulpError(double got, long double want) {
    const double rounded = static_cast<double>(want);
    if (std::isinf(rounded)) return got == rounded ? 0 : 1e9;
    const double ulp =
        std::nextafter(std::fabs(rounded), 2.0 * std::fabs(rounded) + 1e-300) - std::fabs(rounded);
    return static_cast<double>(std::fabs(static_cast<long double>(got) - want) / ulp);
}

// sin of an angle in degrees, reduced in degrees so that no reduction error enters.
long double sinDegRef(double degrees, bool cosine) {
    const long double d = std::fmod(std::fabs(degrees), 360.0L);
    const long double k = std::floor(d / 90 + 0.5L);
    const long double x = (d - 90 * k) * (kPiL / 180);
    int q = static_cast<int>(k) % 4;
    if (cosine) q = (q + 1) % 4;
    const long double v = q == 0   ? std::sin(x)
                          : q == 1 ? std::cos(x)
                          : q == 2 ? -std::sin(x)
                                   : -std::cos(x);
    return !cosine && degrees < 0 ? -v : v;
}

double randomBits(std::mt19937_64& rng, int minExp, int maxExp) {
    const int e =
        minExp + static_cast<int>(rng() % static_cast<std::uint64_t>(maxExp - minExp + 1));
    const double m = 1 + static_cast<double>(rng() >> 12) * 0x1p-52;
    return (rng() & 1 ? -1 : 1) * std::ldexp(m, e);
}

struct Worst {
    const char* name;
    double ulps = 0;
    double a = 0, b = 0;
    void see(double err, double x, double y = 0) {
        if (err > ulps) {
            ulps = err;
            a = x;
            b = y;
        }
    }
    ~Worst() {
        std::printf("[ maths ] %-6s max error %.3f ulp (at %.17g, %.17g)\n", name, ulps, a, b);
    }
};

TEST(Maths, SineAndCosineOfDegreesWithinAnUlp) {
    std::mt19937_64 rng(1);
    Worst s{"sin"}, c{"cos"};
    auto check = [&](double d) {
        s.see(ulpError(sinDeg(d), sinDegRef(d, false)), d);
        c.see(ulpError(cosDeg(d), sinDegRef(d, true)), d);
    };
    for (std::size_t i = 0; i < inputCount(); ++i) {
        check(std::uniform_real_distribution<double>(-720, 720)(rng));
        check(randomBits(rng, -30, 60));
    }
    for (int d = -1080; d <= 1080; ++d) check(d + 0.5 * (d % 3));
    for (double d : {1e300, -1e300, 1.7976931348623157e308, 5e-324, 1e-310, 89.99999999999999})
        check(d);
    EXPECT_LE(s.ulps, 1.0);
    EXPECT_LE(c.ulps, 1.0);
}

TEST(Maths, WholeQuarterTurnsAreExact) {
    for (int k = -12; k <= 12; ++k) {
        const double s[] = {0, 1, 0, -1};
        const int q = ((k % 4) + 4) % 4;
        EXPECT_EQ(sinDeg(90.0 * k), s[q]) << k;
        EXPECT_EQ(cosDeg(90.0 * k), s[(q + 1) % 4]) << k;
    }
    EXPECT_EQ(std::signbit(sinDeg(-0.0)), true);
    EXPECT_EQ(cosDeg(-0.0), 1.0);
    for (double bad :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_TRUE(std::isnan(sinDeg(bad)));
        EXPECT_TRUE(std::isnan(cosDeg(bad)));
    }
}

// Both at once must be the same bits as each alone, signed zeros and NaNs included: the game
// moves things by either, and a replay must not care which.
TEST(Maths, SineAndCosineTogetherAreTheSameBitsAsEachAlone) {
    const auto bits = [](double v) {
        std::uint64_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        return std::isnan(v) ? ~std::uint64_t{0} : b;
    };
    std::mt19937_64 rng(7);
    std::vector<double> angles = {0.0,
                                  -0.0,
                                  90,
                                  -90,
                                  180,
                                  -180,
                                  270,
                                  360,
                                  -360,
                                  45,
                                  -45,
                                  1e300,
                                  -1e300,
                                  5e-324,
                                  -5e-324,
                                  359.99999999999994,
                                  std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    for (int i = 0; i < 100000; ++i) {
        angles.push_back(std::uniform_real_distribution<double>(-720, 720)(rng));
        angles.push_back(randomBits(rng, -30, 60));
    }
    // Whole degrees, each twice: the second time from the table the first one filled.
    for (int pass = 0; pass < 2; ++pass)
        for (int d = -400; d <= 760; ++d) angles.push_back(d);
    for (double d : angles) {
        const engine::maths::SinCos both = engine::maths::sinCosDeg(d);
        ASSERT_EQ(bits(both.sin), bits(sinDeg(d))) << d;
        ASSERT_EQ(bits(both.cos), bits(cosDeg(d))) << d;
    }
}

// Where the exact answer is a double, it is the answer (sin(30 * pi / 180) in radians is not).
TEST(Maths, CommonAnglesComeOutCorrectlyRounded) {
    const double half = 0.5, root = std::sqrt(0.5);
    struct Case {
        double got, want;
    } cases[] = {{sinDeg(30), half},    {cosDeg(60), half},
                 {sinDeg(150), half},   {cosDeg(-120), -half},
                 {sinDeg(45), root},    {cosDeg(45), root},
                 {sinDeg(-225), root},  {atan2Deg(1, std::sqrt(3.0)), 30},
                 {atan2Deg(-2, 2), -45}};
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Maths, DirectionAndDistanceWithinAnUlp) {
    std::mt19937_64 rng(2);
    Worst a{"atan2"}, h{"hypot"};
    auto check = [&](double y, double x) {
        a.see(ulpError(atan2Deg(y, x),
                       std::atan2(static_cast<long double>(y), static_cast<long double>(x)) *
                           (180 / kPiL)),
              y, x);
        h.see(ulpError(hypot(x, y),
                       std::hypot(static_cast<long double>(x), static_cast<long double>(y))),
              x, y);
    };
    std::uniform_real_distribution<double> screen(-1000, 1000);
    for (std::size_t i = 0; i < inputCount(); ++i) {
        check(screen(rng), screen(rng));
        check(randomBits(rng, -1074, 1023), randomBits(rng, -1074, 1023));
        const double x = randomBits(rng, -20, 20);
        check(x * (1 + static_cast<double>(rng() % 1000) * 0x1p-40), x);  // near the diagonal
        check(randomBits(rng, -1022, -900), randomBits(rng, -1022, -900));
        check(randomBits(rng, 900, 1023), randomBits(rng, 900, 1023));
    }
    EXPECT_LE(a.ulps, 1.0);
    EXPECT_LE(h.ulps, 1.0);
}

TEST(Maths, DirectionKeepsAtan2sZerosQuadrantsAndInfinities) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double y, x, degrees;
    } cases[] = {
        {0.0, 1, 0.0},    {-0.0, 1, -0.0},   {0.0, -1, 180},         {-0.0, -1, -180},
        {0.0, 0.0, 0.0},  {-0.0, 0.0, -0.0}, {0.0, -0.0, 180},       {-0.0, -0.0, -180},
        {1, 0.0, 90},     {1, -0.0, 90},     {-1, 0.0, -90},         {1, 1, 45},
        {1, -1, 135},     {-1, -1, -135},    {-1, 1, -45},           {1, inf, 0.0},
        {-1, inf, -0.0},  {1, -inf, 180},    {-1, -inf, -180},       {inf, 1, 90},
        {-inf, 1, -90},   {inf, inf, 45},    {inf, -inf, 135},       {-inf, -inf, -135},
        {-inf, inf, -45}, {3, 1e-320, 90},   {-1e300, -1e-300, -90},
    };
    for (const auto& c : cases) {
        const double got = atan2Deg(c.y, c.x);
        EXPECT_EQ(got, c.degrees) << c.y << ", " << c.x;
        EXPECT_EQ(std::signbit(got), std::signbit(c.degrees)) << c.y << ", " << c.x;
    }
    EXPECT_TRUE(std::isnan(atan2Deg(std::nan(""), 1)));
    EXPECT_TRUE(std::isnan(atan2Deg(1, std::nan(""))));
}

TEST(Maths, DistanceKeepsHypotsSpecialValues) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    EXPECT_EQ(hypot(3, 4), 5);
    EXPECT_EQ(hypot(-5, 12), 13);
    EXPECT_EQ(hypot(0.0, -0.0), 0);
    EXPECT_FALSE(std::signbit(hypot(-0.0, -0.0)));
    EXPECT_EQ(hypot(inf, nan), inf);
    EXPECT_EQ(hypot(nan, -inf), inf);
    EXPECT_TRUE(std::isnan(hypot(nan, 1)));
    EXPECT_EQ(hypot(1e308, 1e308), std::hypot(1e308, 1e308));
    EXPECT_EQ(hypot(1.7976931348623157e308, 1.7976931348623157e308), inf);
    EXPECT_EQ(hypot(5e-324, 0), 5e-324);
    EXPECT_EQ(hypot(3e-320, 4e-320), std::hypot(3e-320, 4e-320));
}

}  // namespace
