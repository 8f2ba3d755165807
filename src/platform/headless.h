#pragma once
#include "platform/event_log.h"
#include "platform/ports.h"

namespace platform {

// Records plays and stops.
class HeadlessSound final : public SoundPort {
  public:
    explicit HeadlessSound(EventLog& log) : log_(log) {}
    void play(std::string_view sound, bool loop) override;
    void stop(std::string_view sound) override;

  private:
    EventLog& log_;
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
