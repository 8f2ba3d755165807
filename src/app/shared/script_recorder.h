#pragma once
#include <array>
#include <functional>
#include <string>

#include "app/shared/script_format.h"
#include "engine/input.h"
#include "game/keys.h"

namespace frontend::script {

// Turns the frames a player played into script lines: before each frame, the commands that
// bring the simulator's input to what the player did, and runs of unchanged frames as
// `frames N`. Every line is read back before it is handed on: one that would not replay as
// the same command is left out, and failed() tells (with the line and why, to `refused`).
class Recorder {
  public:
    using LineSink = std::function<void(const std::string& line)>;
    using Refusal = std::function<void(const std::string& line, const std::string& why)>;
    explicit Recorder(LineSink sink, Refusal refused = {})
        : sink_(std::move(sink)), refused_(std::move(refused)) {}

    void frame(const engine::FrameInput& in);
    // Hands on the last run of frames.
    void finish();
    // The run of frames not yet handed on (a snapshot of the script adds it as `frames N`).
    long pendingFrames() const { return pendingFrames_; }
    bool failed() const { return failed_; }

  private:
    void command(const Command& c);
    void write(const Command& c);

    LineSink sink_;
    Refusal refused_;
    long pendingFrames_ = 0;
    // The simulator's input as the script has left it so far.
    double tiltX_ = 0, tiltZ_ = 0;
    bool pointerActive_ = false;
    double pointerX_ = 0, pointerY_ = 0;
    double touchX_ = 0, touchY_ = 0;
    std::array<bool, game::kKeyCount> held_{};
    bool failed_ = false;
};

// Whether header lines read back as the header they were written for; why not, in `why`.
bool headerReadsBack(std::string_view text, const Header& header, std::string& why);

// A tilt reading as the game steers by it: whole hundredths of g (the steering and the tilt
// read-out see nothing finer), so a recorded tilt is short and plays exactly the same.
double tiltAsSteered(double tilt);

}  // namespace frontend::script
