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

engine::FrameInput Simulator::nextInput() {
    engine::FrameInput in;
    in.tiltX = tiltX_;
    in.tiltZ = tiltZ_;
    in.pointerActive = pointerActive_;
    in.pointerX = pointerX_;
    in.pointerY = pointerY_;
    // Touch edges take effect one a frame, in the order given: a release and a new press
    // written before the same `frames` come up on one frame and go down on the next.
    touch_.fill(in);
    keys_.fill(in.keyPressed, in.keyHeld);
    return in;
}

void Simulator::frames(int n) {
    for (int i = 0; i < n && !game_->ended(); ++i) game_->frame(nextInput());
}

bool Simulator::command(std::string_view line, int lineNo, std::string& out) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto w = words(line);
    if (w.empty() || quit_) return !quit_;
    auto error = [&](const std::string& what) {
        out += "{\"error\":";
        appendString(out, "line " + std::to_string(lineNo) + ": " + what);
        out += "}\n";
        return true;
    };
    const std::string_view cmd = w[0];
    double a = 0, b = 0;
    auto twoNumbers = [&] { return w.size() == 3 && number(w[1], a) && number(w[2], b); };

    if (cmd == "tilt") {
        if (!twoNumbers()) return error("tilt needs two numbers: tilt X Z");
        tiltX_ = a;
        tiltZ_ = b;
    } else if (cmd == "pointer") {
        if (w.size() == 2 && w[1] == "off") {
            pointerActive_ = false;
        } else {
            if (!twoNumbers()) return error("pointer needs X Y or off");
            pointerActive_ = true;
            pointerX_ = a;
            pointerY_ = b;
        }
    } else if (cmd == "press") {
        if (!twoNumbers()) return error("press needs X Y");
        if (!touch_.press(a, b)) return error("a touch is already down; release first");
    } else if (cmd == "move") {
        if (!twoNumbers()) return error("move needs X Y");
        touch_.move(a, b);
    } else if (cmd == "release") {
        if (w.size() != 1) return error("release takes no arguments");
        if (!touch_.release()) return error("no touch is down");
    } else if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
        if (w.size() != 2) return error(std::string(cmd) + " needs a key name");
        const auto key = game::keyFromName(w[1]);
        if (!key) return error("unknown key: " + std::string(w[1]));
        if (cmd == "key") keys_.tap(*key);
        if (cmd == "keydown") keys_.down(*key);
        if (cmd == "keyup") keys_.up(*key);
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
        return error("unknown command: " + std::string(cmd));
    }
    return true;
}

std::string Simulator::dumpState() const { return sim::dumpState(*game_); }
std::string Simulator::dumpDraw() const { return sim::dumpDraw(*game_); }
std::string Simulator::dumpEvents() { return sim::dumpEvents(*game_, log_); }

void Simulator::run(std::istream& in, std::ostream& out) {
    std::string line, buffer;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        buffer.clear();
        const bool more = command(line, lineNo, buffer);
        if (!buffer.empty()) out << buffer << std::flush;
        if (!more) break;
    }
}

void Simulator::run(std::FILE* in, std::FILE* out) {
    std::string line, buffer;
    int lineNo = 0;
    for (int c = std::getc(in); c != EOF; c = std::getc(in)) {
        line.clear();
        for (; c != EOF && c != '\n'; c = std::getc(in)) line += static_cast<char>(c);
        ++lineNo;
        buffer.clear();
        const bool more = command(line, lineNo, buffer);
        if (!buffer.empty()) {
            std::fwrite(buffer.data(), 1, buffer.size(), out);
            std::fflush(out);
        }
        if (!more) break;
    }
}

}  // namespace sim
