#pragma once
#include <charconv>

// Decimal text to and from doubles, with exactly the results of std::from_chars and
// std::to_chars (general format, shortest round trip). Every build calls these, not the
// standard ones: the web build's library has no floating-point from_chars/to_chars, and a
// replay must print and read the same digits on every build.
namespace engine {

// As std::from_chars(first, last, value): an optional '-', then decimal digits with an
// optional point and exponent, or inf, infinity, nan, nan(chars), case-insensitive. No
// leading '+' or space. Too large or too small to be a nonzero double: result_out_of_range,
// value untouched.
std::from_chars_result parseNumber(const char* first, const char* last, double& value);

// As std::to_chars(first, last, value): the fewest digits that read back as the same value,
// in fixed or scientific notation, whichever is shorter (fixed on a tie); whole numbers in
// fixed notation show all their exact digits.
std::to_chars_result formatNumber(char* first, char* last, double value);

}  // namespace engine
