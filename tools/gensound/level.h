// Loudness matching and PCM conversion, shared by every sound so no effect jumps out.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "dsp.h"

namespace gensound {

inline constexpr double kTargetRms = 0.125;  // about -18 dBFS, the same for every sound
inline constexpr double kCeiling = 0.85;     // peaks stay below about -1.4 dBFS
inline constexpr double kKnee = 0.55;        // below this the limiter leaves samples alone

inline double rmsOf(const Buffer& b) {
    if (b.empty()) return 0.0;
    double sum = 0.0;
    for (double x : b) sum += x * x;
    return std::sqrt(sum / static_cast<double>(b.size()));
}

// Odd, monotone and smooth: silence stays silence, a loop stays a loop, and peaks can only
// approach the ceiling. Crackle snaps are the only thing that normally reach the knee.
inline double softLimit(double x) {
    const double a = std::abs(x);
    if (a <= kKnee) return x;
    const double room = kCeiling - kKnee;
    const double limited = kKnee + room * std::tanh((a - kKnee) / room);
    return x < 0.0 ? -limited : limited;
}

// Ears barely hear the trap's 55 Hz and lean into the 2-4 kHz of the crackle, so plain RMS
// would make the hums sound quiet. This weighting (bass cut, treble lift) is a rough stand-in
// for how loud a sound seems; the level used is halfway between it and plain RMS, which keeps
// both close across the set.
inline double loudnessOf(const Buffer& b) {
    const Buffer bassCut = filtered(b, {Biquad::Kind::kHighpass, 100.0, 0.7});
    const Buffer treble = filtered(bassCut, {Biquad::Kind::kHighpass, 1500.0, 0.7});
    Buffer weighted(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) weighted[i] = bassCut[i] + 0.6 * treble[i];
    return std::sqrt(rmsOf(b) * rmsOf(weighted));
}

// Brings a sound to the shared loudness; a few rounds because limiting trims a little.
inline void matchLevel(Buffer& b) {
    for (int round = 0; round < 6; ++round) {
        const double level = loudnessOf(b);
        if (level <= 0.0) return;
        const double gain = kTargetRms / level;
        for (double& x : b) x = softLimit(x * gain);
    }
}

inline std::vector<std::int16_t> toPcm(const Buffer& b) {
    std::vector<std::int16_t> pcm(b.size());
    std::transform(b.begin(), b.end(), pcm.begin(), [](double x) {
        const double scaled = std::clamp(x, -1.0, 1.0) * 32767.0;
        return static_cast<std::int16_t>(std::lround(scaled));
    });
    return pcm;
}

}  // namespace gensound
