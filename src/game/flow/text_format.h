#pragma once
#include <string>

namespace game {

// A figure as a whole number, right-aligned in a field of `width` characters filled with
// `fill`; wider figures are written whole.
std::string padded(double value, int width, char fill);
// The same, written at the end of `out`.
void appendPadded(std::string& out, double value, int width, char fill);

// A clock reading "MM:SS:HH", each figure padded to two characters with `fill`, built in
// one string (a clock drawn every frame makes no temporaries).
std::string clockText(double minutes, double seconds, double hundredths, char fill);

// A real as decimal text with `decimals` digits after the point, independent of the locale.
std::string decimal(double value, int decimals);

}  // namespace game
