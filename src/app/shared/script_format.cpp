#include "app/shared/script_format.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/number_text.h"
#include "game/keys.h"

namespace frontend::script {

namespace {

// A line's words: the first few kept (no command takes more), all of them counted, so a line
// with one word too many is still told apart. No allocation: a script has a line a frame.
class Words {
  public:
    explicit Words(std::string_view line) {
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && isSpace(line[i])) ++i;
            std::size_t j = i;
            while (j < line.size() && !isSpace(line[j])) ++j;
            if (j > i) {
                if (count_ < kKept) kept_[count_] = line.substr(i, j - i);
                ++count_;
            }
            i = j;
        }
    }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::string_view operator[](std::size_t i) const { return kept_[i]; }

  private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }
    static constexpr std::size_t kKept = 3;
    std::array<std::string_view, kKept> kept_{};
    std::size_t count_ = 0;
};

// A word of the line quoted back in an error: enough of it to see which, never all of a
// huge line. The cut keeps whole characters; the JSON writer replaces what is not text.
std::string echo(std::string_view word) {
    constexpr std::size_t kMaxEcho = 40;
    if (word.size() <= kMaxEcho) return std::string(word);
    std::size_t cut = kMaxEcho;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
    return std::string(word.substr(0, cut)) + "...";
}

bool number(std::string_view s, double& out) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    auto [p, ec] = engine::parseNumber(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

template <class T>
bool wholeNumber(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

ParsedLine fail(std::string what) { return ParsedLine{std::nullopt, std::move(what)}; }
ParsedLine ok(Command c) { return ParsedLine{std::move(c), {}}; }

std::string two(const char* name, double a, double b) {
    return std::string(name) + " " + exactNumber(a) + " " + exactNumber(b);
}

}  // namespace

std::string exactNumber(double v) {
    char buf[64];
    auto [p, ec] = engine::formatNumber(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    return std::string(buf, p);
}

ParsedLine parseLine(std::string_view line) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const Words w(line);
    if (w.empty()) return {};
    const std::string_view cmd = w[0];
    double a = 0, b = 0;
    auto twoNumbers = [&] { return w.size() == 3 && number(w[1], a) && number(w[2], b); };

    if (cmd == "tilt") {
        if (!twoNumbers()) return fail("tilt needs two numbers: tilt X Z");
        return ok(Tilt{a, b});
    }
    if (cmd == "pointer") {
        if (w.size() == 2 && w[1] == "off") return ok(PointerOff{});
        if (!twoNumbers()) return fail("pointer needs X Y or off");
        return ok(Pointer{a, b});
    }
    if (cmd == "press") {
        if (!twoNumbers()) return fail("press needs X Y");
        return ok(Press{a, b});
    }
    if (cmd == "move") {
        if (!twoNumbers()) return fail("move needs X Y");
        return ok(Move{a, b});
    }
    if (cmd == "release") {
        if (w.size() != 1) return fail("release takes no arguments");
        return ok(Release{});
    }
    if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
        if (w.size() != 2) return fail(std::string(cmd) + " needs a key name");
        const auto key = game::keyFromName(w[1]);
        if (!key) return fail("unknown key: " + echo(w[1]));
        const KeyAction action = cmd == "key"       ? KeyAction::Tap
                                 : cmd == "keydown" ? KeyAction::Down
                                                    : KeyAction::Up;
        return ok(KeyCommand{action, *key});
    }
    if (cmd == "frames") {
        if (w.size() != 2 || !number(w[1], a) || a < 1 || a > kMaxFrames || a != std::floor(a))
            return fail("frames needs a whole number N >= 1");
        return ok(Frames{static_cast<int>(a)});
    }
    if (cmd == "dump") {
        if (w.size() == 2 && w[1] == "state") return ok(Dump{DumpWhat::State});
        if (w.size() == 2 && w[1] == "draw") return ok(Dump{DumpWhat::Draw});
        if (w.size() == 2 && w[1] == "events") return ok(Dump{DumpWhat::Events});
        return fail("dump needs state, draw or events");
    }
    if (cmd == "quit") {
        if (w.size() != 1) return fail("quit takes no arguments");
        return ok(Quit{});
    }
    return fail("unknown command: " + echo(cmd));
}

