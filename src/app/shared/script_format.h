#pragma once
// The script format, read and written in one place: the simulator reads it, the desktop's
// recorder writes it, and a recorded session must read back as exactly what was played. One
// command a line; `#` starts a comment. A script may open with a versioned header:
//
//   # ghosthunt script 1
//   # seed 4242
//   # records [records]\nbtmil=90\n
//
// Only a first line `# ghosthunt script N` opens a header; the header runs over the comment
// lines that follow it, up to the first command. A script without one plays as it always has.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/input.h"

namespace frontend::script {

struct Tilt {
    double x = 0, z = 0;
    bool operator==(const Tilt&) const = default;
};
struct Pointer {
    double x = 0, y = 0;
    bool operator==(const Pointer&) const = default;
};
struct PointerOff {
    bool operator==(const PointerOff&) const = default;
};
struct Press {
    double x = 0, y = 0;
    bool operator==(const Press&) const = default;
};
struct Move {
    double x = 0, y = 0;
    bool operator==(const Move&) const = default;
};
struct Release {
    bool operator==(const Release&) const = default;
};
enum class KeyAction { Tap, Down, Up };  // key, keydown, keyup
struct KeyCommand {
    KeyAction action = KeyAction::Tap;
    engine::Key key{};
    bool operator==(const KeyCommand&) const = default;
};
// More frames than any script runs, and still a whole number an int holds.
inline constexpr int kMaxFrames = 1'000'000'000;
struct Frames {
    int n = 1;
    bool operator==(const Frames&) const = default;
};
enum class DumpWhat { State, Draw, Events };
struct Dump {
    DumpWhat what = DumpWhat::State;
    bool operator==(const Dump&) const = default;
};
struct Quit {
    bool operator==(const Quit&) const = default;
};

using Command =
    std::variant<Tilt, Pointer, PointerOff, Press, Move, Release, KeyCommand, Frames, Dump, Quit>;

// One line read: a command, or an error saying what is wrong, or neither (blank, comment).
struct ParsedLine {
    std::optional<Command> command;
    std::string error;
};
ParsedLine parseLine(std::string_view line);

// The line of a command, without its line end. Numbers are written in the fewest digits that
// read back to the same bits; a command that cannot be read back (a number that is not finite,
// frames out of range) is still written, and parseLine refuses it: writers check.
std::string writeLine(const Command& command);

// Shortest text that reads back to exactly the same number.
std::string exactNumber(double v);

// --- the header ---------------------------------------------------------------------------
inline constexpr int kVersion = 1;

struct Header {
    int version = kVersion;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> records;  // the records file's text, as it was
    bool operator==(const Header&) const = default;
};

// The header's lines, each ending in a line end.
std::string writeHeader(const Header& header);

// The records text on one line: backslash, line ends, tabs and other control bytes escaped
// (\\ \n \r \t \xHH); every other byte as it is, so the text reads back byte for byte.
std::string escapeRecords(std::string_view text);
std::optional<std::string> unescapeRecords(std::string_view line);

// Reads a header from a script's first lines, one line at a time.
class HeaderReader {
  public:
    enum class Step {
        Header,  // the line belongs to the header: nothing more to do with it
        Done,    // the line is past the header (or there is none): read it as a command
        Error,   // the header is not one this build reads; error() says why
    };
    Step line(std::string_view line);
    bool done() const { return done_; }
    // Whether the script has a header at all.
    bool present() const { return present_; }
    const Header& header() const { return header_; }
    const std::string& error() const { return error_; }

  private:
    Step fail(std::string what);

    Header header_;
    bool started_ = false, present_ = false, done_ = false;
    std::string error_;
};

}  // namespace frontend::script
