#pragma once
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace desktop {

// `--frame-log FILE`: one line for each time the loop stepped the game and showed the
// result, so that the pacing can be measured from outside:
//   FRAME START_MS STEPS WORK_MS PRESENT_MS ASKED_MS
// FRAME the game frames stepped so far, START_MS when this pass found frames due (from the
// first pass), STEPS how many were due (more than 1: frames stepped but never shown),
// WORK_MS how long stepping, drawing and presenting took, PRESENT_MS when the present
// returned (from the first pass): the player sees the spread of these, not of the starts;
// ASKED_MS when the present was called (its moment, or later when the work overran it).
class FrameLog {
  public:
    FrameLog(const std::optional<std::string>& file, std::uint64_t ticksPerSecond);
    void pass(std::uint64_t framesStepped, std::uint64_t start, int steps, std::uint64_t asked,
              std::uint64_t presented, std::uint64_t end);

  private:
    double since(std::uint64_t tick) const;

    std::ofstream out_;
    double msPerTick_;
    std::optional<std::uint64_t> first_;
};

}  // namespace desktop
