/*
 * Spreads one seed over four words of state, which next() steps; irandom and real both draw from
 * it, so the order of calls decides every later number.
 */
#include "engine/rng.h"

#include <utility>

namespace engine {
namespace {
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
std::uint64_t splitmix(std::uint64_t& z) {
    std::uint64_t r = (z += 0x9E3779B97F4A7C15ull);
    r = (r ^ (r >> 30)) * 0xBF58476D1CE4E5B9ull;
    r = (r ^ (r >> 27)) * 0x94D049BB133111EBull;
    return r ^ (r >> 31);
}
}  // namespace

void Rng::seed_(std::uint64_t s) {
    // Each call moves s on, so the four words differ and cannot all be zero, a state next() would
    // never leave.
    for (auto& word : s_) word = splitmix(s);
}

std::uint64_t Rng::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Rng::irandom(int a, int b) {
    if (a > b) std::swap(a, b);
    // Widened before subtracting: the full int range gives 2^32, which int would overflow.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t r;
    do r = next();
    while (r >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

double Rng::real(double a, double b) {
    // The top 53 bits fit a double exactly, so unit is at most 1 - 2^-53.
    const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;  // [0, 1)
    return a + (b - a) * unit;
}

}  // namespace engine
