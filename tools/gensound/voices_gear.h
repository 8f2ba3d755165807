// The meter's interface sounds: a bright blip and the two-tone mode switch.
#pragma once

#include <cmath>
#include <initializer_list>

#include "dsp.h"

namespace gensound {

// A soft-cornered square (odd harmonics rolled off) reads as chunky handheld gear.
inline constexpr std::initializer_list<double> kChunkyPartials = {1.0,  0.0, 0.3, 0.0,
                                                                  0.14, 0.0, 0.06};

// A short knock of plastic and metal, as when a switch lands.
inline void addThock(Buffer& b, double start, double gain) {
    double phase = 0.0;
    for (std::size_t i = framesFor(start); i < b.size(); ++i) {
        const double t = timeOf(i) - start;
        if (t > 0.12) break;
        phase += expGlide(260.0, 120.0, clamp01(t / 0.03)) / kSampleRate;
        b[i] += gain * std::exp(-t / 0.012) * std::sin(kTwoPi * phase);
    }
}

// One tone of a switch: quick rise, held, released with a raised cosine so it never clicks.
inline void addChunkyTone(Buffer& b, double start, double length, double hz, double gain) {
    const double attack = 0.004, release = 0.02;
    for (std::size_t i = framesFor(start); i < b.size(); ++i) {
        const double t = timeOf(i) - start;
        if (t >= length) break;
        double env = smoothstep(t / attack) * std::exp(-t / 0.25);
        if (t > length - release)
            env *= 0.5 + 0.5 * std::cos(std::numbers::pi * (t - (length - release)) / release);
        b[i] += gain * env * partialsAt(hz * t, hz, kChunkyPartials);
    }
}

inline Buffer renderBeep(std::size_t frames) {
    Buffer b(frames, 0.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = timeOf(i);
        // A tiny downward chirp at the onset makes the blip read as "bip" rather than a tone.
        const double hz = 1760.0 * (1.0 + 0.04 * std::exp(-t / 0.008));
        phase += hz / kSampleRate;
        const double tone = partialsAt(phase, hz, {1.0, 0.22, 0.12, 0.05});
        const double sparkle = 0.18 * std::sin(kTwoPi * 2.5 * phase);  // glassy upper partial
        b[i] = (tone + sparkle * std::exp(-t / 0.02)) * std::exp(-t / 0.07);
    }
    fadeEdges(b, 0.003, 0.025);
    return b;
}

inline Buffer renderSwap(std::size_t frames) {
    Buffer b(frames, 0.0);
    const double total = timeOf(frames);
    const double split = 0.44 * total;
    addThock(b, 0.0, 0.5);
    addChunkyTone(b, 0.0, split, 659.25, 0.8);
    addThock(b, split, 0.4);
    addChunkyTone(b, split, total - split, 987.77, 0.7);  // up a fifth: the new mode is on
    fadeEdges(b, 0.002, 0.02);
    return b;
}

}  // namespace gensound
