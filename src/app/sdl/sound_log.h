#pragma once
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "app/shared/running_game.h"
#include "platform/ports.h"

namespace desktop {

// `--sound-log FILE`: every sound the game plays or stops, one line a call as it is made, so
// that a session's sounds can be set beside its replay's (tests/desktop/sound_calls_test.sh):
//   FRAME play NAME loop|once
//   FRAME stop NAME
// The calls go on to the speaker unchanged.
class SoundLog final : public platform::SoundPort {
  public:
    SoundLog(platform::SoundPort& speaker, const std::optional<std::string>& file);
    // The game whose frames the lines are numbered by, once there is one.
    void numberBy(const frontend::RunningGame& game) { game_ = &game; }
    void play(std::string_view sound, bool loop) override;
    void stop(std::string_view sound) override;

  private:
    long long frame() const { return game_ ? static_cast<long long>(game_->frameNumber()) : 0; }
    platform::SoundPort& speaker_;
    std::ofstream out_;
    const frontend::RunningGame* game_ = nullptr;
};

}  // namespace desktop
