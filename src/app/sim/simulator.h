#pragma once
#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/shared/input_state.h"
#include "app/shared/running_game.h"
#include "app/shared/script_format.h"
#include "app/sim/script_input.h"
#include "engine/input.h"
#include "game/game.h"  // for game(): the tests set their scenes up in the whole game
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

    // What run() returns for a script whose header this build does not read (the error line
    // says why); nothing of it is played.
    static constexpr int kRefusedScript = -1;

    // A script's header: the seed and the records it names stand where the options gave
    // none, as if the simulator had been started with them. Called before the script's first
    // command (run() does it); the game starts again from the boot.
    void useHeader(const frontend::script::Header& header);

    // Runs one line of the protocol, appending any output lines to out. Returns false once
    // the script has asked to quit.
    bool command(std::string_view line, std::int64_t lineNo, std::string& out);
    // Runs a whole script, writing each output line as soon as it is made. A line longer than
    // kMaxLineBytes is answered with one error and skipped. A header opening the script is read
    // first (useHeader). Returns 0 once the script ended or quit, kRefusedScript for a header
    // this build does not read, or the errno of a read that failed. ghosthunt-sim writes to a C
    // stream, so that its web build carries no iostreams.
    int run(LineReader& in, std::FILE* out);
    int run(LineReader& in, std::ostream& out);
    int run(std::istream& in, std::ostream& out);

    // Runs n frames with the inputs as they stand.
    void frames(int n);

    frontend::RunningGame& running() { return *session().game; }
    game::Game& game() { return session().game->wholeGame(); }
    platform::HeadlessBanner& banner() { return session().banner; }
    platform::IniStore& records() { return *session().records; }

    std::string dumpState() const;
    std::string dumpDraw() const;
    std::string dumpEvents();

  private:
    // The game and its ports, booted; made again when a script's header names its seed.
    struct Session {
        Session(const Options& options, const std::optional<std::string>& recordsText);
        std::unique_ptr<platform::IniStore> records;
        platform::EventLog log;
        platform::HeadlessHaptics haptics{log};
        platform::HeadlessBanner banner{log};
        std::unique_ptr<platform::HeadlessSound> sound;
        std::unique_ptr<frontend::RunningGame> game;
    };

    // The game is booted when first needed, so a script whose header names its seed boots
    // only the game it plays; a run boots one even when its script has no command at all.
    Session& session() const;

    Options options_;
    mutable std::unique_ptr<Session> session_;

    // Input between frames, turned into frames by the same rules as the desktop's and the
    // web's; a script may queue any number of taps before its `frames`.
    frontend::InputState input_{engine::TouchFrames::kUnlimited};
    bool quit_ = false;
};

}  // namespace sim
