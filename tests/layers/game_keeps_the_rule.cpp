// Compiles: the game on the ports and the engine.
#include "engine/world.h"
#include "game/game.h"
#include "platform/headless.h"
