// The blaster charging up and overheating: whines that glide, with electric noise on top.
#pragma once

#include <cmath>

#include "dsp.h"

namespace gensound {

inline constexpr std::initializer_list<double> kWhinePartials = {1.0,  0.5, 0.33, 0.22,
                                                                 0.15, 0.1, 0.07, 0.05};

inline Buffer renderBlasterStart(std::size_t frames) {
    Buffer b(frames, 0.0);
    Rng rng(0x51a7u);
    const Buffer noise = whiteNoise(frames, rng);
    Biquad charge(Biquad::Kind::kBandpass, 800.0, 4.0);
    const double total = timeOf(frames);
    double phase = 0.0, octavePhase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = timeOf(i), u = t / total;
        // Rises fast at first and settles near the top, like a capacitor filling.
        const double rise = 1.0 - std::pow(1.0 - u, 1.8);
        const double wobble = 1.0 + 0.012 * u * std::sin(kTwoPi * 7.0 * t);
        const double hz = expGlide(140.0, 1100.0, rise) * wobble;
        phase += hz / kSampleRate;
        octavePhase += 2.01 * hz / kSampleRate;  // slightly sharp octave adds shimmer
        const double whine = partialsAt(phase, hz, kWhinePartials) * (0.35 + 0.65 * u);
        const double shimmer = 0.25 * std::sin(kTwoPi * octavePhase) * u * u;
        if (i % 64 == 0) charge.tune(expGlide(800.0, 5200.0, rise), 4.0);
        const double fizz = 1.6 * charge.process(noise[i]) * (0.2 + 0.8 * u);
        b[i] = 0.55 * whine + shimmer + fizz;
    }
    // The switch being thrown, under the first moment of the whine.
    double thump = 0.0;
    for (std::size_t i = 0; i < frames && timeOf(i) < 0.2; ++i) {
        const double t = timeOf(i);
        thump += expGlide(180.0, 70.0, clamp01(t / 0.05)) / kSampleRate;
        b[i] += 0.7 * std::exp(-t / 0.02) * std::sin(kTwoPi * thump);
    }
    fadeEdges(b, 0.003, 0.03);
    return b;
}

inline Buffer renderBlasterStop(std::size_t frames) {
    Buffer b(frames, 0.0);
    Rng rng(0x0e47u);
    const Buffer air =
        filtered(filtered(whiteNoise(frames, rng), {Biquad::Kind::kHighpass, 2500.0, 0.7}),
                 {Biquad::Kind::kLowpass, 9000.0, 0.7});
    const Buffer steam = filtered(whiteNoise(frames, rng), {Biquad::Kind::kBandpass, 6500.0, 1.5});
    const Buffer sputter =
        filtered(sparseClicks(frames, rng, [](double t) { return 90.0 * std::exp(-t / 0.2); }),
                 {Biquad::Kind::kBandpass, 2800.0, 5.0});
    const double total = timeOf(frames);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = timeOf(i), u = t / total;
        const double hz = expGlide(1100.0, 70.0, std::pow(u, 0.7));
        phase += hz / kSampleRate;
        // The whine stutters harder as it dies: the overheated coil losing its grip.
        const double stutter = 1.0 - 0.45 * u * std::pow(std::sin(kTwoPi * 9.0 * t), 2.0);
        const double whine = 0.6 * partialsAt(phase, hz, kWhinePartials) * std::exp(-t / 0.45);
        const double hissEnv = smoothstep(t / 0.06) * std::exp(-t / 0.55);
        const double hiss = (0.55 * air[i] + 0.9 * steam[i]) * hissEnv;
        b[i] = whine * stutter + hiss + 2.5 * sputter[i];
    }
    fadeEdges(b, 0.003, 0.08);
    return b;
}

}  // namespace gensound
