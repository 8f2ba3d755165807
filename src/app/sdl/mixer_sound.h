#pragma once
#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/sdl/asset_files.h"
#include "engine/assets.h"
#include "platform/ports.h"

namespace desktop {

// The game's sounds on SDL_mixer, one channel per sound name, every sound loaded at start-up.
// Without an audio device (or without a sound's file) the sound is silent but still "plays"
// for its length in frames, so the game's is-it-playing tests behave the same either way.
class MixerSound final : public platform::SoundPort {
  public:
    MixerSound(const engine::Assets& assets, const AssetFiles& files);
    ~MixerSound() override;
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    void play(std::string_view sound, bool loop) override;
    void stop(std::string_view sound) override;
    bool isPlaying(std::string_view sound) const override;

    // Counts one game frame for the silent sounds.
    void frameDone() { ++frame_; }
    void pause();
    void resume();
    bool audible() const { return open_; }

  private:
    struct Voice {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        std::string file;  // loaded when first played
        bool loaded = false;
        int lengthFrames = 1;
        std::int64_t silentUntil = 0;  // silent playing: first frame no longer playing; -1 loops
        bool stopping = false;         // fading out after a stop; no longer counts as playing
    };
    static constexpr int kStopFadeMs = 15;
    const Voice* find(std::string_view sound) const;
    Mix_Chunk* chunkOf(Voice& v);

    bool open_ = false;
    std::unordered_map<std::string, Voice> voices_;
    std::int64_t frame_ = 0;
};

}  // namespace desktop
