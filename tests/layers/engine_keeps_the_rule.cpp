// Compiles: the engine on its own.
#include "engine/world.h"
