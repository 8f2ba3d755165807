#include "app/shared/fixed_clock.h"

namespace frontend {

FixedStepClock::FixedStepClock(std::uint64_t ticksPerSecond, int stepsPerSecond, int maxCatchUp)
    : ticksPerSecond_(ticksPerSecond ? ticksPerSecond : 1),
      stepsPerSecond_(stepsPerSecond > 0 ? static_cast<std::uint64_t>(stepsPerSecond) : 1),
      maxCatchUp_(maxCatchUp > 0 ? maxCatchUp : 1) {}

void FixedStepClock::restart(std::uint64_t now) {
    last_ = now;
    debt_ = 0;
}

void FixedStepClock::restartWithFrameDue(std::uint64_t now) {
    last_ = now;
    debt_ = ticksPerSecond_;  // one step owed
}

int FixedStepClock::advance(std::uint64_t now) {
    // A counter that went backwards (it should not) counts as no time passing.
    const std::uint64_t elapsed = now > last_ ? now - last_ : 0;
    last_ = now;
    // A stall longer than a second is capped before multiplying so nothing can overflow.
    const std::uint64_t capped = elapsed > ticksPerSecond_ ? ticksPerSecond_ : elapsed;
    if (capped < elapsed) dropped_ += (elapsed - capped) * stepsPerSecond_ / ticksPerSecond_;
    debt_ += capped * stepsPerSecond_;
    std::uint64_t due = debt_ / ticksPerSecond_;
    debt_ -= due * ticksPerSecond_;
    const auto limit = static_cast<std::uint64_t>(maxCatchUp_);
    if (due > limit) {
        dropped_ += due - limit;
        due = limit;
    }
    steps_ += due;
    return static_cast<int>(due);
}

std::uint64_t FixedStepClock::ticksUntilNext() const {
    const std::uint64_t owed = ticksPerSecond_ - debt_;  // debt_ < ticksPerSecond_ here
    return (owed + stepsPerSecond_ - 1) / stepsPerSecond_;
}

std::uint64_t FixedStepClock::lastDueAt() const {
    const std::uint64_t since = ticksSinceDue();
    return last_ > since ? last_ - since : 0;
}

std::uint64_t FixedStepClock::ticksUntilNext(std::uint64_t now) const {
    const std::uint64_t wait = ticksUntilNext();
    const std::uint64_t spent = now > last_ ? now - last_ : 0;
    return spent < wait ? wait - spent : 0;
}

}  // namespace frontend
