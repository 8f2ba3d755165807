#pragma once
#include <SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/sdl/asset_files.h"
#include "engine/assets.h"
#include "platform/ports.h"

namespace desktop {

// The game's sounds, mixed by the game itself on SDL's audio device: one voice per sound name,
// each read when first played. The sounds are plain WAV files, so nothing more than SDL's own
// WAV reader and converter is needed (a mixing library would bring every music format's decoder
// into the process, and their start-up cost).
// Without an audio device (or without a sound's file) a sound is simply not heard: whether it
// is still playing is the game's own frame-timed answer, never the voice's. So a voice that
// finished a little before the game's count ran out stays quiet until the game plays that
// sound again, and one still sounding when the count ran out is cut by the next play of it.
// While paused the device is held, as the game's count is, and both go on together.
class MixerSound final : public platform::SoundPort {
  public:
    MixerSound(const engine::Assets& assets, const AssetFiles& files);
    ~MixerSound() override;
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    void play(std::string_view sound, bool loop) override;
    void stop(std::string_view sound) override;

    // Opens the audio device, once (the first sound played opens it too): the game opens it
    // once the title is up, since a sound server can take a while to answer.
    void open();
    void pause();
    void resume();
    // Whether an audio device is open to play on.
    bool audible() const { return device_ != 0; }
    // Whether the device is held by pause() (false without a device).
    bool held() const;

  private:
    struct Voice {
        std::string file;  // loaded when first played
        bool loaded = false;
        std::vector<Uint8> samples;  // in the device's format; empty: not heard
        // The mixing, on the audio thread (changed only with the device locked):
        std::size_t at = 0;  // bytes played
        bool playing = false, loop = false;
        int fadeLeft = 0;  // sample frames of the stop's fade still to play; 0: no fade
    };
    static constexpr int kStopFadeMs = 15;
    static void mixCallback(void* self, Uint8* stream, int len);
    void mix(Uint8* stream, int len);
    bool load(Voice& v);
    Voice* find(std::string_view sound);

    bool tried_ = false;  // open() has been called
    bool held_ = false;   // pause() more lately than resume(): the device opens held
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    int frameBytes_ = 4;  // bytes of one sample frame (every channel's sample)
    int fadeFrames_ = 1;
    std::vector<Voice> voices_;
    std::vector<int> sum_;  // the audio thread's: one block's samples, added up
    std::unordered_map<std::string, std::size_t> byName_;
};

}  // namespace desktop
