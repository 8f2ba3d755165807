#pragma once
#include <string_view>

// The ports the game calls out through. Front ends supply real implementations; the
// headless ones (headless.h) record every call for tests and the simulator.
namespace platform {

class SoundPort {
  public:
    virtual ~SoundPort() = default;
    virtual void play(std::string_view sound, bool loop) = 0;
    virtual void stop(std::string_view sound) = 0;
    virtual bool isPlaying(std::string_view sound) const = 0;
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
