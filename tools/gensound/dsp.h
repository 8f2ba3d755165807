// Small synthesis toolkit for the game's sound generator: noise, filters, oscillators, envelopes.
// Everything works on double buffers at one fixed rate; conversion to PCM happens in level.h.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace gensound {

inline constexpr int kSampleRate = 44100;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;
using Buffer = std::vector<double>;

inline std::size_t framesFor(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}
inline double timeOf(std::size_t frame) { return static_cast<double>(frame) / kSampleRate; }

// xorshift32 with fixed seeds, so every build writes byte-identical sound files.
class Rng {
  public:
    explicit Rng(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double uniform() { return static_cast<double>(next() >> 8) * (1.0 / 16777216.0); }
    double bipolar() { return 2.0 * uniform() - 1.0; }

  private:
    std::uint32_t state_;
};

// Two-pole filter (the usual audio-cookbook forms). Coefficients can be re-tuned while running,
// which the sweeping charge-up noise needs; the state carries over so sweeps stay smooth.
class Biquad {
  public:
    enum class Kind { kLowpass, kHighpass, kBandpass };
    Biquad(Kind kind, double hz, double q) : kind_(kind) { tune(hz, q); }

    void tune(double hz, double q) {
        const double w = kTwoPi * hz / kSampleRate;
        const double cosw = std::cos(w);
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        switch (kind_) {
            case Kind::kLowpass:
                b0_ = b2_ = (1.0 - cosw) / 2.0 / a0;
                b1_ = (1.0 - cosw) / a0;
                break;
            case Kind::kHighpass:
                b0_ = b2_ = (1.0 + cosw) / 2.0 / a0;
                b1_ = -(1.0 + cosw) / a0;
                break;
            case Kind::kBandpass:
                b0_ = alpha / a0;
                b1_ = 0.0;
                b2_ = -alpha / a0;
                break;
        }
        a1_ = -2.0 * cosw / a0;
        a2_ = (1.0 - alpha) / a0;
    }

    double process(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    Kind kind_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

inline Buffer filtered(const Buffer& in, Biquad filter) {
    Buffer out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = filter.process(in[i]);
    return out;
}

// Filters a buffer as if it repeated forever: one warm-up pass settles the filter on the tail,
// so the kept pass flows from its last sample straight back into its first. This is how loops
// get filtered noise and crackle with no seam.
inline Buffer filteredLoop(const Buffer& in, Biquad filter) {
    for (double x : in) filter.process(x);
    return filtered(in, filter);
}

inline Buffer whiteNoise(std::size_t frames, Rng& rng) {
    Buffer b(frames);
    for (double& x : b) x = rng.bipolar();
    return b;
}

// Sparse random clicks, mostly faint with the odd loud snap; rate(t) is clicks per second.
// Run through a resonant filter they become the crackle of a live stream.
template <class Rate>
Buffer sparseClicks(std::size_t frames, Rng& rng, Rate rate) {
    Buffer b(frames, 0.0);
    for (std::size_t i = 0; i < frames; ++i) {
        if (rng.uniform() * kSampleRate < rate(timeOf(i))) {
            const double u = rng.uniform();
            b[i] = (rng.next() & 1u ? 1.0 : -1.0) * (0.15 + 0.85 * u * u * u);
        }
    }
    return b;
}

// A tone built from its harmonics (phase in cycles), skipping any that would alias.
inline double partialsAt(double phaseCycles, double fundamentalHz,
                         std::initializer_list<double> levels) {
    double sum = 0.0;
    int harmonic = 1;
    for (double level : levels) {
        if (harmonic * fundamentalHz > 0.45 * kSampleRate) break;
        sum += level * std::sin(kTwoPi * harmonic * phaseCycles);
        ++harmonic;
    }
    return sum;
}

// Phase in cycles of a tone at hz with sinusoidal vibrato; exact, so loops can rely on it.
inline double vibratoPhase(double t, double hz, double depthHz, double rateHz) {
    return hz * t - depthHz / (kTwoPi * rateHz) * std::cos(kTwoPi * rateHz * t);
}

inline double expGlide(double fromHz, double toHz, double u) {
    return fromHz * std::pow(toHz / fromHz, u);
}

inline double clamp01(double u) { return u < 0.0 ? 0.0 : (u > 1.0 ? 1.0 : u); }
inline double smoothstep(double u) {
    u = clamp01(u);
    return u * u * (3.0 - 2.0 * u);
}

// Raised-cosine fade of both ends so a one-shot starts and stops exactly at silence.
inline void fadeEdges(Buffer& b, double inSeconds, double outSeconds) {
    const std::size_t fadeIn = framesFor(inSeconds), fadeOut = framesFor(outSeconds);
    const std::size_t n = b.size();
    for (std::size_t i = 0; i < n; ++i) {
        double gain = 1.0;
        if (i < fadeIn) gain *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeIn);
        const std::size_t fromEnd = n - 1 - i;
        if (fromEnd < fadeOut) gain *= 0.5 - 0.5 * std::cos(std::numbers::pi * fromEnd / fadeOut);
        b[i] *= gain;
    }
}

}  // namespace gensound
