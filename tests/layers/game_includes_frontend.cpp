// Must not compile: the game knows nothing of the front ends, not even what they share.
#include "app/shared/running_game.h"
