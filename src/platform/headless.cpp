#include "platform/headless.h"

namespace platform {

void HeadlessSound::play(std::string_view sound, bool loop) {
    log_.add({Event::Op::Sound, 0, std::string(sound), loop});
    const engine::SoundInfo* info = assets_.sound(sound);
    const int length = info ? info->lengthFrames : 1;
    playing_[std::string(sound)] = {loop ? -1 : log_.frame() + length};
}

void HeadlessSound::stop(std::string_view sound) {
    log_.add({Event::Op::SoundStop, 0, std::string(sound)});
    playing_.erase(std::string(sound));
}

bool HeadlessSound::isPlaying(std::string_view sound) const {
    auto it = playing_.find(std::string(sound));
    if (it == playing_.end()) return false;
    return it->second.until < 0 || log_.frame() < it->second.until;
}

void HeadlessHaptics::play(int effect) { log_.add({Event::Op::Haptic, 0, {}, false, effect}); }
void HeadlessHaptics::stopAll() { log_.add({Event::Op::HapticStop}); }

void HeadlessBanner::hide(int) {
    log_.add({Event::Op::BannerHide});
    shown_ = false;
}

void HeadlessBanner::show(int, double x, double y) {
    log_.add({Event::Op::BannerShow, 0, {}, false, 0, x, y});
    shown_ = true;
    x_ = x;
    y_ = y;
}

}  // namespace platform
