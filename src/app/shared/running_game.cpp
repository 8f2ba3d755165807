#include "app/shared/running_game.h"

#include "app/shared/dumps.h"
#include "game/game.h"

namespace frontend {

RunningGame::RunningGame(Ports ports, std::optional<std::uint64_t> seed, platform::EventLog* log)
    : game_(std::make_unique<game::Game>(
          game::Ports{ports.sound, ports.haptics, ports.banner, ports.records}, seed, log)) {}

RunningGame::~RunningGame() = default;

void RunningGame::boot() { game_->boot(); }

bool RunningGame::step(const engine::FrameInput& input) {
    if (game_->ended()) return false;
    game_->frame(input);
    return true;
}

bool RunningGame::ended() const { return game_->ended(); }
std::int64_t RunningGame::frameNumber() const { return game_->frameNumber(); }
const std::vector<engine::DrawOp>& RunningGame::drawing() const { return game_->draw().ops(); }
bool RunningGame::inHunt() const { return game_->room() == game::kRoomHunt; }
bool RunningGame::showsResultsPrompt() const { return game_->exists("pressanykey"); }
double RunningGame::bestTimeFrames() const { return game_->v.besttime; }
bool RunningGame::showsSteeredCursor() const {
    return game_->exists("pkecursor") || game_->exists("nblastercursor");
}

std::string RunningGame::dumpState() const { return frontend::dumpState(*game_); }
std::string RunningGame::dumpDraw() const { return frontend::dumpDraw(*game_); }
std::string RunningGame::dumpEvents() { return frontend::dumpEvents(*game_, game_->events()); }

}  // namespace frontend
