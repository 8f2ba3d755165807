// Compiles: the ports on the engine.
#include "engine/world.h"
#include "platform/headless.h"
