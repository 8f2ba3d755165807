#include "app/sim/simulator.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <vector>

#include "app/sim/dumps.h"
#include "app/sim/json.h"
#include "engine/number_text.h"
#include "game/keys.h"

namespace sim {

namespace {

// More frames than any script runs, and still a whole number an int holds.
constexpr double kMaxFrames = 1e9;

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> w;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) w.push_back(line.substr(i, j - i));
        i = j;
    }
    return w;
}

// A word of the line quoted back in an error: enough of it to see which, never all of a
// huge line. The cut keeps whole characters; the JSON writer replaces what is not text.
std::string echo(std::string_view word) {
    constexpr std::size_t kMaxEcho = 40;
    if (word.size() <= kMaxEcho) return std::string(word);
    std::size_t cut = kMaxEcho;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
    return std::string(word.substr(0, cut)) + "...";
}

void appendError(std::string& out, std::int64_t lineNo, const std::string& what) {
    out += "{\"error\":";
    appendString(out, "line " + std::to_string(lineNo) + ": " + what);
    out += "}\n";
}

bool number(std::string_view s, double& out) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    auto [p, ec] = engine::parseNumber(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

Simulator::Simulator(Options options) : haptics_(log_), banner_(log_) {
    if (options.recordsFile)
        records_ = std::make_unique<platform::FileIniStore>(*options.recordsFile);
    else
        records_ = std::make_unique<platform::MemoryIniStore>();
    sound_ = std::make_unique<platform::HeadlessSound>(log_, engine::Assets::builtIn());
    game_ = std::make_unique<game::Game>(game::Ports{*sound_, haptics_, banner_, *records_},
                                         options.seed, &log_);
    game_->boot();
}

Simulator::~Simulator() = default;

void Simulator::frames(int n) {
    for (int i = 0; i < n && !game_->ended(); ++i) game_->frame(input_.nextFrame());
}

bool Simulator::command(std::string_view line, std::int64_t lineNo, std::string& out) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto w = words(line);
    if (w.empty() || quit_) return !quit_;
    auto error = [&](const std::string& what) {
        appendError(out, lineNo, what);
        return true;
    };
    const std::string_view cmd = w[0];
    double a = 0, b = 0;
    auto twoNumbers = [&] { return w.size() == 3 && number(w[1], a) && number(w[2], b); };

    if (cmd == "tilt") {
        if (!twoNumbers()) return error("tilt needs two numbers: tilt X Z");
        input_.setTilt(a, b);
    } else if (cmd == "pointer") {
        if (w.size() == 2 && w[1] == "off") {
            input_.setPointer(false);
        } else {
            if (!twoNumbers()) return error("pointer needs X Y or off");
            input_.setPointer(true, a, b);
        }
    } else if (cmd == "press") {
        if (!twoNumbers()) return error("press needs X Y");
        if (!input_.touchDown(a, b)) return error("a touch is already down; release first");
    } else if (cmd == "move") {
        if (!twoNumbers()) return error("move needs X Y");
        input_.touchMove(a, b);
    } else if (cmd == "release") {
        if (w.size() != 1) return error("release takes no arguments");
        if (!input_.touchUp()) return error("no touch is down");
    } else if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
        if (w.size() != 2) return error(std::string(cmd) + " needs a key name");
        const auto key = game::keyFromName(w[1]);
        if (!key) return error("unknown key: " + echo(w[1]));
        if (cmd == "key") input_.keyTap(*key);
        if (cmd == "keydown") input_.keyDown(*key);
        if (cmd == "keyup") input_.keyUp(*key);
    } else if (cmd == "frames") {
        if (w.size() != 2 || !number(w[1], a) || a < 1 || a > kMaxFrames || a != std::floor(a))
            return error("frames needs a whole number N >= 1");
        frames(static_cast<int>(a));
    } else if (cmd == "dump") {
        if (w.size() != 2) return error("dump needs state, draw or events");
        if (w[1] == "state")
            out += dumpState();
        else if (w[1] == "draw")
            out += dumpDraw();
        else if (w[1] == "events")
            out += dumpEvents();
        else
            return error("dump needs state, draw or events");
        out += '\n';
    } else if (cmd == "quit") {
        if (w.size() != 1) return error("quit takes no arguments");
        quit_ = true;
        return false;
    } else {
        return error("unknown command: " + echo(cmd));
    }
    return true;
}

std::string Simulator::dumpState() const { return sim::dumpState(*game_); }
std::string Simulator::dumpDraw() const { return sim::dumpDraw(*game_); }
std::string Simulator::dumpEvents() { return sim::dumpEvents(*game_, log_); }

namespace {

// The lines of a script through `command`, each answer handed to `write` as soon as it is made.
template <class Write>
int runLines(Simulator& simulator, LineReader& in, Write write) {
    std::string line, buffer;
    std::int64_t lineNo = 0;
    for (;;) {
        const LineReader::Status status = in.next(line);
        if (status == LineReader::Status::End) return 0;
        if (status == LineReader::Status::Error) return in.error();
        ++lineNo;
        buffer.clear();
        bool more = true;
        if (status == LineReader::Status::TooLong)
            appendError(buffer, lineNo,
                        "longer than " + std::to_string(kMaxLineBytes) + " bytes; skipped");
        else
            more = simulator.command(line, lineNo, buffer);
        if (!buffer.empty()) write(buffer);
        if (!more) return 0;
    }
}

}  // namespace

int Simulator::run(LineReader& in, std::FILE* out) {
    return runLines(*this, in, [out](const std::string& answer) {
        std::fwrite(answer.data(), 1, answer.size(), out);
        std::fflush(out);
    });
}

int Simulator::run(LineReader& in, std::ostream& out) {
    return runLines(*this, in, [&out](const std::string& answer) { out << answer << std::flush; });
}

int Simulator::run(std::istream& in, std::ostream& out) {
    LineReader reader(streamSource(in));
    return run(reader, out);
}

}  // namespace sim
