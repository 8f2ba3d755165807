#include "app/shared/script_recorder.h"

#include "game/steering/steering.h"

namespace frontend::script {

// What the simulator will read is what was played, or it is not written.
void Recorder::write(const Command& c) {
    const std::string line = writeLine(c);
    const ParsedLine back = parseLine(line);
    if (!back.command || !(*back.command == c) || writeLine(*back.command) != line) {
        failed_ = true;
        if (refused_) refused_(line, back.error.empty() ? "it reads back otherwise" : back.error);
        return;
    }
    sink_(line);
}

void Recorder::command(const Command& c) {
    if (pendingFrames_ > 0) {
        write(Frames{static_cast<int>(pendingFrames_)});
        pendingFrames_ = 0;
    }
    write(c);
}

void Recorder::frame(const engine::FrameInput& in) {
    if (in.tiltX != tiltX_ || in.tiltZ != tiltZ_) {
        tiltX_ = in.tiltX;
        tiltZ_ = in.tiltZ;
        command(Tilt{tiltX_, tiltZ_});
    }
    if (in.pointerActive &&
        (!pointerActive_ || in.pointerX != pointerX_ || in.pointerY != pointerY_)) {
        pointerX_ = in.pointerX;
        pointerY_ = in.pointerY;
        command(Pointer{pointerX_, pointerY_});
    } else if (!in.pointerActive && pointerActive_) {
        command(PointerOff{});
    }
    pointerActive_ = in.pointerActive;
    if (in.touchPressed) {
        command(Press{in.touchX, in.touchY});
    } else if (in.touchX != touchX_ || in.touchY != touchY_) {
        command(Move{in.touchX, in.touchY});
    }
    touchX_ = in.touchX;
    touchY_ = in.touchY;
    if (in.touchReleased) command(Release{});
    for (std::size_t k = 0; k < game::kKeyCount; ++k) {
        if (in.keyHeld[k] == held_[k]) continue;
        held_[k] = in.keyHeld[k];
        command(
            KeyCommand{held_[k] ? KeyAction::Down : KeyAction::Up, static_cast<engine::Key>(k)});
    }
    // A run longer than one frames line holds is written in parts.
    if (++pendingFrames_ == kMaxFrames) {
        write(Frames{kMaxFrames});
        pendingFrames_ = 0;
    }
}

void Recorder::finish() {
    if (pendingFrames_ > 0) write(Frames{static_cast<int>(pendingFrames_)});
    pendingFrames_ = 0;
}

bool headerReadsBack(std::string_view text, const Header& header, std::string& why) {
    HeaderReader back;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        back.line(text.substr(from, end - from));
        from = end + 1;
    }
    why = back.error();
    return back.present() && why.empty() && back.header() == header;
}

double tiltAsSteered(double tilt) { return game::steering::hundredths(tilt) / 100.0; }

}  // namespace frontend::script
