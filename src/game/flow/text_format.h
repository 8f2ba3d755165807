#pragma once
#include <string>

namespace game {

// A figure as a whole number, right-aligned in a field of `width` characters filled with
// `fill`; wider figures are written whole.
std::string padded(double value, int width, char fill);

// A real as decimal text with `decimals` digits after the point, independent of the locale.
std::string decimal(double value, int decimals);

}  // namespace game
