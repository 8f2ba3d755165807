// Compiles: the front ends' shared layer on the whole core.
#include "app/shared/draw_packing.h"
#include "app/shared/dumps.h"
#include "app/shared/running_game.h"
#include "engine/world.h"
#include "game/game.h"
#include "platform/headless.h"
