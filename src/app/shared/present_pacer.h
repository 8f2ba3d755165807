#pragma once
#include <array>
#include <cstdint>

namespace frontend {

// When the desktop loop shows each frame, and when it wakes to step the next. A frame is shown
// a fixed while (the lead) after it fell due: a little longer than the longest work of the
// last second, so the player sees frames at even intervals however the work varies. The lead
// rises at once when the work grows (a frame shown late is the worse fault) and eases down a
// few microseconds a frame, so the moment drifts rather than jumps. Every moment is counted
// from the frames' due moments (FixedStepClock's), never from the last wake-up, so nothing
// drifts however long the game runs; the clock alone decides how many frames are stepped.
class PresentPacer {
  public:
    static constexpr std::uint64_t kLeastLeadMs = 1;
    static constexpr std::uint64_t kMostLeadMs = 12;

    explicit PresentPacer(std::uint64_t ticksPerSecond, int framesPerSecond = 30);

    // When to show the frame that fell due at `due`, its work done at `drawn`: its moment, or
    // at once when the work overran it, never before `drawn`.
    std::uint64_t presentAt(std::uint64_t due, std::uint64_t drawn);
    // When to wake to step the next frame, due at `nextDue`, the last present having been
    // called at `presented` (its call, not its return: a present that waits for the display's
    // refresh is not late). Then, unless that frame's moment would come less than half a frame
    // after the last present (which came late): then at the first frame due whose moment lies
    // far enough on, the frames between stepped with it unseen rather than flashed past.
    std::uint64_t wakeAt(std::uint64_t nextDue, std::uint64_t presented) const;

    std::uint64_t lead() const { return lead_; }
    std::uint64_t period() const { return period_; }

  private:
    std::uint64_t ms_;
    std::uint64_t period_;                        // a frame, rounded up to a whole tick
    std::array<std::uint64_t, 30> recentWork_{};  // ticks from due to drawn, the last second
    std::size_t workCount_ = 0;
    std::uint64_t lead_ = 0;  // ticks from due to shown
};

}  // namespace frontend
