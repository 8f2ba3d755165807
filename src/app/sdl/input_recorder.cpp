#include "app/sdl/input_recorder.h"

#include "engine/number_text.h"

namespace desktop {

std::string exactNumber(double v) {
    char buf[64];
    auto [p, ec] = engine::formatNumber(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    return std::string(buf, p);
}

InputRecorder::InputRecorder(std::ostream& out, std::uint64_t seed,
                             const std::optional<std::string>& startingRecords)
    : out_(out) {
    out_ << "# seed " << seed << "\n";
    if (startingRecords) {
        // The records are part of the game's state (the title's caption, the best time).
        out_ << "# A played session; replay it with: ghosthunt-sim --seed " << seed
             << " --records COPY --script FILE\n"
             << "# where COPY is a fresh copy of " << *startingRecords
             << " (the records it started from; a finished hunt saves into it)\n";
    } else {
        out_ << "# A played session, started with no records; replay it with: ghosthunt-sim "
                "--seed "
             << seed << " --script FILE\n";
    }
}

InputRecorder::~InputRecorder() { finish(); }

void InputRecorder::command(const std::string& line) {
    if (pendingFrames_ > 0) {
        out_ << "frames " << pendingFrames_ << "\n";
        pendingFrames_ = 0;
    }
    out_ << line << "\n";
}

void InputRecorder::frame(const engine::FrameInput& in) {
    if (in.tiltX != tiltX_ || in.tiltZ != tiltZ_) {
        tiltX_ = in.tiltX;
        tiltZ_ = in.tiltZ;
        command("tilt " + exactNumber(tiltX_) + " " + exactNumber(tiltZ_));
    }
    if (in.pointerActive &&
        (!pointerActive_ || in.pointerX != pointerX_ || in.pointerY != pointerY_)) {
        pointerX_ = in.pointerX;
        pointerY_ = in.pointerY;
        command("pointer " + exactNumber(pointerX_) + " " + exactNumber(pointerY_));
    } else if (!in.pointerActive && pointerActive_) {
        command("pointer off");
    }
    pointerActive_ = in.pointerActive;
    if (in.touchPressed) {
        command("press " + exactNumber(in.touchX) + " " + exactNumber(in.touchY));
    } else if (in.touchX != touchX_ || in.touchY != touchY_) {
        command("move " + exactNumber(in.touchX) + " " + exactNumber(in.touchY));
    }
    touchX_ = in.touchX;
    touchY_ = in.touchY;
    if (in.touchReleased) command("release");
    for (std::size_t k = 0; k < game::kKeyCount; ++k) {
        if (in.keyHeld[k] == held_[k]) continue;
        held_[k] = in.keyHeld[k];
        const std::string name(game::keyName(static_cast<engine::Key>(k)));
        command((held_[k] ? "keydown " : "keyup ") + name);
    }
    ++pendingFrames_;
}

void InputRecorder::finish() {
    if (pendingFrames_ > 0) out_ << "frames " << pendingFrames_ << "\n";
    pendingFrames_ = 0;
    out_.flush();
}

}  // namespace desktop
