#pragma once
#include <vector>

#include "engine/drawlist.h"

namespace desktop {

// What the window shows while the game waits for the player (the window lost its focus or
// was minimised): the last frame, dimmed, with "Paused" and how to go on over it. It is the
// front end's own drawing, added after the game's; the game's draw list is left as it was.
std::vector<engine::DrawOp> pausedFrame(const std::vector<engine::DrawOp>& lastFrame);

inline constexpr const char* kPausedText = "Paused";
inline constexpr const char* kResumeText = "Click the game to resume";

}  // namespace desktop
