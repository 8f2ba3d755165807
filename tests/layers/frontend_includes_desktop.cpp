// Must not compile: the layer every front end shares knows none of them, the desktop included.
#include "app/sdl/windowed_game.h"
