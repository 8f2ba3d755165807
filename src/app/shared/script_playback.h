#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shared/input_state.h"
#include "app/shared/script_format.h"

namespace frontend::script {

// Applies a script's input command to the input between frames, as the simulator does; what
// is wrong, when it cannot (a press while a touch is down, a release with none), and the input
// is left as it was. Frames, dumps and quit are not input: nothing happens.
std::string applyInput(const Command& command, InputState& input);

// The frame a shared hunt is watched from, in the header: the frames before it (the session
// before the hunt) are run without being shown. A comment, so every reader of the format
// plays the script as it always would.
inline constexpr std::string_view kWatchFromField = "# watch from frame ";

// A whole script held for playing it a frame at a time, as a watcher sees it at real speed.
class Playback {
  public:
    enum class Problem {
        kNone,
        kUnreadable,  // a line is not one of the format's commands
        kVersion,     // a header this build does not read
        kNoSeed,      // no seed in its header: it would not play the same hunt again
        kTooLong,     // more frames than anyone watches
    };
    // More than any session a player shares: an hour of play.
    static constexpr long kMaxFrames = 30L * 60 * 60;

    // Reads the script whole; on a problem, says which and why (with the line's number).
    static std::optional<Playback> read(std::string_view text, Problem& problem, std::string& why);

    const Header& header() const { return header_; }
    long totalFrames() const { return totalFrames_; }
    long watchFrom() const { return watchFrom_; }
    long framesPlayed() const { return played_; }
    bool done() const { return played_ >= totalFrames_; }

    // Brings the input to the next frame's; false once the script has no frame left.
    bool next(InputState& input);

  private:
    Header header_;
    std::vector<Command> commands_;
    std::size_t at_ = 0;
    long left_ = 0;  // frames of the current `frames` line still to play
    long totalFrames_ = 0, watchFrom_ = 0, played_ = 0;
};

// What a script does when played from its header on the headless ports: whether it finishes
// a hunt (its capture is counted on the results screen) and the time the last one showed.
struct PlaybackOutcome {
    int huntsFinished = 0;
    long frames = 0;
    double minutes = 0, seconds = 0, hundredths = 0;  // the last finished hunt's clock
    std::string recordsAtEnd;                         // the records as its saves left them
};
PlaybackOutcome playHeadless(Playback playback);

}  // namespace frontend::script
