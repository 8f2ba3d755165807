#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/maths.h"

// The game's geometry: degrees, counter-clockwise, 0 pointing right and 90 up the
// screen, while screen y grows downward. The trigonometry is the core's own (engine/maths.h),
// so every build moves things by the same bits.
namespace engine {

inline double lengthdirX(double len, double dirDeg) { return len * maths::cosDeg(dirDeg); }
inline double lengthdirY(double len, double dirDeg) { return -len * maths::sinDeg(dirDeg); }
// The same from the direction's sine and cosine found once (maths::sinCosDeg), bit for bit.
inline double lengthdirX(double len, const maths::SinCos& dir) { return len * dir.cos; }
inline double lengthdirY(double len, const maths::SinCos& dir) { return -len * dir.sin; }

// The sine and cosine of the last angle asked for, kept while the angle holds (a heading held
// for many frames, or one aim shared by several things): the same bits as computing them
// afresh, at a compare's cost.
class SinCosCache {
  public:
    const maths::SinCos& of(double degrees) {
        std::uint64_t bits = 0;  // (std::bit_cast is missing from the web build's library)
        std::memcpy(&bits, &degrees, sizeof bits);
        if (bits != bits_) {
            bits_ = bits;
            value_ = maths::sinCosDeg(degrees);
        }
        return value_;
    }

  private:
    std::uint64_t bits_ = 0;  // the bits of +0, whose sine and cosine these are
    maths::SinCos value_{0, 1};
};

inline double pointDistance(double x1, double y1, double x2, double y2) {
    return maths::hypot(x2 - x1, y2 - y1);
}

// Direction from (x1, y1) to (x2, y2) in [0, 360).
inline double pointDirection(double x1, double y1, double x2, double y2) {
    double d = maths::atan2Deg(-(y2 - y1), x2 - x1);
    if (d < 0) d += 360.0;
    return d;
}

// Wraps any angle into [0, 360).
inline double wrapDegrees(double d) {
    // Within a turn either way fmod gives the angle back as it is: the library call is kept
    // for the angles it changes.
    if (!(d > -360.0 && d < 360.0)) d = std::fmod(d, 360.0);
    return d < 0 ? d + 360.0 : d;
}

}  // namespace engine
