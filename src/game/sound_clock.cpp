#include "game/sound_clock.h"

namespace game {

void SoundClock::started(std::string_view sound, bool loop, std::int64_t frame) {
    const engine::SoundInfo* info = assets_.sound(sound);
    const int length = info ? info->lengthFrames : 1;
    until_[std::string(sound)] = loop ? kLooping : frame + length;
}

void SoundClock::stopped(std::string_view sound) { until_.erase(std::string(sound)); }

bool SoundClock::playing(std::string_view sound, std::int64_t frame) const {
    auto it = until_.find(std::string(sound));
    if (it == until_.end()) return false;
    return it->second == kLooping || frame < it->second;
}

}  // namespace game
