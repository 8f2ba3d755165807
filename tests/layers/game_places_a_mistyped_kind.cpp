// Must not compile: a room places its entities by type, so a mistyped kind is an error here.
#include "game/catalogue.h"
#include "game/flow/title.h"

const engine::Placement kPlay = game::place<game::btplya>(240, 540);
