#pragma once

// The core's own transcendental functions. Platform maths libraries round sin, cos, atan2
// and hypot differently (the web build's and the desktop's disagree in a few percent of
// results), and a replay recorded on one build must play identically on every other. These
// use only operations IEEE 754 rounds exactly (+ - * / sqrt, floor, fmod, comparisons), so
// every build and machine computes the same bits. Each stays within an ulp of the exact
// result (0.8 at worst, measured against long double references).
namespace engine::maths {

// Sine and cosine of an angle in degrees. Whole multiples of 90 give exactly 0, 1 or -1.
double sinDeg(double degrees);
double cosDeg(double degrees);
// Both at once, the angle reduced once: the same bits as sinDeg and cosDeg.
struct SinCos {
    double sin, cos;
};
SinCos sinCosDeg(double degrees);

// The angle of (x, y) in degrees, in [-180, 180], with atan2's zeros, quadrants and
// infinities; the axes and the diagonals come out exact (0, ±90, ±180, ±45, ±135).
double atan2Deg(double y, double x);

// sqrt(x*x + y*y) without overflow or underflow on the way.
double hypot(double x, double y);

}  // namespace engine::maths
