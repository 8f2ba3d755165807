// Must not compile: the platform ports know nothing of the game.
#include "game/globals.h"
