#pragma once
#include <string_view>

// The ports the game calls out through. Front ends supply real implementations; the
// headless ones (headless.h) record every call for tests and the simulator.
namespace platform {

// Sounds only play and stop here: whether one is still playing is the game's own answer,
// counted in frames (game::SoundClock), so no speaker can change what the game does next.
class SoundPort {
  public:
    virtual ~SoundPort() = default;
    virtual void play(std::string_view sound, bool loop) = 0;
    virtual void stop(std::string_view sound) = 0;
};

class HapticPort {
  public:
    virtual ~HapticPort() = default;
    virtual void play(int effect) = 0;
    virtual void stopAll() = 0;
};

class BannerPort {
  public:
    virtual ~BannerPort() = default;
    virtual void hide(int banner) = 0;
    virtual void show(int banner, double x, double y) = 0;
};

}  // namespace platform
