// Compiles: a phase's own files, the game's own headers, the steering and every phase's public
// header.
#include "game/blaster/blaster.h"
#include "game/flow/banners.h"
#include "game/flow/flow.h"
#include "game/hunt.h"
#include "game/obj.h"
#include "game/pke/pke.h"
#include "game/steering/steering.h"
#include "game/trap/trap.h"
