#include "app/shared/script_playback.h"

#include <charconv>

#include "engine/assets.h"
#include "game/game.h"
#include "platform/event_log.h"
#include "platform/headless.h"
#include "platform/ini_store.h"

namespace frontend::script {

std::string applyInput(const Command& c, InputState& input) {
    if (auto* tilt = std::get_if<Tilt>(&c)) {
        input.setTilt(tilt->x, tilt->z);
    } else if (auto* pointer = std::get_if<Pointer>(&c)) {
        input.setPointer(true, pointer->x, pointer->y);
    } else if (std::holds_alternative<PointerOff>(c)) {
        input.setPointer(false);
    } else if (auto* press = std::get_if<Press>(&c)) {
        if (!input.touchDown(press->x, press->y)) return "a touch is already down; release first";
    } else if (auto* move = std::get_if<Move>(&c)) {
        input.touchMove(move->x, move->y);
    } else if (std::holds_alternative<Release>(c)) {
        if (!input.touchUp()) return "no touch is down";
    } else if (auto* key = std::get_if<KeyCommand>(&c)) {
        if (key->action == KeyAction::Tap) input.keyTap(key->key);
        if (key->action == KeyAction::Down) input.keyDown(key->key);
        if (key->action == KeyAction::Up) input.keyUp(key->key);
    }
    return {};
}

std::optional<Playback> Playback::read(std::string_view text, Problem& problem, std::string& why) {
    Playback p;
    HeaderReader header;
    long lineNo = 0;
    auto fail = [&](Problem what, std::string reason) -> std::optional<Playback> {
        problem = what;
        why = std::move(reason);
        return std::nullopt;
    };
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(from, end - from);
        from = end + 1;
        ++lineNo;
        if (!header.done()) {
            const HeaderReader::Step step = header.line(line);
            if (step == HeaderReader::Step::Error) return fail(Problem::kVersion, header.error());
            if (step == HeaderReader::Step::Header) {
                if (line.substr(0, kWatchFromField.size()) == kWatchFromField) {
                    const std::string_view n = line.substr(kWatchFromField.size());
                    long from = 0;
                    auto [ptr, ec] = std::from_chars(n.data(), n.data() + n.size(), from);
                    if (ec == std::errc() && from >= 0) p.watchFrom_ = from;
                }
                continue;
            }
        }
        const ParsedLine parsed = parseLine(line);
        if (!parsed.error.empty())
            return fail(Problem::kUnreadable,
                        "line " + std::to_string(lineNo) + ": " + parsed.error);
        if (!parsed.command) continue;
        if (std::holds_alternative<Quit>(*parsed.command)) break;
        if (std::holds_alternative<Dump>(*parsed.command)) continue;
        if (auto* run = std::get_if<Frames>(&*parsed.command)) {
            p.totalFrames_ += run->n;
            if (p.totalFrames_ > kMaxFrames)
                return fail(Problem::kTooLong, "more than an hour of frames");
        }
        p.commands_.push_back(*parsed.command);
    }
    if (!header.present()) return fail(Problem::kUnreadable, "no header: # ghosthunt script N");
    p.header_ = header.header();
    if (!p.header_.seed) return fail(Problem::kNoSeed, "its header has no seed");
    if (p.watchFrom_ > p.totalFrames_) p.watchFrom_ = 0;
    problem = Problem::kNone;
    why.clear();
    return p;
}

bool Playback::next(InputState& input) {
    while (left_ == 0) {
        if (at_ == commands_.size()) return false;
        const Command& c = commands_[at_++];
        if (auto* run = std::get_if<Frames>(&c))
            left_ = run->n;
        else
            applyInput(c, input);  // a line that cannot apply changes nothing, as in the simulator
    }
    --left_;
    ++played_;
    return true;
}

PlaybackOutcome playHeadless(Playback playback) {
    platform::EventLog log;
    platform::HeadlessSound sound(log, engine::Assets::builtIn());
    platform::HeadlessHaptics haptics(log);
    platform::HeadlessBanner banner(log);
    platform::MemoryIniStore records;
    if (playback.header().records) records.setText(*playback.header().records);
    game::Game game(game::Ports{sound, haptics, banner, records}, playback.header().seed, &log);
    game.boot();
    // The simulator's input: a script may queue any number of taps before its `frames`.
    InputState input(engine::TouchFrames::kUnlimited);
    PlaybackOutcome outcome;
    double captured = -1;
    while (!game.ended() && playback.next(input)) {
        game.frame(input.nextFrame());
        log.clear();
        if (captured < 0) captured = game.v.totalghosts;  // the records just read at boot
        if (game.v.totalghosts > captured) {
            captured = game.v.totalghosts;
            ++outcome.huntsFinished;
        }
        if (outcome.huntsFinished > 0 && game.exists("resultadosfinais")) {
            outcome.minutes = game.v.ytmin;
            outcome.seconds = game.v.ytsec;
            outcome.hundredths = game.v.ytmil;
        }
    }
    outcome.frames = playback.framesPlayed();
    outcome.recordsAtEnd = records.text();
    return outcome;
}

}  // namespace frontend::script
