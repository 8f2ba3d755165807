#include "app/sdl/input_recorder.h"

#include <cstdio>

namespace desktop {

namespace script = frontend::script;

InputRecorder::InputRecorder(std::ostream& out, std::uint64_t seed,
                             const std::optional<std::string>& startingRecords,
                             const std::optional<std::string>& recordsText)
    : out_(out) {
    const script::Header header{script::kVersion, seed, recordsText};
    const std::string text = script::writeHeader(header);
    // Read back like every line: the replay must start from this seed and these records.
    script::HeaderReader back;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = text.find('\n', from);
        back.line(std::string_view(text).substr(from, end - from));
        from = end + 1;
    }
    if (!back.present() || !back.error().empty() || !(back.header() == header)) {
        failed_ = true;
        std::fprintf(stderr,
                     "ghosthunt: the recording's header would not read back as written%s%s\n",
                     back.error().empty() ? "" : ": ", back.error().c_str());
    }
    out_ << text;
    if (startingRecords) {
        // The records are part of the game's state (the title's caption, the best time).
        out_ << "# A played session; replay it with: ghosthunt-sim --script FILE, or with: "
                "ghosthunt-sim --seed "
             << seed << " --records COPY --script FILE\n"
             << "# where COPY is a fresh copy of " << *startingRecords
             << " (the records it started from; a finished hunt saves into it)\n";
    } else {
        out_ << "# A played session, started with no records; replay it with: ghosthunt-sim "
                "--seed "
             << seed << " --script FILE\n";
    }
}

InputRecorder::~InputRecorder() { finish(); }

// What the simulator will read is what was played, or it is not written.
void InputRecorder::write(const script::Command& c) {
    const std::string line = script::writeLine(c);
    const script::ParsedLine back = script::parseLine(line);
    if (!back.command || !(*back.command == c) || script::writeLine(*back.command) != line) {
        failed_ = true;
        std::fprintf(stderr,
                     "ghosthunt: the recording's line \"%s\" would not replay as played (%s); "
                     "left out\n",
                     line.c_str(),
                     back.error.empty() ? "it reads back otherwise" : back.error.c_str());
        return;
    }
    out_ << line << "\n";
}

void InputRecorder::command(const script::Command& c) {
    if (pendingFrames_ > 0) {
        write(script::Frames{static_cast<int>(pendingFrames_)});
        pendingFrames_ = 0;
    }
    write(c);
}

void InputRecorder::frame(const engine::FrameInput& in) {
    if (in.tiltX != tiltX_ || in.tiltZ != tiltZ_) {
        tiltX_ = in.tiltX;
        tiltZ_ = in.tiltZ;
        command(script::Tilt{tiltX_, tiltZ_});
    }
    if (in.pointerActive &&
        (!pointerActive_ || in.pointerX != pointerX_ || in.pointerY != pointerY_)) {
        pointerX_ = in.pointerX;
        pointerY_ = in.pointerY;
        command(script::Pointer{pointerX_, pointerY_});
    } else if (!in.pointerActive && pointerActive_) {
        command(script::PointerOff{});
    }
    pointerActive_ = in.pointerActive;
    if (in.touchPressed) {
        command(script::Press{in.touchX, in.touchY});
    } else if (in.touchX != touchX_ || in.touchY != touchY_) {
        command(script::Move{in.touchX, in.touchY});
    }
    touchX_ = in.touchX;
    touchY_ = in.touchY;
    if (in.touchReleased) command(script::Release{});
    for (std::size_t k = 0; k < game::kKeyCount; ++k) {
        if (in.keyHeld[k] == held_[k]) continue;
        held_[k] = in.keyHeld[k];
        command(script::KeyCommand{held_[k] ? script::KeyAction::Down : script::KeyAction::Up,
                                   static_cast<engine::Key>(k)});
    }
    // A run longer than one frames line holds is written in parts.
    if (++pendingFrames_ == script::kMaxFrames) {
        write(script::Frames{script::kMaxFrames});
        pendingFrames_ = 0;
    }
}

void InputRecorder::finish() {
    if (pendingFrames_ > 0) write(script::Frames{static_cast<int>(pendingFrames_)});
    pendingFrames_ = 0;
    out_.flush();
}

}  // namespace desktop
