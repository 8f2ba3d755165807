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

// Why `--record FILE` would write over the records (the script itself, or the copy of the
// records it keeps as FILE.records.ini, landing on the records file, however either is named
// or linked), or nothing when it would not. Asked before anything is written.
std::optional<std::string> recordingClash(const std::string& file,
                                          const std::optional<std::filesystem::path>& recordsFile);

// `--record FILE`: the session's input written as a replayable script. The records the
// session starts from are copied beside it first (before the game reads them), so that the
// replay starts from the same ones; the script itself opens once the seed is known.
class SessionRecording {
  public:
    // recordsFile: empty when the records are kept in memory only.
    SessionRecording(const std::optional<std::string>& file,
                     const std::filesystem::path& recordsFile);
    void start(std::uint64_t seed);
    void frame(const engine::FrameInput& in) {
        if (recorder_) recorder_->frame(in);
    }
    // Writes the rest, closes the script and checks that every byte reached it; false (said
    // on standard error) when the recording could not be written.
    bool finish();

  private:
    std::optional<std::string> file_;
    std::optional<std::string> startingRecords_;
    std::optional<std::string> startingRecordsText_;  // for the script's header
    std::ofstream out_;
    std::unique_ptr<InputRecorder> recorder_;
    bool failed_ = false;
};

}  // namespace desktop
