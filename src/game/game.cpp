#include "game/game.h"

#include <random>

#include "game/catalogue.h"
#include "game/flow/controle.h"
#include "game/flow/title.h"
#include "game/records.h"

namespace game {

// The game's texts are in the caption font until a kind picks another.
constexpr std::string_view kDefaultFont = "font_caption";

Game::Game(Ports ports, std::optional<std::uint64_t> seed, platform::EventLog* log,
           const engine::Assets& assets)
    : engine::World(assets), io(ports), events_(log ? log : &ownLog_), soundClock_(assets) {
    draw().setFont(kDefaultFont);
    if (seed) seedStream_.emplace(*seed);
    registerAllKinds(*this);
    defineRooms();
}

void Game::defineRooms() {
    defineRoom({std::string(kRoomBoot), {}, [this] { bootRoomCreated(); }});
    defineRoom({std::string(kRoomTitle),
                {place<logo>(240, 290), place<btplay>(240, 540), place<btsound>(100, 730),
                 place<btvibra>(240, 730), place<btreset>(380, 730)},
                {}});
    defineRoom({std::string(kRoomHunt), {place<controle>(0, 0)}, {}});
}

void Game::boot() { start(kRoomBoot); }

void Game::bootRoomCreated() {
    // Every tap arrives as an ordinary touch: the input layer never makes double taps into
    // a second button, so there is nothing to switch off here.
    reseed();
    v.boot(rng());
    loadRecords();
    gotoRoom(kRoomTitle);
}

void Game::leavingRoom(std::string_view room) {
    // Looping sounds never outlive the hunt: leaving it by any road silences them.
    if (room == kRoomHunt) {
        for (auto loop : {"snd_nblasterrun", "snd_ghosttrap"})
            if (soundPlaying(loop)) stopSound(loop);
    }
}

void Game::roomEntered(std::string_view room) {
    smoke_.clear();
    events_->add({platform::Event::Op::Room, 0, std::string(room)});
}

void Game::drewEntities() {
    smoke_.step();
    smoke_.draw(draw());
}

void Game::reseed() {
    if (seedStream_) {
        rng().seed(seedStream_->next());
    } else {
        std::random_device rd;
        rng().seed((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
    }
}

void Game::playSound(std::string_view sound, bool loop) {
    if (v.ligarsom != 1) return;
    io.sound.play(sound, loop);
    soundClock_.started(sound, loop, frameNumber());
}

void Game::stopSound(std::string_view sound) {
    io.sound.stop(sound);
    soundClock_.stopped(sound);
}

void Game::haptic(int effect) {
    if (v.vibracaoativar == 1) io.haptics.play(effect);
}

void Game::hapticsStop() {
    if (v.vibracaoativar == 1) io.haptics.stopAll();
}

void Game::bannerRefresh() {
    io.banner.hide(0);
    io.banner.show(0, 0, 0);
}

void Game::loadRecords() { v.setRecords(game::loadRecords(io.records)); }

void Game::saveRecords() {
    events().add({platform::Event::Op::RecordsSave});
    game::saveRecords(io.records, v.records());
}

}  // namespace game
