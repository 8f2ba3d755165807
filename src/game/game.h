#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/world.h"
#include "game/globals.h"
#include "game/smoke.h"
#include "game/sound_clock.h"
#include "platform/event_log.h"
#include "platform/ini_store.h"
#include "platform/ports.h"

namespace game {

inline constexpr std::string_view kRoomBoot = "room_inivars";
inline constexpr std::string_view kRoomTitle = "room_logotipo";
inline constexpr std::string_view kRoomHunt = "room_pke";

struct Ports {
    platform::SoundPort& sound;
    platform::HapticPort& haptics;
    platform::BannerPort& banner;
    platform::IniStore& records;
};

// The game: the world with its kinds and rooms, the globals and the ports.
class Game : public engine::World {
  public:
    // With a seed, every re-seeding (boot and each hunt) draws from that seed's stream, so
    // a script replays byte for byte; without one, each re-seeding is unpredictable.
    explicit Game(Ports ports, std::optional<std::uint64_t> seed = std::nullopt,
                  platform::EventLog* log = nullptr,
                  const engine::Assets& assets = engine::Assets::builtIn());

    // Boots the game: enters the boot room, which goes on to the title.
    void boot();

    Globals v;
    Ports io;

    void reseed();
    // Sounds start only while sound is on; stopping is not gated. Whether one is still playing
    // is the game's own frame-timed answer (SoundClock), never the speaker's.
    void playSound(std::string_view sound, bool loop = false);
    void stopSound(std::string_view sound);
    bool soundPlaying(std::string_view sound) const {
        return soundClock_.playing(sound, frameNumber());
    }
    // Haptic effects (platform::haptics) play, and are stopped, only while haptics are on: the
    // one place the switch is read, so no kind checks it before asking.
    void haptic(int effect);
    void hapticsStop();
    void bannerRefresh();  // hides banner 0 and shows it again at (0, 0)

    // The calls to the outside world, in order; shared with the headless ports when given.
    platform::EventLog& events() { return *events_; }
    // The rising-smoke effect, drawn over every entity and cleared with each room.
    Smoke& smoke() { return smoke_; }
    const Smoke& smoke() const { return smoke_; }

    void loadRecords();
    void saveRecords();

  protected:
    void frameBegun() override { events_->setFrame(frameNumber()); }
    void leavingRoom(std::string_view room) override;
    void roomEntered(std::string_view room) override;
    void drewEntities() override;
    void gameEnded() override { events_->add({platform::Event::Op::End}); }

  private:
    void defineRooms();
    void bootRoomCreated();
    std::optional<engine::Rng> seedStream_;
    platform::EventLog ownLog_;
    platform::EventLog* events_;
    Smoke smoke_;
    SoundClock soundClock_;
};

}  // namespace game
