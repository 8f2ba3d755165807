// Prints a digest of the core's maths and number text over many inputs, one line per
// function. The native and the web builds must print the same lines: that is the proof
// that a replay recorded on one plays identically on the other.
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
    print("sin", sin, n);
    print("cos", cos, n);
    print("direction", dir, n);
    print("distance", dist, n);
    print("write", text, n);
    print("read", read, n);
    return 0;
}
