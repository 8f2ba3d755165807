#pragma once
#include <cstdint>

namespace engine {

// The game's one random source: xoshiro256** with its own integer and real mappings, so a
// seed gives the same numbers on every platform and standard library.
class Rng {
  public:
    explicit Rng(std::uint64_t seed = 1) { seed_(seed); }
    void seed(std::uint64_t s) { seed_(s); }

    std::uint64_t next();
    // A whole number from a to b, both included (a <= b; swapped otherwise).
    int irandom(int a, int b);
    // A real from a up to, not including, b.
    double real(double a, double b);

  private:
    void seed_(std::uint64_t s);
    std::uint64_t s_[4]{};
};

}  // namespace engine
