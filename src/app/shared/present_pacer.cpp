#include "app/shared/present_pacer.h"

#include <algorithm>

namespace frontend {

PresentPacer::PresentPacer(std::uint64_t ticksPerSecond, int framesPerSecond)
    : ms_(std::max<std::uint64_t>(ticksPerSecond / 1000, 1)),
      period_(std::max<std::uint64_t>(
          (ticksPerSecond + std::uint64_t(std::max(framesPerSecond, 1)) - 1) /
              std::uint64_t(std::max(framesPerSecond, 1)),
          1)) {}

std::uint64_t PresentPacer::presentAt(std::uint64_t due, std::uint64_t drawn) {
    recentWork_[workCount_++ % recentWork_.size()] = drawn > due ? drawn - due : 0;
    const std::uint64_t most = *std::max_element(recentWork_.begin(), recentWork_.end());
    const std::uint64_t wanted = std::clamp(most + ms_, kLeastLeadMs * ms_, kMostLeadMs * ms_);
    const std::uint64_t easing = ms_ / 50;
    lead_ = wanted >= lead_ ? wanted : std::max(wanted, lead_ - easing);
    return std::max(due + lead_, drawn);
}

std::uint64_t PresentPacer::wakeAt(std::uint64_t nextDue, std::uint64_t presented) const {
    const std::uint64_t earliest = presented + period_ / 2;
    const std::uint64_t moment = nextDue + lead_;
    if (moment >= earliest) return nextDue;
    const std::uint64_t skipped = (earliest - moment + period_ - 1) / period_;
    return nextDue + skipped * period_;
}

}  // namespace frontend
