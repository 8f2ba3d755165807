#pragma once
#include <SDL.h>

#include <vector>

#include "platform/ports.h"

namespace desktop {

// Game controllers: their rumble plays the haptic effects, and an accelerometer, where one
// has it, gives the real tilt.
class Controllers {
  public:
    Controllers() = default;
    ~Controllers();
    Controllers(const Controllers&) = delete;
    Controllers& operator=(const Controllers&) = delete;

    // Handles controller arrivals, departures and sensor readings; false for other events.
    // The first controller to report its accelerometer tilts until it is unplugged.
    bool handle(const SDL_Event& e);
    bool hasTilt() const { return hasTilt_; }
    double tiltX() const { return tiltX_; }
    double tiltZ() const { return tiltZ_; }
    void rumble(double lowStrength, double highStrength, int ms);

  private:
    void open(int deviceIndex);
    std::vector<SDL_GameController*> pads_;
    bool hasTilt_ = false;
    SDL_JoystickID tiltSource_ = -1;  // the controller whose accelerometer tilts
    double tiltX_ = 0, tiltZ_ = 0;
};

class ControllerHaptics final : public platform::HapticPort {
  public:
    explicit ControllerHaptics(Controllers& pads) : pads_(pads) {}
    void play(int effect) override;
    void stopAll() override;

  private:
    Controllers& pads_;
};

// The desktop shows no advertising; the banner's state is kept so the game can be inspected.
class DesktopBanner final : public platform::BannerPort {
  public:
    void hide(int banner) override {
        if (banner == 0) shown_ = false;
    }
    void show(int banner, double x, double y) override {
        if (banner != 0) return;
        shown_ = true;
        x_ = x;
        y_ = y;
    }
    bool shown() const { return shown_; }
    double x() const { return x_; }
    double y() const { return y_; }

  private:
    bool shown_ = false;
    double x_ = 0, y_ = 0;
};

}  // namespace desktop
