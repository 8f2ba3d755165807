#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/assets.h"
#include "platform/event_log.h"
#include "platform/ports.h"

namespace platform {

// Records plays and stops; a one-shot counts as playing for its length in frames from the
// manifest, a loop until it is stopped, so the game's "is it still playing" tests behave as
// they would with a speaker.
class HeadlessSound final : public SoundPort {
  public:
    HeadlessSound(EventLog& log, const engine::Assets& assets) : log_(log), assets_(assets) {}
    void play(std::string_view sound, bool loop) override;
    void stop(std::string_view sound) override;
    bool isPlaying(std::string_view sound) const override;

  private:
    struct Playing {
        std::int64_t until;  // first frame on which it is no longer playing; -1: loops
    };
    EventLog& log_;
    const engine::Assets& assets_;
    std::unordered_map<std::string, Playing> playing_;
};

class HeadlessHaptics final : public HapticPort {
  public:
    explicit HeadlessHaptics(EventLog& log) : log_(log) {}
    void play(int effect) override;
    void stopAll() override;

  private:
    EventLog& log_;
};

class HeadlessBanner final : public BannerPort {
  public:
    explicit HeadlessBanner(EventLog& log) : log_(log) {}
    void hide(int banner) override;
    void show(int banner, double x, double y) override;
    bool shown() const { return shown_; }
    double x() const { return x_; }
    double y() const { return y_; }

  private:
    EventLog& log_;
    bool shown_ = false;
    double x_ = 0, y_ = 0;
};

}  // namespace platform
