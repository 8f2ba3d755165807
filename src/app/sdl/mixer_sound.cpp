#include "app/sdl/mixer_sound.h"

#include <SDL.h>

#include <cstdio>

namespace desktop {

MixerSound::MixerSound(const engine::Assets& assets, const AssetFiles& files) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        open_ = true;
    } else {
        std::fprintf(stderr, "ghosthunt: no audio (%s); playing silently\n", Mix_GetError());
    }
    if (open_) Mix_AllocateChannels(static_cast<int>(assets.sounds().size()));
    int channel = 0;
    for (const engine::SoundInfo& info : assets.sounds()) {
        Voice v;
        v.channel = channel++;
        // Each sound is read when first played: the title need not wait for them all, and
        // sounds never played take no memory.
        v.file = files.sound(info).string();
        voices_.emplace(info.name, v);
    }
}

MixerSound::~MixerSound() {
    if (open_) Mix_HaltChannel(-1);
    for (auto& [name, v] : voices_)
        if (v.chunk) Mix_FreeChunk(v.chunk);
    if (open_) Mix_CloseAudio();
}

Mix_Chunk* MixerSound::chunkOf(Voice& v) {
    if (!v.loaded && open_) {
        v.loaded = true;
        v.chunk = Mix_LoadWAV(v.file.c_str());
        if (!v.chunk)
            std::fprintf(stderr, "ghosthunt: warning: cannot load sound %s: %s\n", v.file.c_str(),
                         Mix_GetError());
    }
    return v.chunk;
}

void MixerSound::play(std::string_view sound, bool loop) {
    auto it = voices_.find(std::string(sound));
    if (it == voices_.end()) return;
    Voice& v = it->second;
    if (!chunkOf(v)) return;
    // A fade left unfinished would leave the channel at its faded volume for good.
    if (v.stopping) Mix_HaltChannel(v.channel);
    Mix_Volume(v.channel, MIX_MAX_VOLUME);
    Mix_PlayChannel(v.channel, v.chunk, loop ? -1 : 0);
    v.stopping = false;
}

void MixerSound::stop(std::string_view sound) {
    auto it = voices_.find(std::string(sound));
    if (it == voices_.end()) return;
    Voice& v = it->second;
    // A few milliseconds of fade: cutting a wave mid-swing clicks.
    if (v.chunk && Mix_Playing(v.channel)) {
        Mix_FadeOutChannel(v.channel, kStopFadeMs);
        v.stopping = true;
    }
}

void MixerSound::pause() {
    if (open_) Mix_Pause(-1);
}

void MixerSound::resume() {
    if (open_) Mix_Resume(-1);
}

}  // namespace desktop
