#pragma once
#include <cmath>

#include "engine/maths.h"

// The game's geometry: degrees, counter-clockwise, 0 pointing right and 90 up the
// screen, while screen y grows downward. The trigonometry is the core's own (engine/maths.h),
// so every build moves things by the same bits.
namespace engine {

inline double lengthdirX(double len, double dirDeg) { return len * maths::cosDeg(dirDeg); }
inline double lengthdirY(double len, double dirDeg) { return -len * maths::sinDeg(dirDeg); }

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
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360.0 : d;
}

}  // namespace engine
