#include "app/web/web_share.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>

#include "app/shared/script_format.h"
#include "app/shared/script_playback.h"
#include "app/shared/script_recorder.h"

namespace web::share {
namespace {

namespace script = frontend::script;

// Title time kept before the hunt a shared script is watched from: the press on Play shows.
constexpr long kTitleFramesShown = 45;

struct Recording {
    script::Header header;
    std::string body;  // the command lines so far
    script::Recorder lines{[this](const std::string& line) { body += line + "\n"; }};
    long huntStart = 0;
    bool inHunt = false;
    const frontend::RunningGame* game = nullptr;  // the game recorded, once it runs frames
    double best = 0;                              // its best time when last asked
    bool bestSeen = false;
};

struct Replay {
    std::optional<script::Playback> loaded;  // as read: each watch plays a copy from its start
    std::optional<script::Playback> playing;
    frontend::InputState input{engine::TouchFrames::kUnlimited};  // as the simulator's
    std::string seedText, why;
};

std::unique_ptr<Recording> recording;
Replay replay;
std::string snapshot;

}  // namespace

void booted(std::optional<std::uint64_t> seed, const std::string& records) {
    recording.reset();
    if (!seed) return;
    recording = std::make_unique<Recording>();
    recording->header = script::Header{script::kVersion, seed, records};
}

bool frameDue() { return !replay.playing || !replay.playing->done(); }

engine::FrameInput nextFrame(frontend::InputState& live, const frontend::RunningGame& game) {
    if (replay.playing) {
        replay.playing->next(replay.input);
        return replay.input.nextFrame();
    }
    const engine::FrameInput in = live.nextFrame();
    if (recording) {
        Recording& r = *recording;
        const bool inHunt = game.inHunt();
        if (inHunt && !r.inHunt) r.huntStart = static_cast<long>(game.frameNumber());
        r.inHunt = inHunt;
        r.game = &game;
        r.lines.frame(in);
    }
    return in;
}

}  // namespace web::share

using web::share::recording;
using web::share::replay;
namespace script = frontend::script;

extern "C" {

// --- the recording: the session so far as a script, watched from its last hunt --------------
EMSCRIPTEN_KEEPALIVE const char* gh_record_script() {
    auto& snapshot = web::share::snapshot;
    snapshot.clear();
    if (!recording || recording->lines.failed()) return snapshot.c_str();
    const std::string header = script::writeHeader(recording->header);
    std::string why;
    if (!script::headerReadsBack(header, recording->header, why)) return snapshot.c_str();
    snapshot = header;
    const long from = std::max(0L, recording->huntStart - web::share::kTitleFramesShown);
    if (from > 0) snapshot += std::string(script::kWatchFromField) + std::to_string(from) + "\n";
    snapshot += recording->body;
    if (const long pending = recording->lines.pendingFrames(); pending > 0)
        snapshot += script::writeLine(script::Frames{static_cast<int>(pending)}) + "\n";
    return snapshot.c_str();
}
// 1 when the game's best time has dropped since the last call: the results' own rule made a
// new best (the title's reset only ever raises it).
EMSCRIPTEN_KEEPALIVE int gh_record_new_best() {
    // The boot frame reads the records: the best time means something from then on.
    if (!recording || !recording->game || recording->game->frameNumber() < 1) return 0;
    web::share::Recording& r = *recording;
    const double now = r.game->bestTimeFrames();
    const bool better = r.bestSeen && now < r.best;
    r.best = now;
    r.bestSeen = true;
    return better ? 1 : 0;
}
// --- a shared script, played in place of the player ------------------------------------------
// Reads the script (text and its length in bytes) and plays it through once on the headless
// ports: 0 when it finishes a hunt; otherwise what is wrong: 1 unreadable, 2 another version,
// 3 no seed, 4 too long, 5 it never finishes a hunt. gh_replay_why() says more.
EMSCRIPTEN_KEEPALIVE int gh_replay_open(const char* text, int length) {
    replay.loaded.reset();
    replay.playing.reset();
    script::Playback::Problem problem{};
    replay.loaded = script::Playback::read(
        std::string_view(text, length > 0 ? static_cast<std::size_t>(length) : 0), problem,
        replay.why);
    if (!replay.loaded) return static_cast<int>(problem);
    const script::PlaybackOutcome outcome = script::playHeadless(*replay.loaded);
    if (outcome.huntsFinished == 0) {
        replay.loaded.reset();
        replay.why = "it never finishes a hunt";
        return 5;
    }
    replay.seedText = std::to_string(*replay.loaded->header().seed);
    return 0;
}
EMSCRIPTEN_KEEPALIVE const char* gh_replay_why() { return replay.why.c_str(); }
// The boot of the watched game: its seed's text and its records (with their length in bytes).
EMSCRIPTEN_KEEPALIVE const char* gh_replay_seed() { return replay.seedText.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* gh_replay_records() {
    static const std::string none;
    if (!replay.loaded || !replay.loaded->header().records) return none.c_str();
    return replay.loaded->header().records->c_str();  // kept while the script is
}
EMSCRIPTEN_KEEPALIVE int gh_replay_records_length() {
    if (!replay.loaded || !replay.loaded->header().records) return 0;
    return static_cast<int>(replay.loaded->header().records->size());
}
// After booting with them: the game's frames come from the script, from its first.
EMSCRIPTEN_KEEPALIVE int gh_replay_start() {
    if (!replay.loaded) return 0;
    recording.reset();  // a replay is not the viewer's own hunt
    replay.playing = replay.loaded;
    replay.input = frontend::InputState(engine::TouchFrames::kUnlimited);
    return 1;
}
EMSCRIPTEN_KEEPALIVE void gh_replay_stop() { replay.playing.reset(); }
EMSCRIPTEN_KEEPALIVE double gh_replay_from() {
    return replay.loaded ? static_cast<double>(replay.loaded->watchFrom()) : 0;
}
EMSCRIPTEN_KEEPALIVE double gh_replay_frames() {
    return replay.loaded ? static_cast<double>(replay.loaded->totalFrames()) : 0;
}
EMSCRIPTEN_KEEPALIVE int gh_replay_done() {
    return replay.playing && replay.playing->done() ? 1 : 0;
}

}  // extern "C"
