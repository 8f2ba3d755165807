#include "app/sdl/replay_watch.h"

#include <fstream>
#include <iterator>

namespace desktop {

namespace {
// Far beyond an hour's script (a few MB at most): a larger file is not one to watch.
constexpr std::streamoff kMaxScriptBytes = 64 * 1024 * 1024;
}  // namespace

std::optional<ReplayWatch> ReplayWatch::load(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot read the replay " + file;
        return std::nullopt;
    }
    if (in.tellg() > kMaxScriptBytes) {
        error = "the replay " + file + " is far larger than any recorded session";
        return std::nullopt;
    }
    in.seekg(0);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read the replay " + file;
        return std::nullopt;
    }
    frontend::script::Playback::Problem problem{};
    std::string why;
    auto playback = frontend::script::Playback::read(text, problem, why);
    if (!playback) {
        error = "cannot watch " + file + ": " + why;
        return std::nullopt;
    }
    return ReplayWatch(std::move(*playback));
}

std::unique_ptr<platform::IniStore> ReplayWatch::records() const {
    auto memory = std::make_unique<platform::MemoryIniStore>();
    if (playback_ && playback_->header().records) memory->setText(*playback_->header().records);
    return memory;
}

bool ReplayWatch::readKeys(const Uint8* keyboard) {
    if (!keyboard) return false;
    const bool space = keyboard[SDL_SCANCODE_SPACE] != 0;
    const bool end = keyboard[SDL_SCANCODE_END] != 0;
    if (space && !spaceWasDown_) paused_ = !paused_;
    if (end && !endWasDown_) {
        skipping_ = true;  // to the end at once, paused or not
        paused_ = false;
    }
    spaceWasDown_ = space;
    endWasDown_ = end;
    return keyboard[SDL_SCANCODE_ESCAPE] != 0;
}

int ReplayWatch::framesDue(int due) {
    if (!playback_ || playback_->done()) return 0;
    if (aheadFrames_ > 0) {
        const long ahead = aheadFrames_;
        aheadFrames_ = 0;
        return static_cast<int>(ahead);
    }
    if (skipping_) {
        skipping_ = false;
        paused_ = false;
        return static_cast<int>(playback_->totalFrames() - playback_->framesPlayed());
    }
    return paused_ ? 0 : due;
}

engine::FrameInput ReplayWatch::next() {
    if (playback_) playback_->next(input_);
    return input_.nextFrame();
}

}  // namespace desktop
