// The stream: its ignition, its steady crackling hum, and the crack of it hitting something.
#pragma once

#include <cmath>

#include "dsp.h"

namespace gensound {

// The stream's hum. Every frequency here (110, 111, 1320 Hz, the 6 Hz vibrato and the
// 0.5 Hz swell) fits a whole number of times into two seconds, so the running loop closes.
inline double streamHum(double t) {
    const double body = partialsAt(110.0 * t, 110.0, {1.0, 0.6, 0.45, 0.3, 0.22, 0.15, 0.1});
    const double beat = partialsAt(111.0 * t, 111.0, {0.7, 0.4, 0.3, 0.2});
    const double whine = std::sin(kTwoPi * vibratoPhase(t, 1320.0, 9.0, 6.0));
    const double swell = 1.0 + 0.15 * std::sin(kTwoPi * 0.5 * t);
    return (0.45 * (body + beat) + 0.22 * whine) * swell;
}

inline Buffer renderStreamRun(std::size_t frames) {
    Rng rng(0x5e7au);
    // Clicks and hiss are filtered as a repeating cycle so they carry across the seam.
    const Buffer clicks = sparseClicks(frames, rng, [](double) { return 130.0; });
    const Buffer crackleLow = filteredLoop(clicks, {Biquad::Kind::kBandpass, 2900.0, 3.0});
    const Buffer crackleHigh = filteredLoop(clicks, {Biquad::Kind::kBandpass, 6300.0, 4.0});
    const Buffer hiss =
        filteredLoop(whiteNoise(frames, rng), {Biquad::Kind::kHighpass, 4500.0, 0.7});
    Buffer b(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = timeOf(i);
        const double flutter = 0.7 + 0.3 * std::sin(kTwoPi * 1.5 * t);
        const double crackle = (6.0 * crackleLow[i] + 4.0 * crackleHigh[i]) * flutter;
        b[i] = streamHum(t) + crackle + 0.05 * hiss[i] * (1.0 + 0.3 * std::sin(kTwoPi * 3.0 * t));
    }
    return b;
}

inline Buffer renderStreamIntro(std::size_t frames) {
    Rng rng(0x1647u);
    const Buffer clicks =
        sparseClicks(frames, rng, [](double t) { return 60.0 + 600.0 * std::exp(-t / 0.18); });
    const Buffer crackle = filtered(clicks, {Biquad::Kind::kBandpass, 3300.0, 3.0});
    const Buffer pops = filtered(clicks, {Biquad::Kind::kLowpass, 900.0, 1.2});
    const Buffer burst = filtered(whiteNoise(frames, rng), {Biquad::Kind::kHighpass, 1200.0, 0.7});
    Buffer b(frames);
    double zapPhase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = timeOf(i);
        // Ignition: a noise flash and a zap diving from high to low.
        const double flash = 0.9 * burst[i] * std::exp(-t / 0.025);
        const double zapHz = expGlide(2600.0, 160.0, clamp01(t / 0.28));
        zapPhase += zapHz / kSampleRate;
        const double zap = 0.7 * partialsAt(zapPhase, zapHz, {1.0, 0.4, 0.2}) * std::exp(-t / 0.12);
        // Then the stream's own hum takes over, so the running loop follows on naturally.
        const double hum = streamHum(t) * smoothstep((t - 0.08) / 0.5);
        b[i] = flash + zap + hum + 2.6 * crackle[i] + 1.4 * pops[i];
    }
    fadeEdges(b, 0.002, 0.04);
    return b;
}

inline Buffer renderHit(std::size_t frames) {
    Rng rng(0x417u);
    const Buffer snap = filtered(whiteNoise(frames, rng), {Biquad::Kind::kHighpass, 1500.0, 0.7});
    const Buffer clicks =
        sparseClicks(frames, rng, [](double t) { return 2500.0 * std::exp(-t / 0.04); });
    const Buffer crackle = filtered(clicks, {Biquad::Kind::kBandpass, 3600.0, 2.5});
    Buffer b(frames);
    double zapPhase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = timeOf(i);
        const double crack = 1.2 * snap[i] * std::exp(-t / 0.007);
        const double zapHz = expGlide(3200.0, 240.0, clamp01(t / 0.12));
        zapPhase += zapHz / kSampleRate;
        const double zap = 0.6 * partialsAt(zapPhase, zapHz, {1.0, 0.5, 0.3}) * std::exp(-t / 0.06);
        // A metallic ping rings on after the crack: two slightly inharmonic partials.
        const double ring =
            (0.35 * std::sin(kTwoPi * 1870.0 * t) + 0.2 * std::sin(kTwoPi * 2710.0 * t)) *
            std::exp(-t / 0.07);
        b[i] = crack + zap + ring + 1.8 * crackle[i];
    }
    fadeEdges(b, 0.001, 0.03);
    return b;
}

}  // namespace gensound