std::string writeLine(const Command& command) {
    struct Writer {
        std::string operator()(const Tilt& c) const { return two("tilt", c.x, c.z); }
        std::string operator()(const Pointer& c) const { return two("pointer", c.x, c.y); }
        std::string operator()(const PointerOff&) const { return "pointer off"; }
        std::string operator()(const Press& c) const { return two("press", c.x, c.y); }
        std::string operator()(const Move& c) const { return two("move", c.x, c.y); }
        std::string operator()(const Release&) const { return "release"; }
        std::string operator()(const KeyCommand& c) const {
            const char* verb = c.action == KeyAction::Tap    ? "key "
                               : c.action == KeyAction::Down ? "keydown "
                                                             : "keyup ";
            return verb + std::string(game::keyName(c.key));
        }
        std::string operator()(const Frames& c) const { return "frames " + std::to_string(c.n); }
        std::string operator()(const Dump& c) const {
            return c.what == DumpWhat::State  ? "dump state"
                   : c.what == DumpWhat::Draw ? "dump draw"
                                              : "dump events";
        }
        std::string operator()(const Quit&) const { return "quit"; }
    };
    return std::visit(Writer{}, command);
}

// --- the header ---------------------------------------------------------------------------

namespace {
constexpr std::string_view kVersionLine = "# ghosthunt script ";
constexpr std::string_view kSeedField = "# seed ";
constexpr std::string_view kRecordsField = "# records ";

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}
}  // namespace

std::string writeHeader(const Header& header) {
    std::string out = std::string(kVersionLine) + std::to_string(header.version) + "\n";
    if (header.seed) out += std::string(kSeedField) + std::to_string(*header.seed) + "\n";
    if (header.records) out += std::string(kRecordsField) + escapeRecords(*header.records) + "\n";
    return out;
}

std::string escapeRecords(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::optional<std::string> unescapeRecords(std::string_view line) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == line.size()) return std::nullopt;
        switch (line[i]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'x': {
                if (i + 2 >= line.size()) return std::nullopt;
                const int hi = hex(line[i + 1]), lo = hex(line[i + 2]);
                if (hi < 0 || lo < 0) return std::nullopt;
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return out;
}

HeaderReader::Step HeaderReader::fail(std::string what) {
    error_ = std::move(what);
    done_ = true;
    return Step::Error;
}

HeaderReader::Step HeaderReader::line(std::string_view line) {
    if (done_) return Step::Done;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!started_) {
        started_ = true;
        if (!startsWith(line, kVersionLine)) {
            done_ = true;
            return Step::Done;
        }
        present_ = true;
        if (!wholeNumber(line.substr(kVersionLine.size()), header_.version))
            return fail("the script's header needs a version number: # ghosthunt script N");
        if (header_.version != kVersion)
            return fail("the script is in version " + std::to_string(header_.version) +
                        " of the format; this build reads version " + std::to_string(kVersion));
        return Step::Header;
    }
    if (line.empty() || line[0] != '#') {
        done_ = true;
        return Step::Done;
    }
    if (startsWith(line, kSeedField)) {
        std::uint64_t seed = 0;
        if (header_.seed) return fail("the script's header gives its seed twice");
        if (!wholeNumber(line.substr(kSeedField.size()), seed))
            return fail("the script's header needs a whole number: # seed N");
        header_.seed = seed;
    } else if (startsWith(line, kRecordsField)) {
        if (header_.records) return fail("the script's header gives its records twice");
        header_.records = unescapeRecords(line.substr(kRecordsField.size()));
        if (!header_.records) return fail("the script's header has records it cannot read");
    }
    // Any other comment in the header is a comment.
    return Step::Header;
}

}  // namespace frontend::script
