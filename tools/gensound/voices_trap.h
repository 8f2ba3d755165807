// The trap: its low hum while open, and the snap shut followed by the power-down.
#pragma once

#include <cmath>

#include "dsp.h"

namespace gensound {

// Strong low harmonics so the hum still reads on a phone speaker that cannot play 55 Hz.
inline constexpr std::initializer_list<double> kTrapPartials = {1.0,  0.8,  0.55, 0.4,
                                                                0.25, 0.15, 0.08, 0.04};

// Two layers half a hertz apart swell once per two seconds; the shimmer above them is the
// ghost-catching field. All rates divide two seconds evenly, so the open-trap loop closes.
inline double trapHum(double t) {
    const double low = partialsAt(55.0 * t, 55.0, kTrapPartials);
    const double drift = partialsAt(55.5 * t, 55.5, kTrapPartials);
    const double shimmer = std::sin(kTwoPi * vibratoPhase(t, 440.0, 4.0, 5.0)) +
                           0.6 * std::sin(kTwoPi * vibratoPhase(t, 661.5, 5.0, 5.0));
    const double shimmerSwell = 0.6 + 0.4 * std::sin(kTwoPi * 1.0 * t);
    return 0.5 * (low + drift) + 0.12 * shimmer * shimmerSwell;
}

inline Buffer renderTrapOpen(std::size_t frames) {
    Rng rng(0x7a9u);
    const Buffer rumble =
        filteredLoop(whiteNoise(frames, rng), {Biquad::Kind::kBandpass, 320.0, 1.0});
    Buffer b(frames);
    for (std::size_t i = 0; i < frames; ++i) b[i] = trapHum(timeOf(i)) + 0.25 * rumble[i];
    return b;
}

// The doors slamming: a filtered noise knock over a falling thump.
inline void addClack(Buffer& b, Rng& rng, double start, double gain) {
    Biquad body(Biquad::Kind::kBandpass, 1500.0, 3.0);
    Biquad bright(Biquad::Kind::kBandpass, 3400.0, 4.0);
    double thump = 0.0;
    for (std::size_t i = framesFor(start); i < b.size(); ++i) {
        const double t = timeOf(i) - start;
        if (t > 0.4) break;  // run until both decays are inaudible
        const double n = rng.bipolar() * std::exp(-t / 0.004);
        thump += expGlide(150.0, 50.0, clamp01(t / 0.06)) / kSampleRate;
        b[i] += gain * (2.0 * body.process(n) + 1.2 * bright.process(n) +
                        0.9 * std::exp(-t / 0.04) * std::sin(kTwoPi * thump));
    }
}

inline Buffer renderTrapClose(std::size_t frames) {
    Buffer b(frames, 0.0);
    Rng rng(0xc105u);
    addClack(b, rng, 0.004, 1.0);
    addClack(b, rng, 0.032, 0.8);
    const double total = timeOf(frames);
    const double start = 0.02;
    double humPhase = 0.0, bloopPhase = 0.0;
    for (std::size_t i = framesFor(start); i < frames; ++i) {
        const double t = timeOf(i) - start, u = t / (total - start);
        // The hum sags in pitch and level as the trap's power drains away.
        const double humHz = expGlide(55.0, 22.0, u);
        humPhase += humHz / kSampleRate;
        const double hum = partialsAt(humPhase, humHz, kTrapPartials) * std::pow(1.0 - u, 2.0) *
                           smoothstep(t / 0.01);
        const double bloopHz = expGlide(880.0, 180.0, clamp01(t / 0.7));
        bloopPhase += bloopHz / kSampleRate;
        const double bloop = partialsAt(bloopPhase, bloopHz, {1.0, 0.0, 0.2}) *
                             smoothstep(t / 0.03) * std::exp(-t / 0.3);
        b[i] += 0.5 * hum + 0.35 * bloop;
    }
    fadeEdges(b, 0.002, 0.06);
    return b;
}

}  // namespace gensound
