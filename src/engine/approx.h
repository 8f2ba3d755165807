#pragma once
#include <cmath>

namespace engine {

// Every comparison of reals in the game goes through these helpers.
//
// Why 1e-5: counters that step by 0.05, 0.1 or 3.33 drift by a few 1e-15 per step, and
// thirty steps of 3.33 must count as 99.9, so the tolerance must dwarf accumulated rounding
// (~1e-13). It must also stay far below the smallest real difference the game cares about:
// readings move in quarters, tilts in hundredths, positions in hundredths of a unit. 1e-5
// sits eight orders above the first and three below the second.
inline constexpr double kTolerance = 1e-5;

inline bool approxEq(double a, double b) { return std::fabs(a - b) < kTolerance; }
inline bool approxGe(double a, double b) { return a > b - kTolerance; }   // a >= b
inline bool approxLe(double a, double b) { return a < b + kTolerance; }   // a <= b
inline bool approxGt(double a, double b) { return a >= b + kTolerance; }  // a > b, not equal
inline bool approxLt(double a, double b) { return a <= b - kTolerance; }  // a < b, not equal

}  // namespace engine
