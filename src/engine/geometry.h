#pragma once
#include <cmath>
#include <numbers>

// The game's geometry: degrees, counter-clockwise, 0 pointing right and 90 up the
// screen, while screen y grows downward.
namespace engine {

inline constexpr double kDegToRad = std::numbers::pi / 180.0;

inline double lengthdirX(double len, double dirDeg) { return len * std::cos(dirDeg * kDegToRad); }
inline double lengthdirY(double len, double dirDeg) { return -len * std::sin(dirDeg * kDegToRad); }

inline double pointDistance(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

// Direction from (x1, y1) to (x2, y2) in [0, 360).
inline double pointDirection(double x1, double y1, double x2, double y2) {
    double d = std::atan2(-(y2 - y1), x2 - x1) / kDegToRad;
    if (d < 0) d += 360.0;
    return d;
}

// Wraps any angle into [0, 360).
inline double wrapDegrees(double d) {
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360.0 : d;
}

}  // namespace engine
