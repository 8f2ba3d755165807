/*
 * Queues one touch's presses and releases and hands them out one per fill(), so queuedDown_ runs
 * ahead of frameDown_ while edges wait.
 */
#include "engine/input.h"

namespace engine {

bool TouchFrames::press(double x, double y) {
    if (queuedDown_) return false;
    queuedDown_ = true;
    // Room for the press and its release, or the whole tap is dropped.
    droppingTap_ = maxQueued_ != kUnlimited && edges_.size() + 2 > maxQueued_;
    // With a limit of 3 and 2 edges waiting, 2 + 2 exceeds 3 and the tap is dropped, though
    // press() still returns true.
    if (!droppingTap_) edges_.push_back({true, x, y});
    return true;
}

void TouchFrames::move(double x, double y) {
    x_ = x;
    y_ = y;
    if (!edges_.empty() && edges_.back().down) {
        edges_.back().x = x;
        edges_.back().y = y;
    }
}

bool TouchFrames::release() {
    if (!queuedDown_) return false;
    queuedDown_ = false;
    if (!droppingTap_) edges_.push_back({false, 0, 0});
    droppingTap_ = false;
    return true;
}

void TouchFrames::fill(FrameInput& in) {
    if (!edges_.empty()) {
        const Edge edge = edges_.front();
        edges_.pop_front();
        frameDown_ = edge.down;
        if (edge.down) {
            // move() may already have carried x_ and y_ past this press, so its own point is put
            // back.
            x_ = edge.x;
            y_ = edge.y;
            in.touchPressed = true;
        } else {
            in.touchReleased = true;
        }
    }
    in.touchHeld = frameDown_;
    in.touchX = x_;
    in.touchY = y_;
}

}  // namespace engine
