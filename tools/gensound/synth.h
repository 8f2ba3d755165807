// The game's sound set, synthesised from scratch: the list of sounds and one call to render each
// as 16-bit mono PCM at kSampleRate, level-matched and click-free.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "dsp.h"
#include "level.h"
#include "voices_blaster.h"
#include "voices_gear.h"
#include "voices_stream.h"
#include "voices_trap.h"

namespace gensound {

struct SoundInfo {
    std::string_view name;
    double seconds;  // the manifest's length in frames, to half a frame (tests/unit/sounds)
    bool loops;      // played back to back forever, so no fades, only a seamless cycle
    Buffer (*render)(std::size_t frames);
};

inline constexpr std::array<SoundInfo, 9> kSounds = {{
    {"snd_beep", 0.10, false, &renderBeep},
    {"snd_swap", 0.27, false, &renderSwap},
    {"snd_nblasterstart", 0.80, false, &renderBlasterStart},
    {"snd_nutronacomintro", 1.00, false, &renderStreamIntro},
    {"snd_nblasterrun", 2.00, true, &renderStreamRun},
    {"snd_nblasterstop", 1.20, false, &renderBlasterStop},
    {"snd_hit", 0.33, false, &renderHit},
    {"snd_ghosttrap", 2.00, true, &renderTrapOpen},
    {"snd_gtrapend", 1.50, false, &renderTrapClose},
}};

inline const SoundInfo* findSound(std::string_view name) {
    for (const SoundInfo& sound : kSounds)
        if (sound.name == name) return &sound;
    return nullptr;
}

// Renders one sound by name; empty if the name is not one of kSounds.
inline std::vector<std::int16_t> synthesize(std::string_view name) {
    const SoundInfo* sound = findSound(name);
    if (sound == nullptr) return {};
    Buffer b = sound->render(framesFor(sound->seconds));
    matchLevel(b);
    return toPcm(b);
}

}  // namespace gensound
