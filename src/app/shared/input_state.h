#pragma once
#include <array>
#include <cstddef>

#include "engine/input.h"

namespace frontend {

// What the player is doing between frames, turned into one FrameInput per frame by the same
// rules as the simulator's script commands: a touch that goes down and up between two frames is
// still seen (pressed on one frame, released on the next), and so is a key tapped between two
// frames. That is what lets a recorded session replay in the simulator exactly.
class InputState {
  public:
    // Enough for a frantic player; beyond it new taps are forgotten rather than queued forever.
    // (A script may queue any number: the simulator passes TouchFrames::kUnlimited.)
    static constexpr std::size_t kMaxQueuedTouchEdges = 8;
    explicit InputState(std::size_t maxQueuedTouchEdges = kMaxQueuedTouchEdges)
        : touch_(maxQueuedTouchEdges) {}

    // --- the one touch (mouse button or finger), in play-area units ---
    // False when a touch is already down (one touch at a time).
    bool touchDown(double x, double y);
    void touchMove(double x, double y);
    // False when no touch is down.
    bool touchUp();
    bool touchIsDown() const { return touch_.isDown(); }

    // --- keys ---
    void keyDown(engine::Key k);
    void keyUp(engine::Key k);
    // Down and up between two frames: pressed on the next one.
    void keyTap(engine::Key k);

    // --- tilt and pointer ---
    void setTilt(double x, double z) {
        tiltX_ = x;
        tiltZ_ = z;
    }
    double tiltX() const { return tiltX_; }
    double tiltZ() const { return tiltZ_; }
    void setPointer(bool active, double x = 0, double y = 0);

    // Forgets held keys and the touch (focus lost): releases arrive on the next frames.
    void releaseAll();

    engine::FrameInput nextFrame();

  private:
    engine::TouchFrames touch_;
    engine::KeyFrames keys_;
    double tiltX_ = 0, tiltZ_ = 0;
    bool pointerActive_ = false;
    double pointerX_ = 0, pointerY_ = 0;
};

}  // namespace frontend
