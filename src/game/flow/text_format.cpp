#include "game/flow/text_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace game {

void appendPadded(std::string& out, double value, int width, char fill) {
    // The records hold figures up to 2^53 - 1 (and a count one past it after a hunt); every
    // double below this bound is a whole number a long long holds exactly, so each is shown
    // as the whole number it is. The bound only keeps the cast defined.
    constexpr double kLargest = 9e18;
    const double whole =
        std::isfinite(value) ? std::clamp(std::floor(value + 1e-9), -kLargest, kLargest) : 0;
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(whole));
    const auto length = static_cast<int>(end.ptr - digits);
    if (length < width) out.append(static_cast<std::size_t>(width - length), fill);
    out.append(digits, end.ptr);
}

std::string padded(double value, int width, char fill) {
    std::string s;
    appendPadded(s, value, width, fill);
    return s;
}

std::string clockText(double minutes, double seconds, double hundredths, char fill) {
    std::string s;
    appendPadded(s, minutes, 2, fill);
    s += ':';
    appendPadded(s, seconds, 2, fill);
    s += ':';
    appendPadded(s, hundredths, 2, fill);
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
