// Must not compile: a game phase enters another only through its public header.
#include "game/pke/ghosts.h"
