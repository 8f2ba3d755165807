#include "game/flow/text_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

std::string padded(double value, int width, char fill) {
    // The records hold figures up to 2^53 - 1 (and a count one past it after a hunt); every
    // double below this bound is a whole number a long long holds exactly, so each is shown
    // as the whole number it is. The bound only keeps the cast defined.
    constexpr double kLargest = 9e18;
    const double whole =
        std::isfinite(value) ? std::clamp(std::floor(value + 1e-9), -kLargest, kLargest) : 0;
    std::string s = std::to_string(static_cast<long long>(whole));
    if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<std::size_t>(width) - s.size(), fill);
    return s;
}

std::string decimal(double value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string s(buf);
    // "-0.00" reads as a flicker of sign on a level phone; show it as 0.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

}  // namespace game
