#pragma once
#include <string>

#include "game/game.h"
#include "platform/event_log.h"

// The simulator's three dumps, each one JSON object (without a line end). Any front end that
// runs the game can give them, so a test reads the very same figures from every build.
namespace frontend {

std::string dumpState(const game::Game& game);
std::string dumpDraw(const game::Game& game);
// The calls to the outside world logged since the last time; the log is emptied.
std::string dumpEvents(const game::Game& game, platform::EventLog& log);

}  // namespace frontend
