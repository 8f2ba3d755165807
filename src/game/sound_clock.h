#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets.h"

namespace game {

// Whether a sound the game started is still playing, counted in game frames: a one-shot plays
// for its length in frames from the manifest, a loop until it is stopped. The game's own
// answer, the same in every build and in every replay, whatever the speaker does (or whether
// there is one): while the game is paused no frame runs, so a held sound keeps its place.
class SoundClock {
  public:
    explicit SoundClock(const engine::Assets& assets) : assets_(assets) {}
    void started(std::string_view sound, bool loop, std::int64_t frame);
    void stopped(std::string_view sound);
    bool playing(std::string_view sound, std::int64_t frame) const;

  private:
    const engine::Assets& assets_;
    // The first frame on which each sound is no longer playing; kLooping for a loop.
    static constexpr std::int64_t kLooping = -1;
    std::unordered_map<std::string, std::int64_t> until_;
};

}  // namespace game
