#include "platform/headless.h"

namespace platform {

void HeadlessSound::play(std::string_view sound, bool loop) {
    log_.add({Event::Op::Sound, 0, std::string(sound), loop});
}

void HeadlessSound::stop(std::string_view sound) {
    log_.add({Event::Op::SoundStop, 0, std::string(sound)});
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
