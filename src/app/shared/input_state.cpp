#include "app/shared/input_state.h"

namespace frontend {

bool InputState::touchDown(double x, double y) { return touch_.press(x, y); }

void InputState::touchMove(double x, double y) {
    if (touch_.isDown()) touch_.move(x, y);
}

bool InputState::touchUp() { return touch_.release(); }

void InputState::keyDown(engine::Key k) { keys_.down(k); }

void InputState::keyUp(engine::Key k) { keys_.up(k); }

void InputState::keyTap(engine::Key k) { keys_.tap(k); }

void InputState::setPointer(bool active, double x, double y) {
    pointerActive_ = active;
    if (active) {
        pointerX_ = x;
        pointerY_ = y;
    }
}

void InputState::releaseAll() {
    keys_.releaseAll();
    touchUp();
}

engine::FrameInput InputState::nextFrame() {
    engine::FrameInput in;
    in.tiltX = tiltX_;
    in.tiltZ = tiltZ_;
    in.pointerActive = pointerActive_;
    in.pointerX = pointerX_;
    in.pointerY = pointerY_;
    // One touch transition a frame, so a quick tap shows as a press and then a release.
    touch_.fill(in);
    keys_.fill(in.keyPressed, in.keyHeld);
    return in;
}

}  // namespace frontend
