#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/sdl/input_recorder.h"
#include "engine/input.h"

namespace desktop {

// `--record FILE`: the session's input written as a replayable script. The records the
// session starts from are copied beside it first (before the game reads them), so that the
// replay starts from the same ones; the script itself opens once the seed is known.
class SessionRecording {
  public:
    SessionRecording(const std::optional<std::string>& file,
                     const std::filesystem::path& recordsFile);
    void start(std::uint64_t seed);
    void frame(const engine::FrameInput& in) {
        if (recorder_) recorder_->frame(in);
    }
    void finish() {
        if (recorder_) recorder_->finish();
    }

  private:
    std::optional<std::string> file_;
    std::optional<std::string> startingRecords_;
    std::ofstream out_;
    std::unique_ptr<InputRecorder> recorder_;
};

}  // namespace desktop
