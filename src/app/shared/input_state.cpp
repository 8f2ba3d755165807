#include "app/shared/input_state.h"

namespace frontend {

namespace {
// Enough for a frantic player; beyond it new taps are forgotten rather than queued forever.
// A tap is dropped whole (its press and its release), so the queue always alternates.
constexpr std::size_t kMaxQueuedEdges = 8;
}  // namespace

void InputState::touchDown(double x, double y) {
    if (physicallyDown_) return;  // one touch at a time
    physicallyDown_ = true;
    // Room for the press and its release, or the whole tap is dropped.
    droppingTap_ = edges_.size() + 2 > kMaxQueuedEdges;
    if (!droppingTap_) edges_.push_back(Edge::Press);
    touchX_ = pressX_ = x;
    touchY_ = pressY_ = y;
}

void InputState::touchMove(double x, double y) {
    if (!physicallyDown_) return;
    touchX_ = x;
    touchY_ = y;
}

void InputState::touchUp() {
    if (!physicallyDown_) return;
    physicallyDown_ = false;
    if (!droppingTap_) edges_.push_back(Edge::Release);
    droppingTap_ = false;
}

void InputState::keyDown(engine::Key k) { keys_.down(k); }

void InputState::keyUp(engine::Key k) { keys_.up(k); }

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
    bool pressedNow = false;
    if (!edges_.empty() && edges_.front() == Edge::Press && !frameDown_) {
        edges_.pop_front();
        frameDown_ = true;
        pressedNow = true;
        in.touchPressed = true;
    } else if (!edges_.empty() && edges_.front() == Edge::Release && frameDown_) {
        edges_.pop_front();
        frameDown_ = false;
        in.touchReleased = true;
    }
    in.touchHeld = frameDown_;
    // A press seen late still lands where it went down; afterwards the touch follows the finger.
    const bool queuedPress = pressedNow && !edges_.empty();
    in.touchX = queuedPress ? pressX_ : touchX_;
    in.touchY = queuedPress ? pressY_ : touchY_;
    keys_.fill(in.keyPressed, in.keyHeld);
    return in;
}

}  // namespace frontend
