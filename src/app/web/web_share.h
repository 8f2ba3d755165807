#pragma once
// Watching and sharing a hunt in the page: the game's input recorded in the script format as
// it is played, and a shared script played back in its place (web_share.cpp, with the page's
// gh_record_* and gh_replay_* calls).
#include <cstdint>
#include <optional>
#include <string>

#include "app/shared/input_state.h"
#include "app/shared/running_game.h"
#include "engine/input.h"

namespace web::share {

// A game was booted from this seed and these records: a new recording starts (only a seeded
// game can be played again the same).
void booted(std::optional<std::uint64_t> seed, const std::string& records);
// Whether a frame may run: always, but at the end of a replay.
bool frameDue();
// The input of the game's next frame: the player's (recorded), or the replay's.
engine::FrameInput nextFrame(frontend::InputState& live, const frontend::RunningGame& game);

}  // namespace web::share
