#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/drawlist.h"
#include "engine/input.h"
#include "platform/event_log.h"
#include "platform/ini_store.h"
#include "platform/ports.h"

namespace game {
class Game;
}

namespace frontend {

// The game as a front end sees it: the front end supplies the outside world the game calls
// (sounds, haptics, the banner, the records), steps frames with their input and paints the
// draw list each leaves. Nothing else of the game's world shows through; the dumps are the
// one window into its state, the same from every front end.
class RunningGame {
  public:
    struct Ports {
        platform::SoundPort& sound;
        platform::HapticPort& haptics;
        platform::BannerPort& banner;
        platform::IniStore& records;
    };
    // With a seed the hunt replays byte for byte. The log, when given, is the one the headless
    // ports write to, so the events dump reads their calls and the game's in order.
    RunningGame(Ports ports, std::optional<std::uint64_t> seed, platform::EventLog* log = nullptr);
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // Enters the boot room (which goes on to the title); frame 0 has not run yet.
    void boot();
    // Runs one frame with this input; false, and nothing runs, once the game has ended.
    bool step(const engine::FrameInput& input);
    bool ended() const;
    std::int64_t frameNumber() const;

    // The last frame's drawing, in painting order.
    const std::vector<engine::DrawOp>& drawing() const;
    // Whether the hunt is on (not the title, the results or the boot).
    bool inHunt() const;
    // Whether the results' prompt is up (a page offers sharing the hunt there), and the best
    // time in frames (the records' rule lowers it on a new best; a reset raises it).
    bool showsResultsPrompt() const;
    double bestTimeFrames() const;
    // Whether a cursor the pointer steers (the search's or the blaster's) is in the room.
    bool showsSteeredCursor() const;

    // The three dumps, each one JSON object: the state, the drawing, and the calls to the
    // outside world logged since the last events dump (which empties the log).
    std::string dumpState() const;
    std::string dumpDraw() const;
    std::string dumpEvents();

    // The whole game, for the tests that set a scene up; a front end plays through the calls
    // above.
    game::Game& wholeGame() { return *game_; }
    const game::Game& wholeGame() const { return *game_; }

  private:
    std::unique_ptr<game::Game> game_;
};

}  // namespace frontend
