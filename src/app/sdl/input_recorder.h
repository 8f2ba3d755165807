#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "app/shared/script_format.h"
#include "app/shared/script_recorder.h"
#include "engine/input.h"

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
    bool failed() const { return failed_ || lines_.failed(); }

  private:
    std::ostream& out_;
    frontend::script::Recorder lines_;
    bool failed_ = false;  // the header
};

using frontend::script::exactNumber;

}  // namespace desktop
