#include "app/sdl/event_input.h"

#include <algorithm>

namespace desktop {

std::optional<engine::Key> gameKey(SDL_Keycode code) {
    using engine::Key;
    switch (code) {
        case SDLK_BACKSPACE:
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Backspace;
        case SDLK_q:
            return Key::Q;
        case SDLK_a:
            return Key::A;
        case SDLK_r:
            return Key::R;
        case SDLK_1:
            return Key::Num1;
        case SDLK_2:
            return Key::Num2;
        case SDLK_3:
            return Key::Num3;
        case SDLK_4:
            return Key::Num4;
        default:
            return std::nullopt;
    }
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
    const double px = wx * perWindowX_, py = wy * perWindowY_;
    const double x = box_.toPlayX(px), y = box_.toPlayY(py);
    state_.touchMove(x, y);
    state_.setPointer(pointerAims() && box_.inside(px, py), x, y);
}

void EventInput::key(SDL_Keycode code, bool down, bool repeat) {
    if (tiltKeys_ && down) {
        // One hundredth a press (repeating while held), a tenth with Shift. Tilt toward +x
        // moves the aim left, so the left arrow adds.
        const int step = (SDL_GetModState() & KMOD_SHIFT) ? 10 : 1;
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
    if (auto k = gameKey(code)) down ? state_.keyDown(*k) : state_.keyUp(*k);
}

void EventInput::handle(const SDL_Event& e) {
    if (pads_.handle(e)) {
        if (pads_.hasTilt()) {
            state_.setTilt(pads_.tiltX(), pads_.tiltZ());
            state_.setPointer(false);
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
            if (box_.inside(e.button.x * perWindowX_, e.button.y * perWindowY_))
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
            key(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) state_.setPointer(false);
            break;
        default:
            break;
    }
}

}  // namespace desktop
