#include "engine/maths.h"

#include <cmath>
#include <cstddef>
#include <limits>

// Double-double arithmetic: a value carried as a rounded head plus the error of that
// rounding, so the few operations whose rounding matters are done with about twice the
// precision and rounded once at the end. Products are split by Veltkamp's method rather than
// a fused multiply-add, which not every build has (and which the core is built without).
namespace engine::maths {
namespace {

struct DD {
    double hi, lo;
};

DD twoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

DD fastTwoSum(double a, double b) {  // |a| >= |b|
    const double s = a + b;
    return {s, b - (s - a)};
}

// Exact for |a|, |b| below 2^995.
DD twoProd(double a, double b) {
    constexpr double kSplit = 134217729.0;  // 2^27 + 1
    const double ca = kSplit * a, cb = kSplit * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    const double p = a * b;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

DD sub(DD a, DD b) {
    const DD s = twoSum(a.hi, -b.hi);
    return fastTwoSum(s.hi, s.lo + (a.lo - b.lo));
}

// pi, pi/2, pi/180 and 180/pi, each as head plus tail.
constexpr DD kPi{0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr DD kHalfPi{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr DD kDegToRad{0x1.1df46a2529d39p-6, 0x1.5c1d8becdd291p-62};
constexpr DD kRadToDeg{0x1.ca5dc1a63c1f8p+5, -0x1.1e7ab456405f9p-49};

// atan(k/16) for k = 1..16: the anchors atan is expanded about.
constexpr DD kAtanAnchor[16] = {
    {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60}, {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58},  {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57}, {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56}, {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.0657e94db30d0p-1, -0x1.d5b495f6349e6p-56}, {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55},  {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57},  {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56}, {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

// sin and cos of x = hi + lo, |x| <= pi/4, by their Taylor series, which by x^17 and x^18
// leave less than 2^-60 behind.
double sinKernel(DD x) {
    const double z = x.hi * x.hi;
    const double p =
        -1.0 / 6 +
        z * (1.0 / 120 + z * (-1.0 / 5040 +
                              z * (1.0 / 362880 + z * (-1.0 / 39916800 +
                                                       z * (1.0 / 6227020800 +
                                                            z * (-1.0 / 1307674368000 +
                                                                 z * (1.0 / 355687428096000)))))));
    return x.hi + (x.lo * (1 - 0.5 * z) + x.hi * z * p);
}

double cosKernel(DD x) {
    const DD z = twoProd(x.hi, x.hi);
    const double q =
        1.0 / 24 +
        z.hi * (-1.0 / 720 +
                z.hi * (1.0 / 40320 +
                        z.hi * (-1.0 / 3628800 +
                                z.hi * (1.0 / 479001600 +
                                        z.hi * (-1.0 / 87178291200 +
                                                z.hi * (1.0 / 20922789888000 +
                                                        z.hi * (-1.0 / 6402373705728000)))))));
    const double half = 0.5 * z.hi;
    const double w = 1 - half;
    // (1 - w) - half recovers what rounding w lost.
    return w + (((1 - w) - half) + (z.hi * z.hi * q - x.hi * x.lo - 0.5 * z.lo));
}

// A finite angle in degrees reduced to x in radians, |x| <= pi/4, and the quarter turns k
// taken off (0..3). The angle is reduced in degrees, where the reduction is exact, and only
// the last 45 degrees become radians.
struct Reduced {
    DD x;
    int quadrant;
};

Reduced reduceDegrees(double degrees) {
    const double a = std::fabs(degrees);
    // fmod is exact, so an angle already within a turn is its own remainder: most are, and
    // the library call is a good part of the whole function's cost.
    const double d = a < 360.0 ? a : std::fmod(a, 360.0);
    const double k = std::floor(d / 90.0 + 0.5);
    const double r = d - 90.0 * k;  // exact, in [-45, 45]
    const DD p = twoProd(r, kDegToRad.hi);
    return {fastTwoSum(p.hi, p.lo + r * kDegToRad.lo), static_cast<int>(k) % 4};
}

// sin of the reduced angle plus quadrant quarter turns.
double sinQuadrant(DD x, int quadrant) {
    switch (quadrant) {
        case 0:
            return sinKernel(x);
        case 1:
            return cosKernel(x);
        case 2:
            return -sinKernel(x);
        default:
            return -cosKernel(x);
    }
}

// sin (or, with cosine set, cos) of a finite angle in degrees.
double sinCosDeg(double degrees, bool cosine) {
    if (!std::isfinite(degrees)) return std::numeric_limits<double>::quiet_NaN();
    const Reduced r = reduceDegrees(degrees);
    // cos(d) = sin(d + 90); the reduction was of |d|, and cos is even.
    const double v = sinQuadrant(r.x, cosine ? (r.quadrant + 1) % 4 : r.quadrant);
    return !cosine && degrees < 0 ? -v : v;
}

// atan(t + tl) for 0 <= t <= 1, expanded about the nearest anchor k/16:
// atan(t) = atan(c) + atan((t - c) / (1 + t c)), the second argument under 1/32.
DD atanUnit(double t, double tl) {
    const int k = static_cast<int>(std::floor(t * 16 + 0.5));
    double u = t, ul = tl;
    if (k > 0) {
        const double c = k / 16.0;
        const double num = t - c;  // exact: t lies within a factor two of c
        const DD p = twoProd(t, c);
        const DD den = fastTwoSum(1, p.hi);
        const double denLo = den.lo + p.lo + tl * c;
        u = num / den.hi;
        const DD back = twoProd(u, den.hi);
        ul = (((num - back.hi) - back.lo) + tl - u * denLo) / den.hi;
    }
    const double z = u * u;
    const double tail =
        u * z *
        (-1.0 / 3 + z * (1.0 / 5 + z * (-1.0 / 7 + z * (1.0 / 9 + z * (-1.0 / 11 + z / 13)))));
    if (k == 0) return fastTwoSum(u, ul + tail);
    const DD anchor = kAtanAnchor[k - 1];
    const DD s = twoSum(anchor.hi, u);
    return fastTwoSum(s.hi, s.lo + (anchor.lo + ul + tail));
}

double toDegrees(DD radians) {
    const DD p = twoProd(radians.hi, kRadToDeg.hi);
    return p.hi + (p.lo + radians.hi * kRadToDeg.lo + radians.lo * kRadToDeg.hi);
}

// ay / ax in degrees, for ay / ax below 2^-60, rounded once even where the result is far
// below 1: both are brought near 1 first, exactly, and the scale is put back at the end.
double smallDegrees(double ay, double ax) {
    int shrinks = 0;  // times 2^-600 to put back
    if (ay < 0x1p-500) {
        ay *= 0x1p600;
        ++shrinks;
    }
    if (ax > 0x1p500) {
        ax *= 0x1p-600;
        ++shrinks;
    }
    const double t = ay / ax;
    const DD back = twoProd(t, ax);
    double degrees = toDegrees({t, ((ay - back.hi) - back.lo) / ax});
    for (; shrinks > 0; --shrinks) degrees *= 0x1p-600;
    return degrees;
}

}  // namespace

double sinDeg(double degrees) {
    if (degrees == 0) return degrees;  // keeps the zero's sign, as sin does
    return sinCosDeg(degrees, false);
}

double cosDeg(double degrees) { return sinCosDeg(degrees, true); }

namespace {
SinCos reducedSinCos(double degrees) {
    if (!std::isfinite(degrees)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    const Reduced r = reduceDegrees(degrees);
    const double s = sinQuadrant(r.x, r.quadrant);
    const double c = sinQuadrant(r.x, (r.quadrant + 1) % 4);
    // As sinDeg: a zero keeps its sign, and sin is odd.
    return {degrees == 0 ? degrees : degrees < 0 ? -s : s, c};
}

// The whole degrees of a turn, each worked out by reducedSinCos the first time it is asked
// for (the same bits, then, every time after). Each thread keeps its own, so no two ever
// write one table.
struct WholeDegrees {
    SinCos value[360];
    bool known[360];
};
thread_local WholeDegrees wholeDegrees{};
}  // namespace

SinCos sinCosDeg(double degrees) {
    // Whole degrees in a turn (the stream's orbits turn by them, and many headings are)
    // cost a look-up; -0, whose sine is -0, is worked out as any other angle.
    if (degrees >= 0 && degrees < 360 && !std::signbit(degrees)) {
        const int whole = static_cast<int>(degrees);
        if (whole == degrees) {
            WholeDegrees& t = wholeDegrees;
            const auto i = static_cast<std::size_t>(whole);
            if (!t.known[i]) {
                t.value[i] = reducedSinCos(degrees);
                t.known[i] = true;
            }
            return t.value[i];
        }
    }
    return reducedSinCos(degrees);
}

double atan2Deg(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const double sign = std::signbit(y) ? -1.0 : 1.0;
    const bool left = std::signbit(x);  // -0 counts as the left, as in atan2
    double ax = std::fabs(x), ay = std::fabs(y);
    // The axes and the diagonals, exactly.
    if (ay == 0) return sign * (left ? 180.0 : 0.0);
    if (ax == 0 || (std::isinf(ay) && !std::isinf(ax))) return sign * 90.0;
    if (ax == ay) return sign * (left ? 135.0 : 45.0);  // both infinite included
    if (std::isinf(ax)) return sign * (left ? 180.0 : 0.0);

    const bool steep = ay > ax;  // then atan(y/x) = pi/2 - atan(x/y)
    if (steep) std::swap(ax, ay);
    DD a{};
    if (ay < ax * 0x1p-60) {
        // atan(t) = t to far below an ulp; beside pi/2 or pi, t is only a nudge.
        if (!steep && !left) return sign * smallDegrees(ay, ax);
        a = {ay / ax, 0};
    } else {
        // Bring both near 1, exactly, so the exact products below cannot overflow or
        // lose bits to underflow.
        if (ax > 0x1p900) {
            ax *= 0x1p-600;
            ay *= 0x1p-600;
        } else if (ax < 0x1p-900) {
            ax *= 0x1p600;
            ay *= 0x1p600;
        }
        const double t = ay / ax;
        const DD back = twoProd(t, ax);
        a = atanUnit(t, ((ay - back.hi) - back.lo) / ax);
    }
    if (steep) a = sub(kHalfPi, a);
    if (left) a = sub(kPi, a);
    return sign * toDegrees(a);
}

double hypot(double x, double y) {
    double ax = std::fabs(x), ay = std::fabs(y);
    if (std::isinf(ax) || std::isinf(ay)) return std::numeric_limits<double>::infinity();
    if (std::isnan(ax) || std::isnan(ay)) return ax + ay;
    if (ay > ax) std::swap(ax, ay);
    if (ay <= ax * 0x1p-60) return ax + ay;  // ay adds nothing a rounding would keep
    double scale = 1;
    if (ax > 0x1p450) {
        ax *= 0x1p-600;
        ay *= 0x1p-600;
        scale = 0x1p600;
    } else if (ax < 0x1p-450) {
        ax *= 0x1p600;
        ay *= 0x1p600;
        scale = 0x1p-600;
    }
    const DD xx = twoProd(ax, ax), yy = twoProd(ay, ay);
    const DD s = fastTwoSum(xx.hi, yy.hi);
    const double sLo = s.lo + xx.lo + yy.lo;
    double h = std::sqrt(s.hi);
    // One Newton step on the exact square: h + (s - h^2) / 2h.
    const DD hh = twoProd(h, h);
    h += (((s.hi - hh.hi) - hh.lo) + sLo) / (2 * h);
    return h * scale;
}

}  // namespace engine::maths
