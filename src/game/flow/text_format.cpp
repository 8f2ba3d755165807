#include "game/flow/text_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace game {

namespace {
// A whole figure's digits, its sign first if it has one; `digits` holds 24 characters.
std::size_t wholeDigits(double value, char* digits) {
    // The records hold figures up to 2^53 - 1 (and a count one past it after a hunt); every
    // double below this bound is a whole number a long long holds exactly, so each is shown
    // as the whole number it is. The bound only keeps the cast defined.
    constexpr double kLargest = 9e18;
    const double whole =
        std::isfinite(value) ? std::clamp(std::floor(value + 1e-9), -kLargest, kLargest) : 0;
    return static_cast<std::size_t>(
        std::to_chars(digits, digits + 24, static_cast<long long>(whole)).ptr - digits);
}

// The figure padded to two characters at `at`; returns the end.
char* putTwoWide(char* at, double value, char fill) {
    char digits[24];
    const std::size_t length = wholeDigits(value, digits);
    if (length < 2) *at++ = fill;
    return std::copy(digits, digits + length, at);
}
}  // namespace

void appendPadded(std::string& out, double value, int width, char fill) {
    char digits[24];
    const std::size_t length = wholeDigits(value, digits);
    if (static_cast<int>(length) < width)
        out.append(static_cast<std::size_t>(width) - length, fill);
    out.append(digits, length);
}

std::string padded(double value, int width, char fill) {
    std::string s;
    appendPadded(s, value, width, fill);
    return s;
}

std::string clockText(double minutes, double seconds, double hundredths, char fill) {
    char text[3 * 24 + 2];
    char* at = putTwoWide(text, minutes, fill);
    *at++ = ':';
    at = putTwoWide(at, seconds, fill);
    *at++ = ':';
    at = putTwoWide(at, hundredths, fill);
    return std::string(text, at);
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
