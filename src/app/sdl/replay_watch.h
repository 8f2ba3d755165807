#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/shared/input_state.h"
#include "app/shared/script_playback.h"
#include "engine/input.h"
#include "platform/ini_store.h"

namespace desktop {

// `ghosthunt --replay FILE`: a recorded script (the desktop's --record, or a web link's script)
// watched in the window at real speed. The game boots from the script's seed and records and
// takes every frame's input from it; the player's own records are never read or written.
// Space pauses and resumes, End skips to the end, Escape closes the window.
class ReplayWatch {
  public:
    ReplayWatch() = default;
    // A script shared from the web is watched from its hunt (its header names the frame): the
    // session before it runs at once.
    explicit ReplayWatch(frontend::script::Playback playback)
        : playback_(std::move(playback)), aheadFrames_(playback_->watchFrom()) {}

    // Reads the script; on a problem, the reason, for standard error.
    static std::optional<ReplayWatch> load(const std::string& file, std::string& error);

    bool active() const { return playback_.has_value(); }
    std::uint64_t seed() const { return playback_->header().seed.value_or(0); }
    // The records the script started from, in memory: a replay's saves go nowhere else.
    std::unique_ptr<platform::IniStore> records() const;

    // The replay's keys, from the keyboard's state once a pass (SDL_GetKeyboardState); true
    // when the watcher asked to close.
    bool readKeys(const Uint8* keyboard);
    // Of the frames the clock has due, those the replay runs now: none while paused or over,
    // every frame left once the watcher skipped to the end.
    int framesDue(int due);
    engine::FrameInput next();

    bool paused() const { return paused_; }
    bool over() const { return !playback_ || playback_->done(); }

  private:
    std::optional<frontend::script::Playback> playback_;
    frontend::InputState input_{engine::TouchFrames::kUnlimited};  // as the simulator's
    long aheadFrames_ = 0;  // frames to run at once, before the watching starts
    bool paused_ = false, skipping_ = false;
    bool spaceWasDown_ = false, endWasDown_ = false;
};

}  // namespace desktop
