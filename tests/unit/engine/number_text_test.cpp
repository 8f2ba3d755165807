// The number shim against the standard library's own from_chars/to_chars, over values
// chosen where conversions go wrong. GH_NUMBER_TEXT_VALUES=N checks N random values of each
// family instead of the default (a few seconds' worth).

#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::size_t valueCount() {
    const char* n = std::getenv("GH_NUMBER_TEXT_VALUES");
    return n ? std::strtoull(n, nullptr, 10) : 100000;
}

std::string stdText(double v) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

std::string shimText(double v) {
    char buf[64];
    const auto r = engine::formatNumber(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

bool sameValue(double a, double b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Reads text with both and says where they part; counts what it checked.
struct Checker {
    std::size_t values = 0, texts = 0;

    void parse(const std::string& text) {
        ++texts;
        const double sentinel = 12345.678;
        double want = sentinel, got = sentinel;
        const char* end = text.data() + text.size();
        const auto w = std::from_chars(text.data(), end, want);
        const auto g = engine::parseNumber(text.data(), end, got);
        ASSERT_EQ(g.ptr - text.data(), w.ptr - text.data()) << '"' << text << '"';
        ASSERT_EQ(g.ec, w.ec) << '"' << text << '"';
        ASSERT_TRUE(sameValue(got, want)) << '"' << text << "\": " << got << " vs " << want;
    }

    void value(double v) {
        ++values;
        const std::string want = stdText(v);
        ASSERT_EQ(shimText(v), want) << std::hexfloat << v;
        parse(want);
    }
};

TEST(NumberText, WritesAndReadsChosenHardValues) {
    Checker c;
    const double inf = std::numeric_limits<double>::infinity();
    for (double v : {0.0,
                     -0.0,
                     1.0,
                     -1.0,
                     0.1,
                     0.2,
                     0.3,
                     1e22,
                     1e23,
                     5e-324,
                     -5e-324,
                     2.2250738585072014e-308,
                     2.2250738585072009e-308,
                     1.7976931348623157e308,
                     9007199254740992.0,
                     9007199254740993.0,
                     18446744073709551616.0,
                     123456.0,
                     1234567.0,
                     0.001,
                     0.0001,
                     1e-5,
                     100000.0,
                     1e15,
                     1e16,
                     1e17,
                     1e21,
                     inf,
                     -inf,
                     std::numeric_limits<double>::quiet_NaN()})
        c.value(v);
    // Every power of two and of ten, and their nearest neighbours.
    for (int e = -1074; e <= 1023; ++e) {
        double v = std::ldexp(1.0, e);
        for (int k = 0; k < 3; ++k) v = std::nextafter(v, 0.0);
        for (int k = 0; k < 7; ++k, v = std::nextafter(v, inf)) c.value(v);
    }
    for (int e = -325; e <= 309; ++e) {
        const std::string t = "1e" + std::to_string(e);
        c.parse(t);
        double v = 0;
        if (std::from_chars(t.data(), t.data() + t.size(), v).ec != std::errc()) continue;
        for (int k = 0; k < 3; ++k) v = std::nextafter(v, 0.0);
        for (int k = 0; k < 7; ++k, v = std::nextafter(v, inf)) c.value(v);
    }
    for (const char* t : {"",
                          "-",
                          "+1",
                          " 1",
                          ".",
                          "-.",
                          ".5",
                          "-.5",
                          "5.",
                          "1e",
                          "1e+",
                          "1e-",
                          "1E5",
                          "1e+5x",
                          ".e1",
                          "e1",
                          "1.5x",
                          "inf",
                          "INF",
                          "-Infinity",
                          "infinit",
                          "infinityx",
                          "in",
                          "nan",
                          "-nan",
                          "NaN(abc_12)",
                          "nan(",
                          "nan(a",
                          "nan(a-b)",
                          "nan()",
                          "0x1p3",
                          "1e400",
                          "-1e400",
                          "1e-400",
                          "1e-320",
                          "4.9e-324",
                          "2.4703282292062328e-324",
                          "2.4703282292062327e-324",
                          "2.4703282292062328e-324x",
                          "1e99999999999999999999",
                          "1e-99999999999999999999",
                          "0e99999999999999999999",
                          "00000.00000e-5",
                          "-0",
                          "1.7976931348623158e308",
                          "1.7976931348623159e308",
                          "007",
                          "1..2",
                          "1e5.5",
                          "9007199254740993",
                          "18446744073709551615",
                          "18446744073709551617"})
        c.parse(t);
    std::printf("[ number text ] %zu chosen values written, %zu texts read\n", c.values, c.texts);
}

TEST(NumberText, WritesAndReadsRandomValuesAlikeWithTheStandardLibrary) {
    const std::size_t n = valueCount();
    std::mt19937_64 rng(20261224);
    Checker c;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t bits = rng();
        // Any bit pattern; then a subnormal; then a whole number of 54 to 64 bits.
        c.value(std::bit_cast<double>(bits));
        c.value(std::bit_cast<double>(bits & 0x800fffffffffffffULL));
        c.value(static_cast<double>(bits >> (rng() % 11)));
        // A whole number below 2^53 with trailing zeros: written as a count or in e-form.
        constexpr double kTens[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11};
        c.value(static_cast<double>(rng() % 10000) * kTens[rng() % 12]);
        // A plain figure such as the game writes: few digits, small exponent.
        c.value(static_cast<double>(static_cast<std::int64_t>(rng() % 2000000) - 1000000) /
                static_cast<double>(1ULL << (rng() % 12)));
        if (::testing::Test::HasFatalFailure()) return;
    }
    std::printf("[ number text ] %zu random values written and read back\n", c.values);
}

TEST(NumberText, ReadsHalfwayCasesLongDigitsAndRandomText) {
    const std::size_t n = valueCount() / 3;
    std::mt19937_64 rng(7);
    Checker c;
    char buf[1200];
    for (std::size_t i = 0; i < n; ++i) {
        // The exact decimal halfway between two neighbouring doubles, and a hair either side.
        const double a = std::bit_cast<double>(rng() & 0x7fefffffffffffffULL);
        const long double mid = (static_cast<long double>(a) + std::nextafter(a, 1e308)) / 2;
        const int len = std::snprintf(buf, sizeof buf, "%.1100Lg", mid);
        std::string exact(buf, static_cast<std::size_t>(len));
        c.parse(exact);
        const auto e = exact.find('e');
        const std::string mant = exact.substr(0, e),
                          tail = e == std::string::npos ? "" : exact.substr(e);
        c.parse(mant + (mant.find('.') == std::string::npos ? ".0000001" : "0000001") + tail);
        // Long random digit strings with a point and an exponent somewhere.
        std::string digits;
        const std::size_t count = 1 + rng() % 120;
        for (std::size_t k = 0; k < count; ++k) digits += static_cast<char>('0' + rng() % 10);
        digits.insert(rng() % (digits.size() + 1), ".");
        if (rng() % 2) digits += "e" + std::to_string(static_cast<int>(rng() % 700) - 350);
        c.parse(digits);
        // Short text from the characters numbers are made of.
        static const char alphabet[] = "0123456789.eE+-infatyINF()_x ";
        std::string t;
        const std::size_t tl = rng() % 10;
        for (std::size_t k = 0; k < tl; ++k) t += alphabet[rng() % (sizeof alphabet - 1)];
        c.parse(t);
        // Digits a whole double can hold (15 to 16 of them, either side of 2^53) or not quite
        // (up to 20), leading zeros, a point anywhere, and an exponent either side of 10^22:
        // read in one rounding where both parts are exact, by the C library where not.
        std::string shortText = rng() % 2 ? "" : std::string(rng() % 4, '0');
        const std::uint64_t near53 = (1ULL << 53) - 2 + rng() % 5;
        shortText +=
            rng() % 3 == 0 ? std::to_string(near53) : std::to_string(rng() >> (rng() % 64));
        if (rng() % 2) shortText.insert(rng() % (shortText.size() + 1), ".");
        if (rng() % 2) shortText += "e" + std::to_string(static_cast<int>(rng() % 61) - 30);
        c.parse(shortText);
        if (::testing::Test::HasFatalFailure()) return;
    }
    std::printf("[ number text ] %zu texts read\n", c.texts);
}

TEST(NumberText, SaysWhenTheBufferIsTooSmall) {
    char buf[4];
    const auto r = engine::formatNumber(buf, buf + sizeof buf, 0.125);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + sizeof buf);
}

}  // namespace
