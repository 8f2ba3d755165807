#pragma once
#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input.h"
#include "game/game.h"
#include "platform/headless.h"
#include "platform/ini_store.h"

namespace sim {

// The game on headless ports, driven by the line protocol of the simulator:
// tilt, pointer, press/move/release, key/keydown/keyup, frames, dump state|draw|events, quit.
class Simulator {
  public:
    struct Options {
        std::optional<std::uint64_t> seed;
        std::optional<std::string> recordsFile;  // none: records live in memory
    };
    explicit Simulator(Options options);
    ~Simulator();

    // Runs one line of the protocol, appending any output lines to out. Returns false once
    // the script has asked to quit.
    bool command(std::string_view line, int lineNo, std::string& out);
    // Runs a whole script, writing each output line as soon as it is made.
    void run(std::istream& in, std::ostream& out);
    // The same on C streams: what ghosthunt-sim uses, so that its web build carries no
    // iostreams.
    void run(std::FILE* in, std::FILE* out);

    // Runs n frames with the inputs as they stand.
    void frames(int n);

    game::Game& game() { return *game_; }
    platform::HeadlessBanner& banner() { return banner_; }
    platform::IniStore& records() { return *records_; }

    std::string dumpState() const;
    std::string dumpDraw() const;
    std::string dumpEvents();

  private:
    engine::FrameInput nextInput();

    std::unique_ptr<platform::IniStore> records_;
    platform::EventLog log_;
    platform::HeadlessHaptics haptics_;
    platform::HeadlessBanner banner_;
    std::unique_ptr<platform::HeadlessSound> sound_;
    std::unique_ptr<game::Game> game_;

    // Input state between frames.
    double tiltX_ = 0, tiltZ_ = 0;
    bool pointerActive_ = false;
    double pointerX_ = 0, pointerY_ = 0;
    // A script may queue any number of taps before its `frames`.
    engine::TouchFrames touch_;
    engine::KeyFrames keys_;
    bool quit_ = false;
};

}  // namespace sim
