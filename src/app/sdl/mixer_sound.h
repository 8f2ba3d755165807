#pragma once
#include <SDL_mixer.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "app/sdl/asset_files.h"
#include "engine/assets.h"
#include "platform/ports.h"

namespace desktop {

// The game's sounds on SDL_mixer, one channel per sound name, each read when first played.
// Without an audio device (or without a sound's file) a sound is simply not heard: whether it
// is still playing is the game's own frame-timed answer, never the channel's. So a channel
// SDL_mixer finished a little before the game's count ran out stays quiet until the game plays
// that sound again, and one still sounding when the count ran out is cut by the next play of it.
// While paused every channel is held, as the game's count is, and both go on together.
class MixerSound final : public platform::SoundPort {
  public:
    MixerSound(const engine::Assets& assets, const AssetFiles& files);
    ~MixerSound() override;
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    void play(std::string_view sound, bool loop) override;
    void stop(std::string_view sound) override;

    void pause();
    void resume();
    bool audible() const { return open_; }

  private:
    struct Voice {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        std::string file;  // loaded when first played
        bool loaded = false;
        bool stopping = false;  // fading out after a stop
    };
    static constexpr int kStopFadeMs = 15;
    Mix_Chunk* chunkOf(Voice& v);

    bool open_ = false;
    std::unordered_map<std::string, Voice> voices_;
};

}  // namespace desktop
