#pragma once
#include <cstdint>

namespace frontend {

// The game's pace: whole frames at a fixed rate, counted from a tick counter (on the desktop
// SDL's performance counter). Time is kept in integer units of ticks x steps, so the rate never
// drifts however long the game runs. After a stall (a dragged window, a debugger) it catches up
// a few frames at most and then forgets the rest, rather than racing to make up the time.
class FixedStepClock {
  public:
    FixedStepClock(std::uint64_t ticksPerSecond, int stepsPerSecond = 30, int maxCatchUp = 5);

    // Starts counting from now; also used to resume after a pause, so the paused time is lost.
    void restart(std::uint64_t now);
    // Starts counting from now with the first frame due at once (the game's first picture is
    // not kept waiting a frame).
    void restartWithFrameDue(std::uint64_t now);
    // The number of frames due at `now` (0 .. maxCatchUp).
    int advance(std::uint64_t now);
    // Ticks until the next frame is due, as it stood when the clock last advanced.
    std::uint64_t ticksUntilNext() const;
    // Ticks until the next frame is due at `now`: what the loop sleeps for once the frame's
    // work is done, so the time the work took is not slept again (0 when it is already due).
    std::uint64_t ticksUntilNext(std::uint64_t now) const;

    // Ticks since the last frame fell due, as it stood when the clock last advanced.
    std::uint64_t ticksSinceDue() const { return debt_ / stepsPerSecond_; }
    // When the last frame fell due, and when the next falls due (rounded up to a whole tick),
    // as they stood when the clock last advanced: the loop's deadlines are these moments.
    std::uint64_t lastDueAt() const;
    std::uint64_t nextDueAt() const { return last_ + ticksUntilNext(); }

    std::uint64_t stepsTaken() const { return steps_; }
    std::uint64_t stepsDropped() const { return dropped_; }

  private:
    std::uint64_t ticksPerSecond_;
    std::uint64_t stepsPerSecond_;
    int maxCatchUp_;
    std::uint64_t last_ = 0;
    std::uint64_t debt_ = 0;  // ticks x steps owed; one step costs ticksPerSecond_
    std::uint64_t steps_ = 0;
    std::uint64_t dropped_ = 0;
};

}  // namespace frontend
