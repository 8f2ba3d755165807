#include "app/sdl/frame_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace {

// bench/pacing.sh reads these lines: the frames stepped so far, when the pass began (from the
// first), how many frames it stepped, how long its work took and when its present returned
// (from the first pass's start) and when it was called, in milliseconds.
TEST(FrameLog, WritesOneLineEachShownFrameInMillisecondsFromTheFirst) {
    const testing_support::ScratchDir dir;
    const auto path = dir / "frames.log";
    {
        desktop::FrameLog log(path.string(), 30000);  // 30 ticks a millisecond
        log.pass(1, 90000, 1, 90030, 90045, 90060);
        log.pass(2, 91000, 1, 91012, 91015, 91030);
        log.pass(4, 93000, 2, 93240, 93270, 93300);  // a frame stepped and never shown
    }
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"# frame start_ms steps work_ms present_ms asked_ms",
                                               "1 0.000 1 2.000 1.500 1.000",
                                               "2 33.333 1 1.000 33.833 33.733",
                                               "4 100.000 2 10.000 109.000 108.000"}));
}

}  // namespace
