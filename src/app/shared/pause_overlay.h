#pragma once
#include <string_view>
#include <vector>

#include "engine/drawlist.h"

namespace frontend {

// What a front end shows while the game waits for the player (the window lost its focus, the
// page was hidden): the last frame, dimmed, with "Paused" and how to go on over it. It is the
// front end's own drawing, added after the game's; the game's draw list is left as it was.
// `howToResume` lives as long as the entries (one of the texts below).
std::vector<engine::DrawOp> pausedFrame(const std::vector<engine::DrawOp>& lastFrame,
                                        std::string_view howToResume);

inline constexpr std::string_view kPausedText = "Paused";
inline constexpr std::string_view kClickToResume = "Click the game to resume";
inline constexpr std::string_view kTapToResume = "Tap to resume";

}  // namespace frontend
