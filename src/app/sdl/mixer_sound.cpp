#include "app/sdl/mixer_sound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace desktop {

MixerSound::MixerSound(const engine::Assets& assets, const AssetFiles& files) {
    for (const engine::SoundInfo& info : assets.sounds()) {
        Voice v;
        // Each sound is read when first played: the title need not wait for them all, and
        // sounds never played take no memory.
        v.file = files.sound(info).string();
        byName_.emplace(info.name, voices_.size());
        voices_.push_back(std::move(v));
    }
}

void MixerSound::open() {
    if (tried_) return;
    tried_ = true;
    // Mixed as 16-bit samples: SDL converts them for a device that wants another format.
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = mixCallback;
    wanted.userdata = this;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        device_ =
            SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        std::fprintf(stderr, "ghosthunt: no audio (%s); playing silently\n", SDL_GetError());
        return;
    }
    frameBytes_ = int(sizeof(Sint16)) * spec_.channels;
    fadeFrames_ = std::max(1, spec_.freq * kStopFadeMs / 1000);
    SDL_PauseAudioDevice(device_, held_ ? 1 : 0);
}

MixerSound::~MixerSound() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

bool MixerSound::held() const {
    return device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PAUSED;
}

bool MixerSound::load(Voice& v) {
    if (v.loaded) return !v.samples.empty();
    v.loaded = true;
    SDL_AudioSpec file{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(v.file.c_str(), &file, &data, &length)) {
        std::fprintf(stderr, "ghosthunt: warning: cannot load sound %s: %s\n", v.file.c_str(),
                     SDL_GetError());
        return false;
    }
    // Made into the device's own format once, so mixing is only adding.
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, file.format, file.channels, file.freq, spec_.format,
                                        spec_.channels, spec_.freq);
    if (built < 0) {
        std::fprintf(stderr, "ghosthunt: warning: cannot convert sound %s: %s\n", v.file.c_str(),
                     SDL_GetError());
        SDL_FreeWAV(data);
        return false;
    }
    std::vector<Uint8> samples(std::size_t(length) * std::size_t(std::max(1, cvt.len_mult)));
    if (!samples.empty()) std::memcpy(samples.data(), data, length);
    SDL_FreeWAV(data);
    std::size_t bytes = length;
    if (built == 1) {
        cvt.buf = samples.data();
        cvt.len = int(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            std::fprintf(stderr, "ghosthunt: warning: cannot convert sound %s: %s\n",
                         v.file.c_str(), SDL_GetError());
            return false;
        }
        bytes = std::size_t(cvt.len_cvt);
    }
    bytes -= bytes % std::size_t(frameBytes_);
    samples.resize(bytes);
    samples.shrink_to_fit();
    SDL_LockAudioDevice(device_);
    v.samples = std::move(samples);
    SDL_UnlockAudioDevice(device_);
    return !v.samples.empty();
}

MixerSound::Voice* MixerSound::find(std::string_view sound) {
    const auto it = byName_.find(std::string(sound));
    return it == byName_.end() ? nullptr : &voices_[it->second];
}

void MixerSound::play(std::string_view sound, bool loop) {
    Voice* v = find(sound);
    if (!v) return;
    open();
    if (device_ == 0 || !load(*v)) return;
    // From the start at full volume, a fade left unfinished cut short.
    SDL_LockAudioDevice(device_);
    v->at = 0;
    v->playing = true;
    v->loop = loop;
    v->fadeLeft = 0;
    SDL_UnlockAudioDevice(device_);
}

void MixerSound::stop(std::string_view sound) {
    Voice* v = find(sound);
    if (!v || device_ == 0) return;
    // A few milliseconds of fade: cutting a wave mid-swing clicks.
    SDL_LockAudioDevice(device_);
    if (v->playing && v->fadeLeft == 0) v->fadeLeft = fadeFrames_;
    SDL_UnlockAudioDevice(device_);
}

void MixerSound::pause() {
    held_ = true;
    if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
}

void MixerSound::resume() {
    held_ = false;
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

void MixerSound::mixCallback(void* self, Uint8* stream, int len) {
    static_cast<MixerSound*>(self)->mix(stream, len);
}

// On the audio thread, with the device locked by SDL. Every voice is added up in a wider sum,
// which is clipped once; a stopping voice is ramped down, sample frame by sample frame, to
// nothing and ends there.
void MixerSound::mix(Uint8* stream, int len) {
    const int channels = spec_.channels;
    const std::size_t values = std::size_t(len) / sizeof(Sint16);
    sum_.assign(values, 0);
    for (Voice& v : voices_) {
        if (!v.playing || v.samples.empty()) continue;
        const auto* samples = reinterpret_cast<const Sint16*>(v.samples.data());
        const std::size_t count = v.samples.size() / sizeof(Sint16);
        std::size_t at = v.at / sizeof(Sint16);
        for (std::size_t i = 0; i < values && v.playing; i += std::size_t(channels)) {
            // Full volume is 1 << 15; a fade steps down to 0 over its frames.
            const int gain = v.fadeLeft > 0 ? (v.fadeLeft << 15) / fadeFrames_ : 1 << 15;
            for (int c = 0; c < channels; ++c)
                sum_[i + std::size_t(c)] += (samples[at + std::size_t(c)] * gain) >> 15;
            at += std::size_t(channels);
            if (at >= count) {
                at = 0;
                v.playing = v.loop;
            }
            if (v.fadeLeft > 0 && --v.fadeLeft == 0) v.playing = false;
        }
        v.at = at * sizeof(Sint16);
    }
    auto* out = reinterpret_cast<Sint16*>(stream);
    for (std::size_t i = 0; i < values; ++i) out[i] = Sint16(std::clamp(sum_[i], -32768, 32767));
}

}  // namespace desktop
