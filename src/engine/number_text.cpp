#include "engine/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

// Built on the C library's strtod and printf, which both the native and the web C library
// round correctly; the text handed to them is made here, free of signs, spaces, hex and
// locale decimal points, so only the rounding is theirs.
namespace engine {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Case-insensitive match of a lower-case word at p.
bool startsWith(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

// Reads "DIGITSeEXP" (digits without a point, no sign) with strtod.
double readScaled(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

std::string scaledText(std::uint64_t digits, int exponent) {
    char buf[48];
    const int n = std::snprintf(buf, sizeof buf, "%llue%d", static_cast<unsigned long long>(digits),
                                exponent);
    return std::string(buf, static_cast<std::size_t>(n));
}

struct Decimal {
    std::uint64_t digits;  // without trailing zeros
    int exponent;          // value = digits * 10^exponent
};

// The p-digit decimal nearest v that reads back as v, if any p-digit decimal does. The
// nearest p-digit decimal can miss while its neighbour above hits, at a power of two,
// where the doubles below are twice as close together as those above.
bool shortestAt(double v, int p, Decimal& out) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, v);
    std::uint64_t digits = 0;
    const char* c = buf;
    for (; *c && *c != 'e'; ++c)
        if (isDigit(*c)) digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
    const int exponent = std::atoi(c + 1) - (p - 1);
    const std::uint64_t candidates[] = {digits, digits + 1, digits - 1};
    for (std::uint64_t d : candidates) {
        if (d == 0) continue;
        if (readScaled(scaledText(d, exponent)) == v) {
            out = {d, exponent};
            while (out.digits % 10 == 0) {
                out.digits /= 10;
                ++out.exponent;
            }
            return true;
        }
    }
    return false;
}

// Below this every whole number is a double, and so is each of its neighbours.
constexpr double kExactWholes = 9007199254740992.0;  // 2^53

// Whole numbers up to 2^53 and powers of ten up to 10^22 are doubles exactly.
constexpr auto kExactWholesCount = static_cast<std::uint64_t>(kExactWholes);
constexpr int kWholeDigits = 19;  // fit in 64 bits
constexpr long long kExactTens = 22;
constexpr double kTens[kExactTens + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool smallWhole(double v) { return v < kExactWholes && v == std::floor(v); }

// Fewer digits never read back once p digits do not, so the count is found by halving.
Decimal shortest(double v) {
    // A whole number below 2^53 has neighbours a whole unit or less away, so no other decimal
    // with fewer digits reads back as it: its own digits are the shortest. Counts, frames and
    // positions are mostly such numbers, and this spares them the search's dozen printings.
    if (smallWhole(v)) {
        Decimal d{static_cast<std::uint64_t>(v), 0};
        while (d.digits % 10 == 0) {
            d.digits /= 10;
            ++d.exponent;
        }
        return d;
    }
    int lo = 1, hi = 17;
    Decimal best{};
    shortestAt(v, hi, best);
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        Decimal d{};
        if (shortestAt(v, mid, d)) {
            best = d;
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return best;
}

std::string layout(double v, bool negative) {
    std::string out = negative ? "-" : "";
    const Decimal d = shortest(v);
    const std::string digits = std::to_string(d.digits);
    const int n = static_cast<int>(digits.size());
    const int sciExp = d.exponent + n - 1;  // v = d.ddd * 10^sciExp
    const int absExp = sciExp < 0 ? -sciExp : sciExp;
    const int sciLength = n + (n > 1 ? 1 : 0) + 2 + (absExp >= 100 ? 3 : 2);
    const int fixedLength = sciExp >= n - 1 ? sciExp + 1 : sciExp >= 0 ? n + 1 : n + 1 - sciExp;
    if (fixedLength <= sciLength) {
        if (sciExp >= n - 1) {
            // A whole number: every exact digit, not the shortest digits padded with zeros.
            if (smallWhole(v)) {
                out += std::to_string(static_cast<std::uint64_t>(v));
            } else {
                char buf[48];
                const int len = std::snprintf(buf, sizeof buf, "%.0f", v);
                out.append(buf, static_cast<std::size_t>(len));
            }
        } else if (sciExp >= 0) {
            const auto point = static_cast<std::size_t>(sciExp) + 1;
            out += digits.substr(0, point);
            out += '.';
            out += digits.substr(point);
        } else {
            out += "0.";
            out.append(static_cast<std::size_t>(-sciExp - 1), '0');
            out += digits;
        }
    } else {
        out += digits[0];
        if (n > 1) {
            out += '.';
            out += digits.substr(1);
        }
        char buf[16];
        std::snprintf(buf, sizeof buf, "e%c%02d", sciExp < 0 ? '-' : '+', absExp);
        out += buf;
    }
    return out;
}

}  // namespace

std::from_chars_result parseNumber(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    if (startsWith(p, last, "inf")) {
        p += 3;
        if (startsWith(p, last, "inity")) p += 5;
        value = negative ? -std::numeric_limits<double>::infinity()
                         : std::numeric_limits<double>::infinity();
        return {p, std::errc()};
    }
    if (startsWith(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last &&
                   (isDigit(*q) || *q == '_' || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z')))
                ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        value = std::copysign(std::numeric_limits<double>::quiet_NaN(), negative ? -1.0 : 1.0);
        return {p, std::errc()};
    }

    // Gather the digits without the point, the point's place becoming a shift of the exponent.
    // The leading zeros say nothing; up to 19 digits after them are kept as a whole number.
    const char* digitsFrom = p;
    bool anyDigit = false;
    int significant = 0;
    std::uint64_t whole = 0;
    long long shift = 0;
    const auto take = [&](char c) {
        anyDigit = true;
        if (significant == 0 && c == '0') return;
        if (++significant <= kWholeDigits) whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    };
    for (; p != last && isDigit(*p); ++p) take(*p);
    const char* digitsTo = p;
    if (p != last && *p == '.') {
        ++p;
        for (; p != last && isDigit(*p); ++p) {
            take(*p);
            --shift;
        }
    }
    if (!anyDigit) return {first, std::errc::invalid_argument};
    const char* mantissaEnd = p;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool negativeExp = q != last && *q == '-';
        if (q != last && (*q == '-' || *q == '+')) ++q;
        if (q != last && isDigit(*q)) {
            // Beyond a million the exponent only says "overflow" or "underflow".
            long long e = 0;
            for (; q != last && isDigit(*q); ++q)
                if (e < 1000000) e = e * 10 + (*q - '0');
            shift += negativeExp ? -e : e;
            p = q;
        }
    }
    if (significant == 0) {
        value = negative ? -0.0 : 0.0;
        return {p, std::errc()};
    }
    double magnitude = 0;
    if (significant <= kWholeDigits && whole <= kExactWholesCount && shift >= -kExactTens &&
        shift <= kExactTens) {
        // The digits and the power of ten are both doubles exactly, so one multiplication or
        // division rounds once, correctly: the very double the C library's reading gives. The
        // script's and the manifest's figures all take this way.
        const double ten = kTens[shift < 0 ? -shift : shift];
        magnitude = shift < 0 ? static_cast<double>(whole) / ten : static_cast<double>(whole) * ten;
    } else {
        std::string text;
        for (const char* c = digitsFrom; c != mantissaEnd; ++c)
            if (c != digitsTo) text += *c;
        text += 'e';
        text += std::to_string(shift);
        magnitude = readScaled(text);
    }
    if (std::isinf(magnitude) || magnitude == 0) return {p, std::errc::result_out_of_range};
    value = negative ? -magnitude : magnitude;
    return {p, std::errc()};
}

std::to_chars_result formatNumber(char* first, char* last, double value) {
    std::string text;
    const bool negative = std::signbit(value);
    if (std::isnan(value))
        text = negative ? "-nan" : "nan";
    else if (std::isinf(value))
        text = negative ? "-inf" : "inf";
    else if (value == 0)
        text = negative ? "-0" : "0";
    else
        text = layout(std::fabs(value), negative);
    if (static_cast<std::size_t>(last - first) < text.size())
        return {last, std::errc::value_too_large};
    std::copy(text.begin(), text.end(), first);
    return {first + text.size(), std::errc()};
}

}  // namespace engine
