#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "app/shared/script_format.h"
#include "engine/input.h"
#include "game/keys.h"

namespace desktop {

// Writes a played session as a simulator script: before each frame, the commands that bring
// the simulator's input to what the player did, and runs of unchanged frames as `frames N`.
// The simulator then replays the session frame for frame, from the same seed and records (the
// header holds both). Every line is read back before it is written: one that would not replay
// as the same command is left out and said on standard error, and failed() tells.
class InputRecorder {
  public:
    // startingRecords: where a copy of the records the session started from was kept;
    // recordsText: those records' text, for the header.
    InputRecorder(std::ostream& out, std::uint64_t seed,
                  const std::optional<std::string>& startingRecords = std::nullopt,
                  const std::optional<std::string>& recordsText = std::nullopt);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void frame(const engine::FrameInput& in);
    // Writes the last run of frames; called by the destructor too.
    void finish();
    // Whether a line did not read back as the command it was written for.
    bool failed() const { return failed_; }

  private:
    void command(const frontend::script::Command& c);
    void write(const frontend::script::Command& c);

    std::ostream& out_;
    long pendingFrames_ = 0;
    // The simulator's input as the script has left it so far.
    double tiltX_ = 0, tiltZ_ = 0;
    bool pointerActive_ = false;
    double pointerX_ = 0, pointerY_ = 0;
    double touchX_ = 0, touchY_ = 0;
    std::array<bool, game::kKeyCount> held_{};
    bool failed_ = false;
};

using frontend::script::exactNumber;

}  // namespace desktop
