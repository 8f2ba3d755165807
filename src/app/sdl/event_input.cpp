#include "app/sdl/event_input.h"

#include <algorithm>

#include "engine/world.h"
#include "game/keys.h"

namespace desktop {

std::optional<engine::Key> gameKey(SDL_Keycode code) {
    namespace keys = game::keys;
    switch (code) {
        case SDLK_BACKSPACE:
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return keys::Back;
        case SDLK_q:
            return keys::MeterUp;
        case SDLK_a:
            return keys::MeterDown;
        case SDLK_r:
            return keys::Restart;
        case SDLK_1:
            return keys::ToBlaster;
        case SDLK_2:
            return keys::ThrowTrap;
        case SDLK_3:
            return keys::CloseTrap;
        case SDLK_4:
            return keys::Results;
        default:
            return std::nullopt;
    }
}

bool isDebugKey(engine::Key k) { return k != game::keys::Back; }

EventInput::EventInput(frontend::InputState& state, Controllers& pads, bool tiltKeys,
                       bool debugKeys)
    : state_(state), pads_(pads), tiltKeys_(tiltKeys), debugKeys_(debugKeys) {
    if (tiltKeys_) {
        tiltHundredthsZ_ = kTiltKeysStartHundredthsZ;
        state_.setTilt(0, tiltHundredthsZ_ / 100.0);
    }
}

bool isPlayerPress(const SDL_Event& e) {
    return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN || e.type == SDL_KEYDOWN;
}

void EventInput::setView(const Letterbox& box, double pixelsPerWindowX, double pixelsPerWindowY,
                         int outputWidth, int outputHeight) {
    box_ = box;
    perWindowX_ = pixelsPerWindowX;
    perWindowY_ = pixelsPerWindowY;
    outputWidth_ = outputWidth;
    outputHeight_ = outputHeight;
}

void EventInput::mouseAt(int wx, int wy) {
    const double x = box_.toPlayX(wx * perWindowX_), y = box_.toPlayY(wy * perWindowY_);
    state_.touchMove(x, y);
    // Past the play area's edge (on a bar, or out of the window) the cursors stay at that
    // edge: pushing the wrangled ghost into a wall often overshoots.
    if (pointerAims())
        state_.setPointer(true, std::clamp(x, 0.0, engine::kRoomWidth),
                          std::clamp(y, 0.0, engine::kRoomHeight));
}

void EventInput::key(SDL_Keycode code, Uint16 mod, bool down, bool repeat) {
    if (tiltKeys_ && down) {
        // One hundredth a press (repeating while held), a tenth with Shift (as it was when
        // this key went down). Tilt toward +x moves the aim left, so the left arrow adds.
        const int step = (mod & KMOD_SHIFT) ? 10 : 1;
        int* axis = nullptr;
        int sign = 0;
        if (code == SDLK_LEFT) axis = &tiltHundredthsX_, sign = 1;
        if (code == SDLK_RIGHT) axis = &tiltHundredthsX_, sign = -1;
        if (code == SDLK_UP) axis = &tiltHundredthsZ_, sign = 1;
        if (code == SDLK_DOWN) axis = &tiltHundredthsZ_, sign = -1;
        if (axis) {
            *axis = std::clamp(*axis + sign * step, -100, 100);
            state_.setTilt(tiltHundredthsX_ / 100.0, tiltHundredthsZ_ / 100.0);
            return;
        }
    }
    if (repeat) return;
    const auto k = gameKey(code);
    if (!k || (isDebugKey(*k) && !debugKeys_)) return;
    down ? state_.keyDown(*k) : state_.keyUp(*k);
}

void EventInput::handle(const SDL_Event& e) {
    const bool hadTilt = pads_.hasTilt();
    if (pads_.handle(e)) {
        if (pads_.hasTilt()) {
            state_.setTilt(pads_.tiltX(), pads_.tiltZ());
            state_.setPointer(false);
        } else if (hadTilt) {
            // The controller that tilted is gone: back to level (or the tilt keys' tilt);
            // the mouse places the cursors again from its next move.
            state_.setTilt(tiltHundredthsX_ / 100.0, tiltHundredthsZ_ / 100.0);
        }
        return;
    }
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) mouseAt(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseAt(e.button.x, e.button.y);
            // Anywhere in the window, as a finger: on a bar it is a touch outside every button.
            state_.touchDown(box_.toPlayX(e.button.x * perWindowX_),
                             box_.toPlayY(e.button.y * perWindowY_));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseAt(e.button.x, e.button.y);
            if (!finger_) state_.touchUp();
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only the first finger down is the touch; the others are ignored until it lifts.
            if (e.type == SDL_FINGERDOWN && !finger_ && !state_.touchIsDown())
                finger_ = e.tfinger.fingerId;
            if (!finger_ || *finger_ != e.tfinger.fingerId) break;
            const double x = box_.toPlayX(e.tfinger.x * outputWidth_);
            const double y = box_.toPlayY(e.tfinger.y * outputHeight_);
            if (e.type == SDL_FINGERDOWN) state_.touchDown(x, y);
            if (e.type == SDL_FINGERMOTION) state_.touchMove(x, y);
            if (e.type == SDL_FINGERUP) {
                state_.touchMove(x, y);
                state_.touchUp();
                finger_.reset();
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(e.key.keysym.sym, e.key.keysym.mod, e.type == SDL_KEYDOWN, e.key.repeat != 0);
            break;
        default:
            break;
    }
}

}  // namespace desktop
