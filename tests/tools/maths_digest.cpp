// Prints a digest of the core's maths and number text over many inputs, one line per
// function. The native and the web builds must print the same lines: that is the proof
// that a replay recorded on one plays identically on the other.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "engine/geometry.h"
#include "engine/number_text.h"

namespace {

// A small fixed generator, so both builds see the same inputs without sharing a library.
struct Mix {
    std::uint64_t s;
    std::uint64_t next() {
        s += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = s;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    double real(double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(next() >> 11) * 0x1p-53;
    }
    double bits() {
        const std::uint64_t b = next();
        double d;
        std::memcpy(&d, &b, sizeof d);
        return d;
    }
};

struct Digest {
    std::uint64_t h = 1469598103934665603ULL;
    void add(const void* p, std::size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ULL;
    }
    // NaN's sign and payload are not IEEE-defined (wasm leaves them open): all NaNs count as one.
    void add(double d) {
        if (d != d) d = std::numeric_limits<double>::quiet_NaN();
        add(&d, sizeof d);
    }
};

void print(const char* name, const Digest& d, long count) {
    std::printf("%-10s %ld %016llx\n", name, count, static_cast<unsigned long long>(d.h));
}

}  // namespace

int main() {
    const long n = 1000000;
    Mix m{42};
    Digest sin, cos, dir, dist, text, read;
    for (long i = 0; i < n; ++i) {
        // Game-sized angles and positions, and a few wild ones.
        const double deg = i % 8 == 0 ? m.bits() : m.real(-720, 720);
        sin.add(engine::lengthdirY(1, deg));
        cos.add(engine::lengthdirX(1, deg));
        const double x1 = m.real(-500, 1000), y1 = m.real(-500, 1000);
        const double x2 = i % 8 == 0 ? m.bits() : m.real(-500, 1000), y2 = m.real(-500, 1000);
        dir.add(engine::pointDirection(x1, y1, x2, y2));
        dist.add(engine::pointDistance(x1, y1, x2, y2));
        char buf[64];
        const double v = i % 2 ? m.bits() : m.real(-1000, 1000);
        const auto w = engine::formatNumber(buf, buf + sizeof buf, v);
        text.add(buf, static_cast<std::size_t>(w.ptr - buf));
        double back = 0;
        engine::parseNumber(buf, w.ptr, back);
        read.add(back);
    }
    // The special values, every pair of them.
    const double inf = std::numeric_limits<double>::infinity();
    const double specials[] = {0.0,  -0.0,   1.0,    -1.0,    inf,   -inf,    std::nan(""),
                               90.0, -180.0, 1e-310, -5e-324, 1e308, -1e308,  0x1p-60,
                               45.0, 360.0,  1e300,  3.0,     4.0,   -0x1p600};
    long specialCount = 0;
    for (double a : specials) {
        sin.add(engine::lengthdirY(1, a));
        cos.add(engine::lengthdirX(1, a));
        for (double b : specials) {
            dir.add(engine::pointDirection(0, 0, a, b));
            dist.add(engine::pointDistance(0, 0, a, b));
            ++specialCount;
        }
    }
    // Texts where reading goes wrong: partial, out of range, halfway, long.
    const char* texts[] = {"",
                           "-",
                           "+1",
                           " 1",
                           ".5",
                           "5.",
                           "1e",
                           "1e+5x",
                           "infinity",
                           "-nan(x_1)",
                           "nan(",
                           "1e400",
                           "1e-400",
                           "4.9e-324",
                           "2.4703282292062328e-324",
                           "2.4703282292062327e-324",
                           "1.7976931348623158e308",
                           "9007199254740993",
                           "0.1000000000000000055511151231257827021181583404541015625",
                           "123456789012345678901234567890e-10",
                           "1..2",
                           "0x1p3"};
    for (const char* t : texts) {
        double v = -1;
        const auto r = engine::parseNumber(t, t + std::strlen(t), v);
        // Fixed-width fields, and the outcome by name: errno numbers differ by C library.
        const int outcome = r.ec == std::errc() ? 0 : r.ec == std::errc::invalid_argument ? 1 : 2;
        const std::int64_t parsed[] = {r.ptr - t, outcome};
        read.add(parsed, sizeof parsed);
        read.add(v);
    }
    std::printf("with %ld special pairs and %zu special texts\n", specialCount,
                sizeof texts / sizeof texts[0]);
    print("sin", sin, n);
    print("cos", cos, n);
    print("direction", dir, n);
    print("distance", dist, n);
    print("write", text, n);
    print("read", read, n);
    return 0;
}
