#include "app/sdl/desktop_ports.h"

#include <algorithm>

#include "platform/haptic_patterns.h"

namespace desktop {

Controllers::~Controllers() {
    for (SDL_GameController* c : pads_) SDL_GameControllerClose(c);
}

void Controllers::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    pads_.push_back(c);
    if (SDL_GameControllerHasSensor(c, SDL_SENSOR_ACCEL))
        SDL_GameControllerSetSensorEnabled(c, SDL_SENSOR_ACCEL, SDL_TRUE);
}

bool Controllers::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which);
            auto it = std::find(pads_.begin(), pads_.end(), c);
            if (it != pads_.end()) {
                SDL_GameControllerClose(*it);
                pads_.erase(it);
            }
            if (hasTilt_ && e.cdevice.which == tiltSource_) {
                hasTilt_ = false;
                tiltX_ = tiltZ_ = 0;
            }
            return true;
        }
        case SDL_CONTROLLERSENSORUPDATE:
            if (e.csensor.sensor != SDL_SENSOR_ACCEL) return true;
            // Gravity along the pad's x and z axes, as a share of one g: -1..1 like a phone.
            if (hasTilt_ && e.csensor.which != tiltSource_) return true;  // one tilts at a time
            hasTilt_ = true;
            tiltSource_ = e.csensor.which;
            tiltX_ = std::clamp(e.csensor.data[0] / SDL_STANDARD_GRAVITY, -1.0f, 1.0f);
            tiltZ_ = std::clamp(e.csensor.data[2] / SDL_STANDARD_GRAVITY, -1.0f, 1.0f);
            return true;
        default:
            return false;
    }
}

void Controllers::rumble(double lowStrength, double highStrength, int ms) {
    auto motor = [](double s) { return static_cast<Uint16>(std::clamp(s, 0.0, 1.0) * 0xFFFF); };
    for (SDL_GameController* c : pads_)
        SDL_GameControllerRumble(c, motor(lowStrength), motor(highStrength),
                                 static_cast<Uint32>(std::max(ms, 0)));
}

void ControllerHaptics::play(int effect) {
    const platform::HapticPattern* p = platform::hapticPattern(effect);
    if (!p) return;
    // Sharp effects lean on the small motor, the heavy ones on the large one.
    if (p->sharp)
        pads_.rumble(p->strength * 0.3, p->strength, p->durationMs);
    else
        pads_.rumble(p->strength, p->strength * 0.3, p->durationMs);
}

void ControllerHaptics::stopAll() { pads_.rumble(0, 0, 0); }

}  // namespace desktop
